/*
 * Makes the root view container, CFrame, work as a window or offscreen surface. Its state lives in
 * Impl. open picks a platform frame by type, and close tears down the window before the views.
 * dispatchEvent counts nested dispatches in eventDepth and runs deferred actions only when the
 * outermost dispatch ends. Mouse events go to registered observers first, which can consume them,
 * then to the frame's own handlers. Mouse moves also track the view under the pointer for enter
 * and exit notices.
 */
#include "cframe.h"
#include "platform/offscreen/offscreenframe.h"
#ifdef __linux__
#include "platform/linux/x11frame.h"
#endif
#ifdef _WIN32
#include "platform/win32/win32frame.h"
#endif
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

namespace VSTGUI {

struct CFrame::Impl
{
	VSTGUIEditorInterface* editor {nullptr};
	std::unique_ptr<IPlatformFrame> platformFrame;
	double zoom {1.};
	std::vector<IMouseObserver*> mouseObservers;
	// Actions deferred during event dispatch, run in the order they were queued.
	std::deque<std::function<void ()>> afterEventActions;
	// Number of dispatchEvent calls currently on the stack; greater than 0 means an event is being
	// processed.
	int32_t eventDepth {0};
	SharedPointer<CView> mouseOverView;
};

CFrame::CFrame (const CRect& size, VSTGUIEditorInterface* editor)
: CViewContainer (size)
, frameImpl (std::make_unique<Impl> ())
{
	frameImpl->editor = editor;
	// The frame is its own parent frame.
	setParentFrame (this);
}

CFrame::~CFrame () noexcept = default;

namespace {

std::unique_ptr<IPlatformFrame> makePlatformFrame (CFrame& frame, [[maybe_unused]] void* parent,
                                                   PlatformType type,
                                                   [[maybe_unused]] IPlatformFrameConfig* config)
{
	switch (type)
	{
		case PlatformType::kOffscreen: return std::make_unique<OffscreenPlatformFrame> (frame);
#ifdef __linux__
		case PlatformType::kX11EmbedWindowID:
		{
			// When the config is not an X11 FrameConfig, the cast yields null and the platform
			// frame gets no run loop.
			auto* x11Config = dynamic_cast<X11::FrameConfig*> (config);
			return X11::PlatformFrame::create (
			    frame, static_cast<xcb_window_t> (reinterpret_cast<uintptr_t> (parent)),
			    x11Config ? x11Config->runLoop.get () : nullptr);
		}
#endif
#ifdef _WIN32
		case PlatformType::kHWND:
			return Win32::PlatformFrame::create (frame, static_cast<HWND> (parent));
#endif
		// Types that are unknown or not built for this platform give null, so open fails.
		default: return nullptr;
	}
}

} // namespace

bool CFrame::open (void* systemWindow, PlatformType systemWindowType, IPlatformFrameConfig* config)
{
	// A frame that is already open cannot be opened again.
	if (frameImpl->platformFrame)
		return false;
	frameImpl->platformFrame = makePlatformFrame (*this, systemWindow, systemWindowType, config);
	if (!frameImpl->platformFrame)
		return false;
	// Attaches the view tree, then invalidates the whole frame so it is drawn once.
	attached (nullptr);
	invalid ();
	return true;
}

void CFrame::close ()
{
	frameImpl->mouseObservers.clear ();
	frameImpl->mouseOverView = nullptr;
	// The window goes first: the views leaving the frame need no more drawing.
	frameImpl->platformFrame.reset ();
	removeAll ();
	if (isAttached ())
		removed (nullptr);
	// Releases the frame's own reference, so the frame can be destroyed here.
	forget ();
}

bool CFrame::isOpen () const
{
	return frameImpl->platformFrame != nullptr;
}

IPlatformFrame* CFrame::getPlatformFrame () const
{
	return frameImpl->platformFrame.get ();
}

VSTGUIEditorInterface* CFrame::getEditor () const
{
	return frameImpl->editor;
}

bool CFrame::setZoom (double zoomFactor)
{
	// The negated comparison also rejects NaN.
	if (!(zoomFactor > 0.) || !std::isfinite (zoomFactor))
		return false;
	if (zoomFactor == frameImpl->zoom)
		return true;
	// The size without zoom comes from the current zoom. Example: 200x100 at zoom 2 is 100x50, so
	// a new zoom of 1.5 gives 150x75.
	const CPoint unzoomedSize (getWidth () / frameImpl->zoom, getHeight () / frameImpl->zoom);
	frameImpl->zoom = zoomFactor;
	setTransform (CGraphicsTransform ().scale (zoomFactor, zoomFactor));
	setSize (unzoomedSize.x * zoomFactor, unzoomedSize.y * zoomFactor);
	return true;
}

double CFrame::getZoom () const
{
	return frameImpl->zoom;
}

bool CFrame::setSize (CCoord width, CCoord height)
{
	const CRect newSize (0, 0, width, height);
	// The view and window change only when the size differs, but the editor is asked on every
	// call.
	if (newSize != getViewSize ())
	{
		setViewSize (newSize);
		if (auto& platform = frameImpl->platformFrame)
			platform->setSize (newSize);
	}
	if (frameImpl->editor)
		frameImpl->editor->requestResize (newSize.getSize ());
	return true;
}

void CFrame::idle ()
{
	if (frameImpl->editor)
		frameImpl->editor->doIdleStuff ();
}

void CFrame::registerMouseObserver (IMouseObserver* observer)
{
	auto& observers = frameImpl->mouseObservers;
	if (observer && std::find (observers.begin (), observers.end (), observer) == observers.end ())
		observers.push_back (observer);
}

void CFrame::unregisterMouseObserver (IMouseObserver* observer)
{
	auto& observers = frameImpl->mouseObservers;
	observers.erase (std::remove (observers.begin (), observers.end (), observer),
	                 observers.end ());
}

void CFrame::doAfterEventProcessing (std::function<void ()>&& action)
{
	if (!action)
		return;
	if (inEventProcessing ())
		frameImpl->afterEventActions.push_back (std::move (action));
	else
		action ();
}

bool CFrame::inEventProcessing () const
{
	return frameImpl->eventDepth > 0;
}

void CFrame::dispatchEvent (Event& event)
{
	// A handler may close the frame during dispatch; this reference keeps it alive until the
	// deferred actions have run.
	SharedPointer<CFrame> keepAlive (this);
	++frameImpl->eventDepth;
	switch (event.type)
	{
		case EventType::MouseDown:
		case EventType::MouseUp:
		case EventType::MouseMove: dispatchMouseEvent (static_cast<MouseEvent&> (event)); break;
		case EventType::MouseCancel:
			onMouseCancelEvent (static_cast<MouseCancelEvent&> (event));
			break;
		default: break;
	}
	--frameImpl->eventDepth;
	// A nested dispatch returns here; only the outermost one drains the queue.
	if (frameImpl->eventDepth > 0)
		return;
	while (!frameImpl->afterEventActions.empty ())
	{
		// Each action is removed before it runs, so an action that dispatches another event does
		// not run twice.
		auto action = std::move (frameImpl->afterEventActions.front ());
		frameImpl->afterEventActions.pop_front ();
		action ();
	}
}

void CFrame::dispatchMouseEvent (MouseEvent& event)
{
	if (event.type == EventType::MouseMove)
		updateMouseOverView (event.mousePosition);
	// Iterates over a copy, so an observer that unregisters during the call does not disturb the
	// loop.
	const auto observers = frameImpl->mouseObservers;
	for (auto* observer : observers)
	{
		observer->onMouseEvent (event, this);
		// The first observer that consumes the event stops the remaining observers and the views.
		if (event.consumed)
			return;
	}
	switch (event.type)
	{
		case EventType::MouseDown: onMouseDownEvent (static_cast<MouseDownEvent&> (event)); break;
		case EventType::MouseUp: onMouseUpEvent (static_cast<MouseUpEvent&> (event)); break;
		case EventType::MouseMove: onMouseMoveEvent (static_cast<MouseMoveEvent&> (event)); break;
		default: break;
	}
}

void CFrame::updateMouseOverView (const CPoint& where)
{
	// A deep lookup finds the innermost view under the point.
	SharedPointer<CView> now (getViewAt (where, GetViewOptions ().deep ()));
	if (now == frameImpl->mouseOverView)
		return;
	const auto observers = frameImpl->mouseObservers;
	// The old view gets its exit notice before the new view gets its enter notice.
	if (auto previous = frameImpl->mouseOverView)
	{
		for (auto* observer : observers)
			observer->onMouseExited (previous, this);
	}
	frameImpl->mouseOverView = now;
	if (now)
	{
		for (auto* observer : observers)
			observer->onMouseEntered (now, this);
	}
}

void CFrame::invalidRect (const CRect& rect)
{
	// Only the part inside the frame is invalidated; an empty area or a closed frame invalidates
	// nothing.
	CRect area = rect;
	area.bound (getViewSize ());
	if (!area.isEmpty () && frameImpl->platformFrame)
		frameImpl->platformFrame->invalidRect (area);
}

bool CFrame::removed (CView* parent)
{
	// Drops the mouse-over view so no stale view is kept after removal.
	frameImpl->mouseOverView = nullptr;
	if (!CViewContainer::removed (parent))
		return false;
	// After a successful removal, the frame becomes its own parent frame again, as in the
	// constructor.
	setParentFrame (this);
	return true;
}

} // namespace VSTGUI
