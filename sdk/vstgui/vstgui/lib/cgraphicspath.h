#pragma once

#include "cgraphicstransform.h"
#include <vector>

namespace VSTGUI {

/** A shape made of sub-paths. It stores its elements; the draw context's backend turns them
    into the platform's path when the path is drawn. */
class CGraphicsPath : public CBaseObject
{
public:
	struct Element
	{
		enum class Type
		{
			kEllipse,
			kRect,
			kBeginSubpath,
			kLine,
			kBezierCurve,
			kCloseSubpath
		};
		Type type;
		CRect rect {};      // kEllipse, kRect: the bounding rectangle
		CPoint point {};    // kBeginSubpath, kLine, kBezierCurve: the end point
		CPoint control1 {}; // kBezierCurve
		CPoint control2 {}; // kBezierCurve
	};
	using Elements = std::vector<Element>;

	CGraphicsPath () = default;
	~CGraphicsPath () noexcept override = default;

	/** Adds an ellipse that fills the rectangle, as a closed sub-path of its own. */
	void addEllipse (const CRect& rect);
	/** Adds a rectangle as a closed sub-path of its own. */
	void addRect (const CRect& rect);
	void beginSubpath (const CPoint& start);
	void addLine (const CPoint& to);
	void addBezierCurve (const CPoint& control1, const CPoint& control2, const CPoint& end);
	void closeSubpath ();

	const Elements& getElements () const { return elements; }
	/** The smallest rectangle that holds every point of the elements (control points included). */
	CRect getBoundingBox () const;

private:
	Elements elements;
};

} // namespace VSTGUI
