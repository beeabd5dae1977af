/*
 * Records a path as a list of typed elements, one appended per add call and kept in call order.
 * getBoundingBox later walks that list and unites each element's rectangle, or a zero-size
 * rectangle for each of its points, into one box.
 */
#include "cgraphicspath.h"

namespace VSTGUI {

void CGraphicsPath::addEllipse (const CRect& rect)
{
	elements.push_back ({Element::Type::kEllipse, rect});
}

void CGraphicsPath::addRect (const CRect& rect)
{
	elements.push_back ({Element::Type::kRect, rect});
}

void CGraphicsPath::beginSubpath (const CPoint& start)
{
	elements.push_back ({Element::Type::kBeginSubpath, {}, start});
}

void CGraphicsPath::addLine (const CPoint& to)
{
	elements.push_back ({Element::Type::kLine, {}, to});
}

void CGraphicsPath::addBezierCurve (const CPoint& control1, const CPoint& control2,
                                    const CPoint& end)
{
	elements.push_back ({Element::Type::kBezierCurve, {}, end, control1, control2});
}

void CGraphicsPath::closeSubpath ()
{
	elements.push_back ({Element::Type::kCloseSubpath});
}

CRect CGraphicsPath::getBoundingBox () const
{
	CRect box;
	// The first included rectangle replaces the default box instead of being united with it, so
	// the default CRect takes no part in the result; with no elements the default CRect is
	// returned.
	bool first = true;
	auto include = [&] (const CRect& r) {
		if (first)
			box = r;
		else
			box.unite (r);
		first = false;
	};
	for (const auto& element : elements)
	{
		switch (element.type)
		{
			case Element::Type::kEllipse:
			case Element::Type::kRect: include (element.rect); break;
			case Element::Type::kBezierCurve:
				// Control points count too, so the box can exceed the drawn curve: from (0,0) to
				// (10,0) with both controls at (5,20), the box is 20 high though the curve only
				// reaches y = 15.
				include (CRect (element.control1, {}));
				include (CRect (element.control2, {}));
				include (CRect (element.point, {}));
				break;
			case Element::Type::kBeginSubpath:
			case Element::Type::kLine: include (CRect (element.point, {})); break;
			// A close element carries no point and adds nothing to the box.
			case Element::Type::kCloseSubpath: break;
		}
	}
	return box;
}

} // namespace VSTGUI
