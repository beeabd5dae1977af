/*
 * Adapts the run loop that a Linux host offers to the run-loop interface of an X11 frame. Each
 * registered handler gets its own reference-counted bridge object, which the host calls and which
 * passes the call on to the handler. The maps key the bridges by handler, so a handler is
 * registered at most once per kind. Unregistering cuts a bridge off before the host is told, so a
 * bridge the host still holds forwards nothing. The destructor unregisters whatever is left.
 */
#include "linuxrunloop.h"
#include "base/source/fobject.h"

namespace VSTGUI {

using namespace Steinberg;

// VST 3 interfaces are released through release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// Hands the host's call on to the frame's handler until it is cut off: the host may still hold
// the object for a moment after it was unregistered.
class LinuxRunLoop::EventBridge : public FObject, public Linux::IEventHandler
{
public:
	explicit EventBridge (X11::IEventHandler* target) : handler (target) {}
	void cutOff () { handler = nullptr; }
	void PLUGIN_API onFDIsSet (Linux::FileDescriptor) override
	{
		if (handler)
			handler->onEvent ();
	}

	OBJ_METHODS (EventBridge, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Linux::IEventHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	// Not owned; null once cutOff has run.
	X11::IEventHandler* handler;
};

class LinuxRunLoop::TimerBridge : public FObject, public Linux::ITimerHandler
{
public:
	explicit TimerBridge (X11::ITimerHandler* target) : handler (target) {}
	void cutOff () { handler = nullptr; }
	void PLUGIN_API onTimer () override
	{
		if (handler)
			handler->onTimer ();
	}

	OBJ_METHODS (TimerBridge, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (Linux::ITimerHandler)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	X11::ITimerHandler* handler;
};

#pragma GCC diagnostic pop

// FUnknownPtr queries the frame for the interface and is null when the frame does not offer it.
// makeOwned hands the adapter's single starting reference to the result.
SharedPointer<X11::IRunLoop> LinuxRunLoop::fromPlugFrame (IPlugFrame* plugFrame)
{
	FUnknownPtr<Linux::IRunLoop> hostRunLoop (plugFrame);
	if (!hostRunLoop)
		return nullptr;
	return makeOwned<LinuxRunLoop> (hostRunLoop);
}

LinuxRunLoop::LinuxRunLoop (Linux::IRunLoop* hostRunLoop) : host (hostRunLoop)
{}

// Each unregister call erases its entry, so the loops end. begin () is read again after every
// erase.
LinuxRunLoop::~LinuxRunLoop () noexcept
{
	while (!eventHandlers.empty ())
		unregisterEventHandler (eventHandlers.begin ()->first);
	while (!timers.empty ())
		unregisterTimer (timers.begin ()->first);
}

namespace {

// Registers a new bridge to the handler with the host; one bridge a handler.
template <typename Handler, typename Bridge, typename HostCall>
bool addBridge (std::map<Handler*, IPtr<Bridge>>& bridges, Handler* handler,
                HostCall&& registerWithHost)
{
	// A null handler, or one that is already registered, is refused without calling the host.
	if (!handler || bridges.count (handler))
		return false;
	// The creation reference is adopted. If the host refuses, the bridge is released on return and
	// nothing is stored.
	auto bridge = Steinberg::owned (new Bridge (handler));
	if (registerWithHost (bridge.get ()) != kResultTrue)
		return false;
	bridges.emplace (handler, bridge);
	return true;
}

template <typename Handler, typename Bridge, typename HostCall>
bool removeBridge (std::map<Handler*, IPtr<Bridge>>& bridges, Handler* handler,
                   HostCall&& unregisterWithHost)
{
	auto entry = bridges.find (handler);
	if (entry == bridges.end ())
		return false;
	// The copy keeps the bridge alive after the map entry is erased, until the host call returns.
	auto bridge = entry->second;
	bridges.erase (entry);
	// The entry is removed whatever the host answers, and the host's result is ignored.
	bridge->cutOff ();
	unregisterWithHost (bridge.get ());
	return true;
}

} // namespace

bool LinuxRunLoop::registerEventHandler (int fd, X11::IEventHandler* handler)
{
	// The file descriptor is captured, because addBridge passes only the bridge.
	return addBridge (eventHandlers, handler, [this, fd] (EventBridge* bridge) {
		return host->registerEventHandler (bridge, fd);
	});
}

bool LinuxRunLoop::unregisterEventHandler (X11::IEventHandler* handler)
{
	return removeBridge (eventHandlers, handler, [this] (EventBridge* bridge) {
		return host->unregisterEventHandler (bridge);
	});
}

bool LinuxRunLoop::registerTimer (uint64_t intervalMilliseconds, X11::ITimerHandler* handler)
{
	return addBridge (timers, handler, [this, intervalMilliseconds] (TimerBridge* bridge) {
		return host->registerTimer (bridge, intervalMilliseconds);
	});
}

bool LinuxRunLoop::unregisterTimer (X11::ITimerHandler* handler)
{
	return removeBridge (timers, handler,
	                     [this] (TimerBridge* bridge) { return host->unregisterTimer (bridge); });
}

} // namespace VSTGUI
