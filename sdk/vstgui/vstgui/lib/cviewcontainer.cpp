/*
 * Implements a view that keeps an ordered list of child views, draws them in list order inside a
 * clip, and hands mouse-downs to the topmost child that consumes them. Children are held by shared
 * pointers. addView and removeView keep each child's parent link and attached state in step with
 * the container's own. Child rectangles live in a space that childToParentTransform maps into the
 * container's space by combining the container's transform with its top-left corner. Drawing, hit
 * testing and mouse forwarding all convert through that transform. A child that consumes a
 * mouse-down is remembered, and later move, up and cancel events go only to that child.
 */
#include "cviewcontainer.h"
#include "cdrawcontext.h"
#include <algorithm>

namespace VSTGUI {

struct CViewContainer::Impl
{
	std::vector<SharedPointer<CView>> children;
	CColor backgroundColor {kBlackCColor};
	CGraphicsTransform transform;
	SharedPointer<CView> mouseDownView;
};

CViewContainer::CViewContainer (const CRect& viewSize)
: CView (viewSize)
, containerImpl (std::make_unique<Impl> ())
{}

CViewContainer::CViewContainer (const CViewContainer& other)
: CView (other)
, containerImpl (std::make_unique<Impl> ())
{
	containerImpl->backgroundColor = other.containerImpl->backgroundColor;
	containerImpl->transform = other.containerImpl->transform;
	// Children are copied through newCopy, so the copy holds its own views. The copied container
	// is not attached, so addView leaves the new children unattached.
	for (const auto& child : other.containerImpl->children)
		addView (child->newCopy ());
}

uint32_t CViewContainer::getNbViews () const
{
	return static_cast<uint32_t> (containerImpl->children.size ());
}

CColor CViewContainer::getBackgroundColor () const
{
	return containerImpl->backgroundColor;
}

const CGraphicsTransform& CViewContainer::getTransform () const
{
	return containerImpl->transform;
}

CViewContainer::~CViewContainer () noexcept
{
	// Removing every child on destruction runs removed on each one and clears its parent link.
	removeAll ();
}

bool CViewContainer::addView (CView* view)
{
	return addView (view, nullptr);
}

bool CViewContainer::addView (CView* view, CView* before)
{
	// A view that already has a parent is refused, so no view can sit in two containers.
	if (!view || view->getParentView ())
		return false;
	// When before is null or is not a child, find_if reaches the end and the view is appended.
	auto position = std::find_if (containerImpl->children.begin (), containerImpl->children.end (),
	                              [before] (const auto& child) { return child.get () == before; });
	containerImpl->children.insert (position, owned (view));
	view->setParentView (this);
	// Only an attached container attaches a new child; otherwise the child is attached later, when
	// the container's own attached runs over its children.
	if (isAttached ())
	{
		view->attached (this);
		view->invalid ();
	}
	return true;
}

bool CViewContainer::removeView (CView* view, bool withForget)
{
	auto position = std::find_if (containerImpl->children.begin (), containerImpl->children.end (),
	                              [view] (const auto& child) { return child.get () == view; });
	if (position == containerImpl->children.end ())
		return false;
	SharedPointer<CView> keep = *position;
	if (containerImpl->mouseDownView == view)
		containerImpl->mouseDownView = nullptr;
	// Invalidation happens before erase and removal, while the view is still attached and linked,
	// so the area it covered gets redrawn.
	view->invalid ();
	containerImpl->children.erase (position);
	if (view->isAttached ())
		view->removed (this);
	view->setParentView (nullptr);
	// The container's reference passes back to the caller when it does not forget the view.
	if (!withForget)
		view->remember ();
	return true;
}

bool CViewContainer::removeAll (bool withForget)
{
	while (!containerImpl->children.empty ())
		removeView (containerImpl->children.back ().get (), withForget);
	return true;
}

bool CViewContainer::isChild (CView* view, bool deep) const
{
	for (const auto& child : containerImpl->children)
	{
		if (child.get () == view)
			return true;
		// A deep search recurses into child containers, depth first in list order.
		if (deep)
		{
			if (auto* container = dynamic_cast<CViewContainer*> (child.get ()))
			{
				if (container->isChild (view, true))
					return true;
			}
		}
	}
	return false;
}

CView* CViewContainer::getView (uint32_t index) const
{
	return index < containerImpl->children.size () ? containerImpl->children[index].get ()
	                                               : nullptr;
}

CView* CViewContainer::getViewAt (const CPoint& where, const GetViewOptions& options) const
{
	// where is in the container's parent coordinates; converting it once lets each child compare
	// the point against its own rectangle.
	CPoint local = where;
	toChildCoordinates (local);
	// Reverse order visits the last-added child first; later children are drawn over earlier ones,
	// so this is the topmost child.
	for (auto it = containerImpl->children.rbegin (); it != containerImpl->children.rend (); ++it)
	{
		CView* child = it->get ();
		if (!options.getIncludeInvisible () && !child->isVisible ())
			continue;
		if (!child->getViewSize ().pointInside (local))
			continue;
		if (options.getDeep ())
		{
			if (auto* container = dynamic_cast<CViewContainer*> (child))
			{
				// local is already in this container's child space, which is the nested
				// container's parent space, so it can be passed on as it is.
				if (auto* inner = container->getViewAt (local, options))
					return inner;
				// A container under the point with no matching view inside it is skipped unless
				// the options ask for containers too.
				if (!options.getIncludeViewContainer ())
					continue;
			}
		}
		if (options.getMouseEnabled () && !child->getMouseEnabled ())
			continue;
		return child;
	}
	return nullptr;
}

void CViewContainer::setBackgroundColor (const CColor& color)
{
	if (containerImpl->backgroundColor == color)
		return;
	containerImpl->backgroundColor = color;
	invalid ();
}

void CViewContainer::setTransform (const CGraphicsTransform& transformation)
{
	if (containerImpl->transform == transformation)
		return;
	containerImpl->transform = transformation;
	invalid ();
}

CGraphicsTransform CViewContainer::childToParentTransform () const
{
	CGraphicsTransform t = containerImpl->transform;
	// With an identity transform and the container at (100, 50), the child point (10, 10) maps to
	// (110, 60).
	t.translate (getViewSize ().getTopLeft ());
	return t;
}

CPoint& CViewContainer::toChildCoordinates (CPoint& point) const
{
	return childToParentTransform ().inverse ().transform (point);
}

CPoint& CViewContainer::toParentCoordinates (CPoint& point) const
{
	return childToParentTransform ().transform (point);
}

void CViewContainer::drawRect (CDrawContext* context, const CRect& updateRect)
{
	CRect area = updateRect;
	// Only the part of the update area that the container covers is drawn; nothing is drawn when
	// the two do not meet.
	area.bound (getViewSize ());
	if (area.isEmpty ())
		return;

	context->saveGlobalState ();
	context->setClipRect (area);
	drawBackgroundRect (context, area);

	const auto toParent = childToParentTransform ();
	// The update area is mapped back into child space so that it can be compared with the
	// children's rectangles.
	const CRect childArea = toParent.inverse ().transform (area);
	{
		CDrawContext::Transform childSpace (*context, toParent);
		for (const auto& child : containerImpl->children)
		{
			if (!child->isVisible () || !child->checkUpdate (childArea))
				continue;
			CRect childUpdate = childArea;
			childUpdate.bound (child->getViewSize ());
			// Each child draws under its own saved state and clip, so its drawing is confined to
			// its part of the update area and the state is restored before the next sibling.
			context->saveGlobalState ();
			context->setClipRect (childUpdate);
			child->drawRect (context, childUpdate);
			context->restoreGlobalState ();
		}
	}
	context->restoreGlobalState ();
	setDirty (false);
}

void CViewContainer::drawBackgroundRect (CDrawContext* context, const CRect& updateRect)
{
	if (getTransparency ())
		return;
	context->setDrawMode (kAliasing);
	context->setFillColor (containerImpl->backgroundColor);
	context->drawRect (updateRect, kDrawFilled);
}

bool CViewContainer::isDirty () const
{
	if (CView::isDirty ())
		return true;
	// Invisible dirty children do not count, so a hidden view never makes its container report
	// that it is dirty.
	return std::any_of (
	    containerImpl->children.begin (), containerImpl->children.end (),
	    [] (const auto& child) { return child->isVisible () && child->isDirty (); });
}

void CViewContainer::invalidateDirtyViews ()
{
	// When the container itself is dirty, one invalidation covers all its children, so they are
	// not visited.
	if (CView::isDirty ())
	{
		invalid ();
		return;
	}
	forEachChild ([] (CView* child) {
		if (!child->isVisible () || !child->isDirty ())
			return;
		if (auto* container = dynamic_cast<CViewContainer*> (child))
			container->invalidateDirtyViews ();
		else
			child->invalid ();
	});
}

void CViewContainer::onMouseDownEvent (MouseDownEvent& event)
{
	CPoint local = event.mousePosition;
	toChildCoordinates (local);
	for (auto it = containerImpl->children.rbegin (); it != containerImpl->children.rend (); ++it)
	{
		SharedPointer<CView> child = *it;
		if (!child->isVisible () || !child->getMouseEnabled () || !child->hitTest (local, event))
			continue;
		// The position is switched into child space only for the call and restored afterwards, so
		// the caller still sees its own coordinates.
		const CPoint saved = event.mousePosition;
		event.mousePosition = local;
		child->onMouseDownEvent (event);
		event.mousePosition = saved;
		// An unconsumed click falls through to the children beneath. If no child consumes it, the
		// remembered mouse-down child is left unchanged.
		if (event.consumed)
		{
			containerImpl->mouseDownView = child;
			return;
		}
	}
}

template <typename MouseEventT>
void CViewContainer::forwardToMouseDownView (MouseEventT& event,
                                             void (CView::*handler) (MouseEventT&))
{
	SharedPointer<CView> target = containerImpl->mouseDownView;
	if (!target)
		return;
	const CPoint saved = event.mousePosition;
	toChildCoordinates (event.mousePosition);
	(target.get ()->*handler) (event);
	event.mousePosition = saved;
}

void CViewContainer::onMouseMoveEvent (MouseMoveEvent& event)
{
	forwardToMouseDownView (event, &CView::onMouseMoveEvent);
}

void CViewContainer::onMouseUpEvent (MouseUpEvent& event)
{
	forwardToMouseDownView (event, &CView::onMouseUpEvent);
	// The target is cleared after forwarding, so the mouse-up ends the gesture.
	containerImpl->mouseDownView = nullptr;
}

void CViewContainer::onMouseCancelEvent (MouseCancelEvent& event)
{
	if (auto target = containerImpl->mouseDownView)
	{
		// The target is cleared before its handler runs, so a cancel that reaches this container
		// again finds no target.
		containerImpl->mouseDownView = nullptr;
		target->onMouseCancelEvent (event);
	}
}

bool CViewContainer::attached (CView* parent)
{
	if (!CView::attached (parent))
		return false;
	// Children are attached after the container itself, so each child can take the container's
	// frame.
	forEachChild ([this] (CView* child) { child->attached (this); });
	return true;
}

bool CViewContainer::removed (CView* parent)
{
	if (!isAttached ())
		return false;
	// The mouse-down target is dropped, and the children are removed while the container still has
	// its own attached flag and frame.
	containerImpl->mouseDownView = nullptr;
	forEachChild ([this] (CView* child) { child->removed (this); });
	return CView::removed (parent);
}

} // namespace VSTGUI
