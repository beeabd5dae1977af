#pragma once

#include "../../vstguibase.h"
#include "../iplatformframe.h"
#include <cstdint>

namespace VSTGUI {
namespace X11 {

/** Told when the file descriptor it was registered for can be read. */
class IEventHandler
{
public:
	virtual ~IEventHandler () noexcept = default;
	virtual void onEvent () = 0;
};

/** Told at each tick of the timer it was registered for. */
class ITimerHandler
{
public:
	virtual ~ITimerHandler () noexcept = default;
	virtual void onTimer () = 0;
};

/** The loop of the thread that runs a frame's window. On Linux there is no loop common to all
    programs: the host provides one, and the frame hands it its file descriptor and its timer
    rather than running a thread of its own. Handlers are called on the loop's thread. */
class IRunLoop : virtual public IReference
{
public:
	virtual bool registerEventHandler (int fd, IEventHandler* handler) = 0;
	virtual bool unregisterEventHandler (IEventHandler* handler) = 0;
	virtual bool registerTimer (uint64_t intervalMilliseconds, ITimerHandler* handler) = 0;
	virtual bool unregisterTimer (ITimerHandler* handler) = 0;
};

/** What CFrame::open takes for PlatformType::kX11EmbedWindowID. Without a run loop the frame
    still opens and draws, but hears of no input and redraws at once on each invalidation. */
struct FrameConfig : IPlatformFrameConfig
{
	SharedPointer<IRunLoop> runLoop;
};

} // namespace X11
} // namespace VSTGUI
