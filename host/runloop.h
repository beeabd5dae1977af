#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/gui/iplugview.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

namespace Zelvo::Host {

// VST 3 interfaces are released through release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** The run loop that a Linux host offers its plug-in views (Steinberg::Linux::IRunLoop), driven
    by the host's own thread: each turn waits with poll for the registered file descriptors and
    the next timer, then calls the handlers whose descriptor can be read and whose timer is due.
    A handler may register or unregister handlers, itself included, while it is called; one
    unregistered during a turn is not called again. The loop holds a reference to each handler
    while it is registered. */
class RunLoop : public Steinberg::FObject, public Steinberg::Linux::IRunLoop
{
public:
	using Clock = std::chrono::steady_clock;

	~RunLoop () override;

	Steinberg::tresult PLUGIN_API registerEventHandler (
	    Steinberg::Linux::IEventHandler* handler, Steinberg::Linux::FileDescriptor fd) override;
	Steinberg::tresult PLUGIN_API
	unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
	Steinberg::tresult PLUGIN_API
	registerTimer (Steinberg::Linux::ITimerHandler* handler,
	               Steinberg::Linux::TimerInterval milliseconds) override;
	Steinberg::tresult PLUGIN_API
	unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

	/** Runs turns until the time is over. */
	void runFor (Clock::duration duration);
	/** Runs turns until the condition holds (checked before each turn and after the last) or the
	    time is over; answers whether it held. Once the time is over there is one more turn, so a
	    condition that takes longer than the time does not end the wait before the loop ran. */
	bool runUntil (const std::function<bool ()>& condition, Clock::duration timeout);

	std::size_t eventHandlerCount () const { return eventHandlers.size (); }
	std::size_t timerCount () const { return timers.size (); }

	OBJ_METHODS (RunLoop, FObject)
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	REFCOUNT_METHODS (FObject)

private:
	struct EventHandler
	{
		Steinberg::IPtr<Steinberg::Linux::IEventHandler> handler;
		Steinberg::Linux::FileDescriptor fd;
	};
	struct Timer
	{
		Steinberg::IPtr<Steinberg::Linux::ITimerHandler> handler;
		Clock::duration interval;
		Clock::time_point due;
	};

	/** One turn, waiting at most until the deadline. */
	void turn (Clock::time_point deadline);
	bool isRegistered (const Steinberg::Linux::IEventHandler* handler) const;
	bool isRegistered (const Steinberg::Linux::ITimerHandler* handler) const;

	std::vector<EventHandler> eventHandlers;
	std::vector<Timer> timers;
};

#pragma GCC diagnostic pop

} // namespace Zelvo::Host
