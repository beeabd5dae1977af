#pragma once

#include "ccolor.h"
#include "cgraphicstransform.h"
#include "cview.h"
#include <vector>

namespace VSTGUI {

/** Options of CViewContainer::getViewAt. */
struct GetViewOptions
{
	GetViewOptions () = default;
	/** Look into nested containers for the innermost view. */
	GetViewOptions& deep (bool state = true) { return setFlag (kDeep, state); }
	/** Only views with mouse input switched on. */
	GetViewOptions& mouseEnabled (bool state = true) { return setFlag (kMouseEnabled, state); }
	/** Answer a nested container itself when no child of it is hit. */
	GetViewOptions& includeViewContainer (bool state = true)
	{
		return setFlag (kIncludeViewContainer, state);
	}
	GetViewOptions& includeInvisible (bool state = true)
	{
		return setFlag (kIncludeInvisible, state);
	}

	bool getDeep () const { return flags & kDeep; }
	bool getMouseEnabled () const { return flags & kMouseEnabled; }
	bool getIncludeViewContainer () const { return flags & kIncludeViewContainer; }
	bool getIncludeInvisible () const { return flags & kIncludeInvisible; }

private:
	enum : uint32_t
	{
		kDeep = 1 << 0,
		kMouseEnabled = 1 << 1,
		kIncludeViewContainer = 1 << 2,
		kIncludeInvisible = 1 << 3
	};
	GetViewOptions& setFlag (uint32_t flag, bool state)
	{
		flags = state ? (flags | flag) : (flags & ~flag);
		return *this;
	}
	uint32_t flags {0};
};

/** A view that holds child views. The children's rectangles are relative to the container's
    top-left corner (after the container's own transformation, which the frame uses for zoom).
    The container owns its children: addView takes over the caller's reference. */
class CViewContainer : public CView
{
public:
	explicit CViewContainer (const CRect& size);
	/** Copies the container and a copy of each child. */
	CViewContainer (const CViewContainer& other);
	~CViewContainer () noexcept override;

	virtual bool addView (CView* view);
	/** Inserts the view before another child (at the end when that one is not a child). */
	virtual bool addView (CView* view, CView* before);
	virtual bool removeView (CView* view, bool withForget = true);
	virtual bool removeAll (bool withForget = true);
	virtual bool isChild (CView* view, bool deep = false) const;
	uint32_t getNbViews () const;
	CView* getView (uint32_t index) const;
	/** The topmost child under the point (the container's own coordinates, as its rectangle). */
	virtual CView* getViewAt (const CPoint& where,
	                          const GetViewOptions& options = GetViewOptions ()) const;

	/** Calls proc with each child, in drawing order. */
	template <typename Proc>
	void forEachChild (Proc proc) const
	{
		std::vector<SharedPointer<CView>> copy;
		for (uint32_t i = 0; i < getNbViews (); ++i)
			copy.emplace_back (getView (i));
		for (auto& child : copy)
			proc (child.get ());
	}

	virtual void setBackgroundColor (const CColor& color);
	CColor getBackgroundColor () const;

	/** Transformation from the children's coordinates to the container's top-left corner. */
	void setTransform (const CGraphicsTransform& transformation);
	const CGraphicsTransform& getTransform () const;
	/** Converts a point from the container's coordinates (its rectangle's) to its children's. */
	CPoint& toChildCoordinates (CPoint& point) const;
	/** Converts a point from the children's coordinates to the container's. */
	CPoint& toParentCoordinates (CPoint& point) const;

	void drawRect (CDrawContext* context, const CRect& updateRect) override;
	/** Fills the background colour unless the container is transparent. */
	virtual void drawBackgroundRect (CDrawContext* context, const CRect& updateRect);
	bool isDirty () const override;
	/** Redraws every dirty view inside the container. */
	void invalidateDirtyViews ();

	void onMouseDownEvent (MouseDownEvent& event) override;
	void onMouseMoveEvent (MouseMoveEvent& event) override;
	void onMouseUpEvent (MouseUpEvent& event) override;
	void onMouseCancelEvent (MouseCancelEvent& event) override;

	bool attached (CView* parent) override;
	bool removed (CView* parent) override;
	CView* newCopy () const override { return new CViewContainer (*this); }

	/** Maps the children's coordinates to the container's (its rectangle's). */
	CGraphicsTransform childToParentTransform () const;

private:
	template <typename MouseEventT>
	void forwardToMouseDownView (MouseEventT& event, void (CView::*handler) (MouseEventT&));

	struct Impl;
	std::unique_ptr<Impl> containerImpl;
};

} // namespace VSTGUI
