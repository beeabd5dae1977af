/*
 * Defines an axis-aligned rectangle stored as its four edges. Helpers that change the rectangle
 * work in place and return it for chaining, while the queries are constexpr. Width and height are
 * edge differences, so they turn negative when right or bottom lies before left or top.
 */
#pragma once

#include "cpoint.h"
#include <algorithm>

namespace VSTGUI {

/** A rectangle given by its edges; right and bottom lie outside the covered area. */
struct CRect
{
	constexpr CRect () = default;
	constexpr CRect (CCoord inLeft, CCoord inTop, CCoord inRight, CCoord inBottom)
	: left (inLeft)
	, top (inTop)
	, right (inRight)
	, bottom (inBottom)
	{}
	// The second point is a size, not a corner: origin (10, 20) with size (5, 5) gives the edges
	// 10, 20, 15, 25.
	constexpr CRect (const CPoint& origin, const CPoint& size)
	: left (origin.x)
	, top (origin.y)
	, right (origin.x + size.x)
	, bottom (origin.y + size.y)
	{}

	constexpr CCoord getWidth () const { return right - left; }
	constexpr CCoord getHeight () const { return bottom - top; }
	CRect& setWidth (CCoord width)
	{
		right = left + width;
		return *this;
	}
	CRect& setHeight (CCoord height)
	{
		bottom = top + height;
		return *this;
	}
	constexpr CPoint getTopLeft () const { return {left, top}; }
	constexpr CPoint getBottomRight () const { return {right, bottom}; }
	constexpr CPoint getSize () const { return {getWidth (), getHeight ()}; }
	constexpr CPoint getCenter () const
	{
		return {left + getWidth () / 2., top + getHeight () / 2.};
	}
	CRect& setTopLeft (const CPoint& p)
	{
		left = p.x;
		top = p.y;
		return *this;
	}
	CRect& setSize (const CPoint& size)
	{
		setWidth (size.x);
		return setHeight (size.y);
	}

	CRect& offset (CCoord dx, CCoord dy)
	{
		left += dx;
		right += dx;
		top += dy;
		bottom += dy;
		return *this;
	}
	CRect& offset (const CPoint& delta) { return offset (delta.x, delta.y); }
	CRect& offsetInverse (const CPoint& delta) { return offset (-delta.x, -delta.y); }
	/** Moves the rectangle so that its top-left corner is at the point; keeps its size. */
	CRect& moveTo (const CPoint& p) { return offset (p.x - left, p.y - top); }
	// Moves each side inward, so the width shrinks by twice dx: (0, 0, 10, 10) inset by 2 gives
	// (2, 2, 8, 8). Negative amounts grow the rectangle.
	CRect& inset (CCoord dx, CCoord dy)
	{
		left += dx;
		right -= dx;
		top += dy;
		bottom -= dy;
		return *this;
	}
	CRect& extend (CCoord dx, CCoord dy) { return inset (-dx, -dy); }

	// Written with negations so that a rectangle with a NaN edge also counts as empty.
	constexpr bool isEmpty () const { return !(right > left) || !(bottom > top); }
	constexpr bool pointInside (const CPoint& p) const
	{
		// Right and bottom are exclusive, so a point on the shared edge of two adjacent rectangles
		// lies in only one of them.
		return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
	}
	constexpr bool rectOverlap (const CRect& r) const
	{
		// Rectangles that only share an edge do not overlap.
		return right > r.left && left < r.right && bottom > r.top && top < r.bottom;
	}
	/** Limits this rectangle to the other one (intersection). */
	CRect& bound (const CRect& r)
	{
		left = std::max (left, r.left);
		top = std::max (top, r.top);
		right = std::min (right, r.right);
		bottom = std::min (bottom, r.bottom);
		// Disjoint rectangles collapse to zero width or height instead of inverting, so isEmpty
		// reports them: (0, 0, 10, 10) bound to (20, 0, 30, 10) becomes (20, 0, 20, 10).
		if (right < left)
			right = left;
		if (bottom < top)
			bottom = top;
		return *this;
	}
	/** Grows this rectangle to also cover the other one. */
	CRect& unite (const CRect& r)
	{
		// Emptiness is not checked, so uniting (10, 10, 20, 20) with a default rectangle gives (0,
		// 0, 20, 20).
		left = std::min (left, r.left);
		top = std::min (top, r.top);
		right = std::max (right, r.right);
		bottom = std::max (bottom, r.bottom);
		return *this;
	}

	constexpr bool operator== (const CRect& r) const
	{
		return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
	}
	constexpr bool operator!= (const CRect& r) const { return !(*this == r); }

	CCoord left {0.};
	CCoord top {0.};
	CCoord right {0.};
	CCoord bottom {0.};
};

} // namespace VSTGUI
