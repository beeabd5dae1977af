/*
 * Implements the base view. Its rectangle, parent links, flags and background bitmap live in a
 * private Impl, and the methods here read and write them. Redraw requests travel upward: each
 * invalidRect converts its rectangle into the parent container's coordinates and clips it before
 * passing it on. Attachment is tracked by a flag that attached and removed toggle, and invalidRect
 * does nothing unless the view is both attached and visible.
 */
#include "cview.h"
#include "cviewcontainer.h"

namespace VSTGUI {

struct CView::Impl
{
	CRect size;
	CView* parentView {nullptr};
	CFrame* parentFrame {nullptr};
	SharedPointer<CBitmap> backgroundBitmap;
	bool dirty {false};
	bool visible {true};
	bool transparent {false};
	bool mouseEnabled {true};
	bool focusWanted {false};
	bool attached {false};
};

CView::CView (const CRect& viewSize) : impl (std::make_unique<Impl> ())
{
	impl->size = viewSize;
}

// A copy takes the look and settings of the original but is not attached anywhere.
CView::CView (const CView& view) : CBaseObject (view), impl (std::make_unique<Impl> (*view.impl))
{
	impl->parentView = nullptr;
	impl->parentFrame = nullptr;
	impl->dirty = false;
	impl->attached = false;
}

CView::~CView () noexcept = default;

bool CView::isDirty () const
{
	return impl->dirty;
}

void CView::setDirty (bool state)
{
	impl->dirty = state;
}

bool CView::isVisible () const
{
	return impl->visible;
}

bool CView::getTransparency () const
{
	return impl->transparent;
}

CBitmap* CView::getBackground () const
{
	return impl->backgroundBitmap;
}

void CView::setMouseEnabled (bool state)
{
	impl->mouseEnabled = state;
}

bool CView::getMouseEnabled () const
{
	return impl->mouseEnabled;
}

void CView::setWantsFocus (bool state)
{
	impl->focusWanted = state;
}

bool CView::wantsFocus () const
{
	return impl->focusWanted;
}

const CRect& CView::getViewSize () const
{
	return impl->size;
}

bool CView::isAttached () const
{
	return impl->attached;
}

CView* CView::getParentView () const
{
	return impl->parentView;
}

CFrame* CView::getFrame () const
{
	return impl->parentFrame;
}

void CView::setParentView (CView* parent)
{
	impl->parentView = parent;
}

void CView::setParentFrame (CFrame* frame)
{
	impl->parentFrame = frame;
}

void CView::draw (CDrawContext*)
{}

void CView::drawRect (CDrawContext* context, const CRect&)
{
	draw (context);
	setDirty (false);
}

void CView::invalidRect (const CRect& rect)
{
	if (!impl->attached || !impl->visible)
		return;
	if (auto* container = dynamic_cast<CViewContainer*> (impl->parentView))
	{
		// The rectangle is in the container's child coordinates; the container takes its own.
		CRect inContainer = container->childToParentTransform ().transform (rect);
		// Clipping to the container stops requests for parts of a child that hang outside the
		// container from travelling further up.
		inContainer.bound (container->getViewSize ());
		if (!inContainer.isEmpty ())
			container->invalidRect (inContainer);
	}
}

void CView::setVisible (bool state)
{
	if (impl->visible == state)
		return;
	// Hiding invalidates before clearing the flag, because invalidRect ignores invisible views;
	// showing sets the flag first for the same reason.
	if (state)
	{
		impl->visible = true;
		invalid ();
	}
	else
	{
		invalid ();
		impl->visible = false;
	}
}

void CView::setTransparency (bool state)
{
	if (impl->transparent == state)
		return;
	impl->transparent = state;
	invalid ();
}

void CView::setBackground (CBitmap* background)
{
	impl->backgroundBitmap = background;
	invalid ();
}

void CView::onMouseDownEvent (MouseDownEvent&)
{}

void CView::onMouseMoveEvent (MouseMoveEvent&)
{}

void CView::onMouseUpEvent (MouseUpEvent&)
{}

void CView::onMouseCancelEvent (MouseCancelEvent&)
{}

bool CView::hitTest (const CPoint& where, const Event&)
{
	return impl->size.pointInside (where);
}

void CView::setViewSize (const CRect& rect, bool doInvalid)
{
	if (impl->size == rect)
		return;
	// Both the old and the new area are invalidated, so the place the view left is redrawn as well
	// as the place it moves to.
	if (doInvalid)
		invalid ();
	impl->size = rect;
	if (doInvalid)
		invalid ();
}

CPoint& CView::frameToLocal (CPoint& point) const
{
	// Recurses up the chain of parents: the parent first converts from the frame into its own
	// parent's coordinates, then into its child coordinates, which are the coordinates of this
	// view's rectangle.
	if (auto* container = dynamic_cast<CViewContainer*> (impl->parentView))
	{
		container->frameToLocal (point);
		return container->toChildCoordinates (point);
	}
	return point;
}

CPoint& CView::localToFrame (CPoint& point) const
{
	if (auto* container = dynamic_cast<CViewContainer*> (impl->parentView))
	{
		container->toParentCoordinates (point);
		return container->localToFrame (point);
	}
	return point;
}

bool CView::attached (CView* parent)
{
	// A second attach is refused and returns false, so callers can tell whether this call did the
	// work.
	if (impl->attached)
		return false;
	impl->parentView = parent;
	// The frame is read from the parent, so the child only gets a frame if the parent already has
	// one.
	if (parent)
		impl->parentFrame = parent->getFrame ();
	impl->attached = true;
	return true;
}

bool CView::removed (CView*)
{
	if (!impl->attached)
		return false;
	impl->attached = false;
	// parentView is left in place here; removeView clears it separately through setParentView.
	impl->parentFrame = nullptr;
	return true;
}

} // namespace VSTGUI
