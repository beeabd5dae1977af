#pragma once

#include "../../cdrawcontext.h"

using cairo_t = struct _cairo;

namespace VSTGUI {

/** Draws through cairo onto whatever surface the cairo context targets. Shapes whose coordinates
    are not finite, and ellipses of zero extent, are skipped: cairo would otherwise put the whole
    context into an error state and draw nothing more. */
class CairoDrawBackend : public DrawBackend
{
public:
	/** Takes a reference to the cairo context for its own lifetime. */
	explicit CairoDrawBackend (cairo_t* context);
	~CairoDrawBackend () noexcept override;
	CairoDrawBackend (const CairoDrawBackend&) = delete;
	CairoDrawBackend& operator= (const CairoDrawBackend&) = delete;

	void drawLine (const CPoint& start, const CPoint& end, const State& state) override;
	void drawRect (const CRect& rect, CDrawStyle style, const State& state) override;
	void drawEllipse (const CRect& rect, CDrawStyle style, const State& state) override;
	void clearRect (const CRect& rect, const State& state) override;
	void drawGraphicsPath (const CGraphicsPath& path, CDrawContext::PathDrawMode mode,
	                       const CGraphicsTransform* pathTransform, const State& state) override;
	void drawString (UTF8StringPtr string, const CPoint& baselineStart, bool antialias,
	                 const State& state) override;
	CCoord getStringWidth (UTF8StringPtr string, const CFontDesc& font) override;
	FontMetrics getFontMetrics (const CFontDesc& font) override;

private:
	class Scope;
	void fillAndStroke (CDrawStyle style, const State& state);

	cairo_t* cr;
};

} // namespace VSTGUI
