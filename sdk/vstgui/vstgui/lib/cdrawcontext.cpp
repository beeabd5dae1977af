/*
 * Keeps the drawing state in `current` and passes it with every primitive to the backend. Setters
 * only change `current`. saveGlobalState and restoreGlobalState copy the whole state on a stack,
 * while pushTransform and popTransform keep their own stack of transforms. The clip rectangle is
 * stored in surface coordinates and converted with the current transform when it is set or read.
 */
#include "cdrawcontext.h"

namespace VSTGUI {

CDrawContext::CDrawContext (std::unique_ptr<DrawBackend> drawBackend, const CRect& surface)
: backend (std::move (drawBackend))
, surfaceRect (surface)
{
	// At first the whole surface is drawable.
	current.clipRect = surfaceRect;
}

CDrawContext::~CDrawContext () noexcept = default;

void CDrawContext::setFillColor (const CColor& color)
{
	current.fillColor = color;
}

void CDrawContext::setFrameColor (const CColor& color)
{
	current.frameColor = color;
}

void CDrawContext::setLineWidth (CCoord width)
{
	current.lineWidth = width;
}

void CDrawContext::setDrawMode (CDrawMode mode)
{
	current.drawMode = mode;
}

void CDrawContext::setGlobalAlpha (float newAlpha)
{
	current.globalAlpha = newAlpha;
}

void CDrawContext::setFont (const CFontRef font, const CCoord& size, const int32_t& style)
{
	if (!font)
		return;
	// A size of 0 and a style of -1 mean "keep", so the font is shared as it is. Otherwise a copy
	// is changed, which leaves the caller's font untouched. For example, setFont (kNormalFont, 14)
	// draws with a new 14-point copy that keeps the original name and style.
	if (size == 0 && style == -1)
	{
		current.font = font;
		return;
	}
	auto adjusted = makeOwned<CFontDesc> (*font);
	if (size != 0)
		adjusted->setSize (size);
	if (style != -1)
		adjusted->setStyle (style);
	current.font = adjusted;
}

void CDrawContext::setFontColor (const CColor& color)
{
	current.fontColor = color;
}

CCoord CDrawContext::getStringWidth (UTF8StringPtr string)
{
	if (!string || !current.font)
		return 0.;
	return backend->getStringWidth (string, *current.font);
}

void CDrawContext::drawString (UTF8StringPtr string, const CRect& rect, const CHoriTxtAlign hAlign,
                               bool antialias)
{
	if (!string || !current.font)
		return;
	const auto metrics = backend->getFontMetrics (*current.font);
	// The baseline sits at the vertical centre plus half of (ascent - descent). Example: with top
	// 0, height 20, ascent 10 and descent 2, it is 0 + 10 + 4 = 14.
	CPoint baseline (rect.left,
	                 rect.top + rect.getHeight () / 2. + (metrics.ascent - metrics.descent) / 2.);
	if (hAlign != kLeftText)
	{
		const CCoord width = getStringWidth (string);
		// Right alignment ends the text at rect.right, and centring splits the spare width.
		// Example: with left 0, width 100 and text width 40, x is 30.
		baseline.x =
		    hAlign == kRightText ? rect.right - width : rect.left + (rect.getWidth () - width) / 2.;
	}
	// The clip limited to the rectangle is temporary: restoring the saved state brings back the
	// caller's clip.
	saveGlobalState ();
	setClipRect (rect);
	backend->drawString (string, baseline, antialias, current);
	restoreGlobalState ();
}

void CDrawContext::drawString (UTF8StringPtr string, const CPoint& point, bool antialias)
{
	if (string && current.font)
		backend->drawString (string, point, antialias, current);
}

void CDrawContext::drawLine (const CPoint& start, const CPoint& end)
{
	backend->drawLine (start, end, current);
}

void CDrawContext::drawRect (const CRect& rect, const CDrawStyle drawStyle)
{
	backend->drawRect (rect, drawStyle, current);
}

void CDrawContext::drawEllipse (const CRect& rect, const CDrawStyle drawStyle)
{
	backend->drawEllipse (rect, drawStyle, current);
}

void CDrawContext::clearRect (const CRect& rect)
{
	backend->clearRect (rect, current);
}

CGraphicsPath* CDrawContext::createGraphicsPath ()
{
	return new CGraphicsPath ();
}

void CDrawContext::drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode,
                                     CGraphicsTransform* transformation)
{
	if (path)
		backend->drawGraphicsPath (*path, mode, transformation, current);
}

void CDrawContext::setClipRect (const CRect& clip)
{
	// The clip arrives in the caller's coordinates and is stored in surface coordinates, cut down
	// to the surface. It replaces the previous clip instead of intersecting with it.
	current.clipRect = current.transform.transform (clip);
	current.clipRect.bound (surfaceRect);
}

CRect& CDrawContext::getClipRect (CRect& clip) const
{
	// Maps the stored surface clip back through the inverse transform into the caller's current
	// coordinates.
	clip = current.transform.inverse ().transform (current.clipRect);
	return clip;
}

void CDrawContext::resetClipRect ()
{
	current.clipRect = surfaceRect;
}

void CDrawContext::saveGlobalState ()
{
	stateStack.push_back (current);
}

void CDrawContext::restoreGlobalState ()
{
	// A restore without a matching save is ignored.
	if (stateStack.empty ())
		return;
	// Restoring also brings back the transform and clip saved with the state.
	current = std::move (stateStack.back ());
	stateStack.pop_back ();
}

void CDrawContext::pushTransform (const CGraphicsTransform& transformation)
{
	transformStack.push_back (current.transform);
	// The new transformation applies first and is then mapped by the existing one, so nested
	// transforms compose.
	current.transform = current.transform * transformation;
}

void CDrawContext::popTransform ()
{
	if (transformStack.empty ())
		return;
	current.transform = transformStack.back ();
	transformStack.pop_back ();
}

CDrawContext::Transform::Transform (CDrawContext& drawContext,
                                    const CGraphicsTransform& transformation)
: context (drawContext)
{
	// The constructor pushes and the destructor pops, so transforms nest with scope.
	context.pushTransform (transformation);
}

CDrawContext::Transform::~Transform () noexcept
{
	context.popTransform ();
}

} // namespace VSTGUI
