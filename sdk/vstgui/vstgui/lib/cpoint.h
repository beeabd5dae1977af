/*
 * Defines a two-coordinate value used both as a position and as a size. It offers in-place
 * offsetting and value-returning arithmetic.
 */
#pragma once

#include "vstguibase.h"

namespace VSTGUI {

/** A point or a size, in 64-bit float coordinates. */
struct CPoint
{
	constexpr CPoint () = default;
	constexpr CPoint (CCoord inX, CCoord inY) : x (inX), y (inY) {}

	CPoint& offset (CCoord dx, CCoord dy)
	{
		x += dx;
		y += dy;
		return *this;
	}
	CPoint& offset (const CPoint& delta) { return offset (delta.x, delta.y); }
	// Subtracts the delta in place, which undoes a matching offset.
	CPoint& offsetInverse (const CPoint& delta) { return offset (-delta.x, -delta.y); }

	// Compares coordinates exactly, with no tolerance, so results of float arithmetic that differ
	// in the last bit count as unequal.
	constexpr bool operator== (const CPoint& other) const { return x == other.x && y == other.y; }
	constexpr bool operator!= (const CPoint& other) const { return !(*this == other); }
	constexpr CPoint operator+ (const CPoint& other) const { return {x + other.x, y + other.y}; }
	constexpr CPoint operator- (const CPoint& other) const { return {x - other.x, y - other.y}; }
	constexpr CPoint operator- () const { return {-x, -y}; }
	CPoint& operator+= (const CPoint& other) { return offset (other); }
	CPoint& operator-= (const CPoint& other) { return offsetInverse (other); }

	// Both coordinates default to 0, so a default-constructed point is the origin.
	CCoord x {0.};
	CCoord y {0.};
};

} // namespace VSTGUI
