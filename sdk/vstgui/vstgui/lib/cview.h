#pragma once

#include "cbitmap.h"
#include "crect.h"
#include "events.h"
#include "vstguifwd.h"
#include <memory>

namespace VSTGUI {

/** Base class of everything shown in a frame. A view's rectangle is given in the coordinates of
    the container that holds it. A view belongs to the container it was added to.
    (The state lives behind a pointer so that subclasses may use any member or parameter name.) */
class CView : public CBaseObject
{
public:
	explicit CView (const CRect& size);
	CView (const CView& view);
	~CView () noexcept override;

	// Drawing
	/** Draws the view; the default draws nothing. */
	virtual void draw (CDrawContext* context);
	/** Draws the part of the view inside updateRect (the parent's coordinates). */
	virtual void drawRect (CDrawContext* context, const CRect& updateRect);
	virtual bool checkUpdate (const CRect& updateRect) const
	{
		return updateRect.rectOverlap (getViewSize ());
	}
	/** Whether the view asked to be redrawn with setDirty; the frame redraws dirty views. */
	virtual bool isDirty () const;
	virtual void setDirty (bool state = true);
	/** Asks the frame to redraw the rectangle, given in the parent's coordinates (as the view's
	    own rectangle). */
	virtual void invalidRect (const CRect& rect);
	/** Asks the frame to redraw the whole view and clears the dirty flag. */
	virtual void invalid ()
	{
		setDirty (false);
		invalidRect (getViewSize ());
	}
	virtual void setVisible (bool state);
	bool isVisible () const;
	/** A transparent view draws no background of its own. */
	virtual void setTransparency (bool state);
	bool getTransparency () const;
	virtual void setBackground (CBitmap* background);
	CBitmap* getBackground () const;

	// Mouse
	virtual void onMouseDownEvent (MouseDownEvent& event);
	virtual void onMouseMoveEvent (MouseMoveEvent& event);
	virtual void onMouseUpEvent (MouseUpEvent& event);
	virtual void onMouseCancelEvent (MouseCancelEvent& event);
	virtual void setMouseEnabled (bool state = true);
	bool getMouseEnabled () const;
	/** Whether the point (the parent's coordinates) hits the view. */
	virtual bool hitTest (const CPoint& where, const Event& event = noEvent ());

	// Keyboard focus
	virtual void setWantsFocus (bool state);
	bool wantsFocus () const;

	// Size and position
	const CRect& getViewSize () const;
	virtual void setViewSize (const CRect& rect, bool invalid = true);
	CCoord getWidth () const { return getViewSize ().getWidth (); }
	CCoord getHeight () const { return getViewSize ().getHeight (); }
	/** Converts a point from the frame's coordinates to the parent's (the view's own rectangle). */
	virtual CPoint& frameToLocal (CPoint& point) const;
	/** Converts a point from the parent's coordinates to the frame's. */
	virtual CPoint& localToFrame (CPoint& point) const;

	// Place in the hierarchy
	/** Called when the view is added to an attached parent, or its parent gets attached. */
	virtual bool attached (CView* parent);
	/** Called when the view leaves an attached parent, or its parent gets removed. */
	virtual bool removed (CView* parent);
	bool isAttached () const;
	CView* getParentView () const;
	CFrame* getFrame () const;
	/** Set by the container that adds or removes the view. */
	void setParentView (CView* parent);
	void setParentFrame (CFrame* frame);

	/** A copy of the view; the caller owns it. */
	virtual CView* newCopy () const { return new CView (*this); }

private:
	struct Impl;
	std::unique_ptr<Impl> impl;
};

} // namespace VSTGUI
