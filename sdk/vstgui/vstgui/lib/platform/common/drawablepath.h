#pragma once

#include "../../cgraphicspath.h"
#include "drawablegeometry.h"

namespace VSTGUI {

/** Hands the elements of a path to a writer in order, leaving out what cannot be drawn: an
    element with a coordinate that is not finite, and an ellipse of no extent. The writer has
    addEllipse (rect), addRect (rect), moveTo (point), lineTo (point),
    curveTo (control1, control2, end) and close (). */
template <typename Writer>
void writeDrawableElements (const CGraphicsPath& path, Writer& writer)
{
	using Type = CGraphicsPath::Element::Type;
	for (const auto& element : path.getElements ())
	{
		switch (element.type)
		{
			case Type::kEllipse:
				if (isFinite (element.rect) && hasArea (element.rect))
					writer.addEllipse (element.rect);
				break;
			case Type::kRect:
				if (isFinite (element.rect))
					writer.addRect (element.rect);
				break;
			case Type::kBeginSubpath:
				if (isFinite (element.point))
					writer.moveTo (element.point);
				break;
			case Type::kLine:
				if (isFinite (element.point))
					writer.lineTo (element.point);
				break;
			case Type::kBezierCurve:
				if (isFinite (element.point) && isFinite (element.control1) &&
				    isFinite (element.control2))
					writer.curveTo (element.control1, element.control2, element.point);
				break;
			case Type::kCloseSubpath: writer.close (); break;
		}
	}
}

} // namespace VSTGUI
