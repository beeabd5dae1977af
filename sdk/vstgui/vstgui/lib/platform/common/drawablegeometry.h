#pragma once

#include "../../cgraphicstransform.h"
#include "../../crect.h"
#include <cmath>

namespace VSTGUI {

// What a drawing backend checks before it hands coordinates to its library: a coordinate that is
// not finite, or a transformation that collapses the plane, would put the library into an error
// state (and then it draws nothing more) or draw garbage, so such shapes are skipped.

inline bool isFinite (const CPoint& p)
{
	return std::isfinite (p.x) && std::isfinite (p.y);
}

inline bool isFinite (const CRect& r)
{
	return isFinite (r.getTopLeft ()) && isFinite (r.getBottomRight ());
}

inline bool isFinite (const CGraphicsTransform& t)
{
	return std::isfinite (t.m11) && std::isfinite (t.m12) && std::isfinite (t.m21) &&
	       std::isfinite (t.m22) && std::isfinite (t.dx) && std::isfinite (t.dy);
}

inline bool isInvertible (const CGraphicsTransform& t)
{
	return isFinite (t) && t.m11 * t.m22 - t.m12 * t.m21 != 0.;
}

inline bool hasArea (const CRect& rect)
{
	return rect.getWidth () > 0. && rect.getHeight () > 0.;
}

} // namespace VSTGUI
