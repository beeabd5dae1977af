#pragma once

#include "crect.h"

namespace VSTGUI {

/** An affine transformation: x' = m11·x + m12·y + dx, y' = m21·x + m22·y + dy. */
struct CGraphicsTransform
{
	constexpr CGraphicsTransform () = default;
	constexpr CGraphicsTransform (double inM11, double inM12, double inM21, double inM22,
	                              double inDx, double inDy)
	: m11 (inM11)
	, m12 (inM12)
	, m21 (inM21)
	, m22 (inM22)
	, dx (inDx)
	, dy (inDy)
	{}

	/** Applies a translation after this transformation. */
	CGraphicsTransform& translate (double x, double y)
	{
		dx += x;
		dy += y;
		return *this;
	}
	CGraphicsTransform& translate (const CPoint& p) { return translate (p.x, p.y); }
	/** Applies a scaling after this transformation. */
	CGraphicsTransform& scale (double x, double y)
	{
		m11 *= x;
		m12 *= x;
		dx *= x;
		m21 *= y;
		m22 *= y;
		dy *= y;
		return *this;
	}
	CGraphicsTransform& scale (const CPoint& p) { return scale (p.x, p.y); }

	/** The transformation that applies t first and then this one. */
	constexpr CGraphicsTransform operator* (const CGraphicsTransform& t) const
	{
		return {m11 * t.m11 + m12 * t.m21,    m11 * t.m12 + m12 * t.m22,
		        m21 * t.m11 + m22 * t.m21,    m21 * t.m12 + m22 * t.m22,
		        m11 * t.dx + m12 * t.dy + dx, m21 * t.dx + m22 * t.dy + dy};
	}

	CPoint& transform (CPoint& p) const
	{
		const double x = m11 * p.x + m12 * p.y + dx;
		p.y = m21 * p.x + m22 * p.y + dy;
		p.x = x;
		return p;
	}
	/** Transforms both corners; exact for translations and scalings. */
	CRect& transform (CRect& r) const
	{
		CPoint topLeft = r.getTopLeft ();
		CPoint bottomRight = r.getBottomRight ();
		transform (topLeft);
		transform (bottomRight);
		r = CRect (std::min (topLeft.x, bottomRight.x), std::min (topLeft.y, bottomRight.y),
		           std::max (topLeft.x, bottomRight.x), std::max (topLeft.y, bottomRight.y));
		return r;
	}
	CPoint transform (const CPoint& p) const
	{
		CPoint result = p;
		return transform (result);
	}
	CRect transform (const CRect& r) const
	{
		CRect result = r;
		return transform (result);
	}

	/** The inverse transformation; the identity when this one is not invertible. */
	CGraphicsTransform inverse () const
	{
		const double det = m11 * m22 - m12 * m21;
		if (det == 0.)
			return {};
		const double i11 = m22 / det;
		const double i12 = -m12 / det;
		const double i21 = -m21 / det;
		const double i22 = m11 / det;
		return {i11, i12, i21, i22, -(i11 * dx + i12 * dy), -(i21 * dx + i22 * dy)};
	}

	constexpr bool isInvariant () const
	{
		return m11 == 1. && m12 == 0. && m21 == 0. && m22 == 1. && dx == 0. && dy == 0.;
	}
	constexpr bool operator== (const CGraphicsTransform& t) const
	{
		return m11 == t.m11 && m12 == t.m12 && m21 == t.m21 && m22 == t.m22 && dx == t.dx &&
		       dy == t.dy;
	}
	constexpr bool operator!= (const CGraphicsTransform& t) const { return !(*this == t); }

	double m11 {1.};
	double m12 {0.};
	double m21 {0.};
	double m22 {1.};
	double dx {0.};
	double dy {0.};
};

} // namespace VSTGUI
