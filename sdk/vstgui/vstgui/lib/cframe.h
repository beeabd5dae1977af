#pragma once

#include "cviewcontainer.h"
#include "platform/iplatformframe.h"
#include <functional>
#include <memory>

namespace VSTGUI {

/** What a frame asks of the editor that shows it. */
class VSTGUIEditorInterface
{
public:
	virtual ~VSTGUIEditorInterface () noexcept = default;
	virtual CFrame* getFrame () const = 0;
	/** The frame took a new size (window coordinates); the editor asks its host for it. */
	virtual bool requestResize (const CPoint&) { return false; }
	/** Work that waits for the frame's next idle time (CFrame::idle), on the frame's thread. */
	virtual void doIdleStuff () {}
};

/** Watches all mouse events of a frame before its views get them. */
class IMouseObserver
{
public:
	virtual ~IMouseObserver () noexcept = default;
	virtual void onMouseEntered (CView* view, CFrame* frame) = 0;
	virtual void onMouseExited (CView* view, CFrame* frame) = 0;
	/** Sees the event first; marking it consumed keeps it from the views. */
	virtual void onMouseEvent (MouseEvent& event, CFrame* frame) = 0;
};

/** The root container, shown in a window (or offscreen). Its own rectangle is in window
    coordinates; its zoom is a scaling of its children. Where a host makes the window larger
    than the frame, the window shows the frame's background colour beyond it, transparent frame
    or not. */
class CFrame final : public CViewContainer
{
public:
	CFrame (const CRect& size, VSTGUIEditorInterface* editor);

	/** Opens the frame in its parent: PlatformType::kOffscreen (no parent), or on Linux
	    PlatformType::kX11EmbedWindowID (the parent is the X11 window ID; config an
	    X11::FrameConfig or null), or on Windows PlatformType::kHWND (the parent is the HWND). False
	   when the frame cannot be shown there. */
	bool open (void* systemWindow, PlatformType systemWindowType = PlatformType::kDefaultNative,
	           IPlatformFrameConfig* config = nullptr);
	/** Removes all views, leaves the window and releases the frame's own reference. */
	void close ();
	bool isOpen () const;
	IPlatformFrame* getPlatformFrame () const;
	VSTGUIEditorInterface* getEditor () const;

	/** Scales the children and resizes the frame with them; false for a factor that is not a
	    positive finite number. */
	bool setZoom (double zoomFactor);
	double getZoom () const;
	/** Resizes the frame (window coordinates) and tells the editor. */
	bool setSize (CCoord width, CCoord height);

	/** The frame's idle time, which a window platform gives it at each tick of its timer before
	    it redraws: the editor's idle work runs (VSTGUIEditorInterface::doIdleStuff). Offscreen
	    frames have no timer; tests and tools call it. */
	void idle ();

	void registerMouseObserver (IMouseObserver* observer);
	void unregisterMouseObserver (IMouseObserver* observer);

	/** Runs the action once the event being dispatched has been fully processed, or at once
	    when no event is being dispatched. */
	void doAfterEventProcessing (std::function<void ()>&& action);
	bool inEventProcessing () const;
	/** Delivers an input event (window coordinates): mouse observers first, then, unless one
	    consumed it, the view under the mouse (or the one that got the mouse down). */
	void dispatchEvent (Event& event);

	void invalidRect (const CRect& rect) override;
	bool removed (CView* parent) override;
	CView* newCopy () const override { return nullptr; }

private:
	~CFrame () noexcept override;
	void dispatchMouseEvent (MouseEvent& event);
	void updateMouseOverView (const CPoint& where);

	struct Impl;
	std::unique_ptr<Impl> frameImpl;
};

} // namespace VSTGUI
