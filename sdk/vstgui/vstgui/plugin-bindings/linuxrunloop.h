#pragma once

#include "../lib/platform/linux/x11runloop.h"
#include "pluginterfaces/gui/iplugview.h"
#include <map>

namespace VSTGUI {

/** The host's run loop (Steinberg::Linux::IRunLoop, which a Linux host offers on the
    IPlugFrame it gives the view) as the run loop of an X11 frame. Each handler of the frame is
    registered with the host through a small VST 3 object of its own, which is unregistered and
    released with it; whatever is still registered when the adapter goes is unregistered then. */
class LinuxRunLoop final : public X11::IRunLoop, public NonAtomicReferenceCounted
{
public:
	/** The run loop of the host's frame, or null when the frame offers none. */
	static SharedPointer<X11::IRunLoop> fromPlugFrame (Steinberg::IPlugFrame* plugFrame);

	explicit LinuxRunLoop (Steinberg::Linux::IRunLoop* hostRunLoop);
	~LinuxRunLoop () noexcept override;

	bool registerEventHandler (int fd, X11::IEventHandler* handler) override;
	bool unregisterEventHandler (X11::IEventHandler* handler) override;
	bool registerTimer (uint64_t intervalMilliseconds, X11::ITimerHandler* handler) override;
	bool unregisterTimer (X11::ITimerHandler* handler) override;

private:
	class EventBridge;
	class TimerBridge;

	Steinberg::IPtr<Steinberg::Linux::IRunLoop> host;
	std::map<X11::IEventHandler*, Steinberg::IPtr<EventBridge>> eventHandlers;
	std::map<X11::ITimerHandler*, Steinberg::IPtr<TimerBridge>> timers;
};

} // namespace VSTGUI
