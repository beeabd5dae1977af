/*
 * Implements the Linux IRunLoop with which a plug-in's editor registers file descriptors and
 * timers, and drives it on the calling thread. runFor and runUntil call turn repeatedly. Each turn
 * waits in poll until the nearest timer or the deadline, calls handlers whose descriptors report
 * events, then fires each due timer at most once. A handler may register or unregister handlers
 * from inside its callback.
 */
#include "host/runloop.h"

#include <algorithm>
#include <poll.h>

namespace Zelvo::Host {

using namespace Steinberg;

RunLoop::~RunLoop () = default;

tresult PLUGIN_API RunLoop::queryInterface (const TUID iid, void** obj)
{
	QUERY_INTERFACE (iid, obj, Linux::IRunLoop_iid, Linux::IRunLoop)
	return FObject::queryInterface (iid, obj);
}

tresult PLUGIN_API RunLoop::registerEventHandler (Linux::IEventHandler* handler,
                                                  Linux::FileDescriptor fd)
{
	// A handler is registered once, with one descriptor; a second registration is refused rather
	// than added.
	if (!handler || fd < 0 || isRegistered (handler))
		return kInvalidArgument;
	eventHandlers.push_back ({handler, fd});
	return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler (Linux::IEventHandler* handler)
{
	const auto found =
	    std::find_if (eventHandlers.begin (), eventHandlers.end (),
	                  [handler] (const auto& entry) { return entry.handler == handler; });
	if (found == eventHandlers.end ())
		return kInvalidArgument;
	eventHandlers.erase (found);
	return kResultTrue;
}

tresult PLUGIN_API RunLoop::registerTimer (Linux::ITimerHandler* handler,
                                           Linux::TimerInterval milliseconds)
{
	// An interval of zero would make the timer due on every turn. The first tick comes one
	// interval after registration.
	if (!handler || milliseconds == 0 || isRegistered (handler))
		return kInvalidArgument;
	const auto interval = std::chrono::milliseconds (milliseconds);
	timers.push_back ({handler, interval, Clock::now () + interval});
	return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterTimer (Linux::ITimerHandler* handler)
{
	const auto found = std::find_if (timers.begin (), timers.end (), [handler] (const auto& entry) {
		return entry.handler == handler;
	});
	if (found == timers.end ())
		return kInvalidArgument;
	timers.erase (found);
	return kResultTrue;
}

void RunLoop::runFor (Clock::duration duration)
{
	const auto deadline = Clock::now () + duration;
	// runFor always lasts until the deadline; with nothing registered, poll simply sleeps.
	while (Clock::now () < deadline)
		turn (deadline);
}

bool RunLoop::runUntil (const std::function<bool ()>& condition, Clock::duration timeout)
{
	const auto deadline = Clock::now () + timeout;
	// The condition is checked before each turn, so one that already holds returns true without
	// turning at all.
	while (!condition ())
	{
		// Past the deadline, one more turn: what became ready while the condition ran is
		// handled before the loop gives up.
		const bool late = Clock::now () >= deadline;
		turn (deadline);
		if (late)
			return condition ();
	}
	return true;
}

void RunLoop::turn (Clock::time_point deadline)
{
	// The wait ends at the earlier of the deadline and the nearest timer: with the deadline 100 ms
	// away and a timer due in 30 ms, poll waits 30 ms.
	auto wakeUp = deadline;
	for (const auto& timer : timers)
		wakeUp = std::min (wakeUp, timer.due);
	// Rounding up makes poll wake no earlier than wakeUp. A time already passed becomes a wait of
	// 0, so poll returns at once.
	const auto wait = std::chrono::ceil<std::chrono::milliseconds> (wakeUp - Clock::now ());

	// The handlers of this turn, held while they are called: a call may change the lists.
	const auto handlers = eventHandlers;
	std::vector<pollfd> descriptors;
	for (const auto& entry : handlers)
		descriptors.push_back ({entry.fd, POLLIN, 0});
	const int ready =
	    ::poll (descriptors.data (), descriptors.size (),
	            static_cast<int> (std::max<std::chrono::milliseconds::rep> (wait.count (), 0)));
	if (ready > 0)
	{
		for (std::size_t index = 0; index < handlers.size (); ++index)
		{
			// The isRegistered check skips a handler that an earlier call in this turn has
			// unregistered. Any reported event counts, not only POLLIN.
			if (descriptors[index].revents != 0 && isRegistered (handlers[index].handler))
				handlers[index].handler->onFDIsSet (handlers[index].fd);
		}
	}

	const auto now = Clock::now ();
	std::vector<IPtr<Linux::ITimerHandler>> due;
	for (auto& timer : timers)
	{
		if (timer.due > now)
			continue;
		due.push_back (timer.handler);
		// A late turn does not make up for the ticks it missed.
		timer.due += timer.interval;
		// For example, with a 50 ms interval, due at 100 and a turn at 230: due becomes 150, still
		// not ahead, so it is reset to 280 and only one tick fires.
		if (timer.due <= now)
			timer.due = now + timer.interval;
	}
	// Due timers are gathered first and called after the walk, because onTimer may change the
	// timer list. One unregistered in between is skipped.
	for (auto& handler : due)
	{
		if (isRegistered (handler))
			handler->onTimer ();
	}
}

bool RunLoop::isRegistered (const Linux::IEventHandler* handler) const
{
	// Handlers are matched by pointer identity.
	return std::any_of (eventHandlers.begin (), eventHandlers.end (),
	                    [handler] (const auto& entry) { return entry.handler == handler; });
}

bool RunLoop::isRegistered (const Linux::ITimerHandler* handler) const
{
	return std::any_of (timers.begin (), timers.end (),
	                    [handler] (const auto& entry) { return entry.handler == handler; });
}

} // namespace Zelvo::Host
