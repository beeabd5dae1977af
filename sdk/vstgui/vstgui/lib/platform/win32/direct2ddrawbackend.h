#pragma once

#include "../../cdrawcontext.h"
#include "direct2ddrawtarget.h"
#include <memory>

namespace VSTGUI {

/** Draws through Direct2D, and text through DirectWrite, onto a Direct2DDrawTarget. Shapes whose
    coordinates are not finite, and ellipses of zero extent, are skipped, as the other backends
    skip them. */
class Direct2DDrawBackend : public DrawBackend
{
public:
	/** Keeps the target for its own lifetime; with no target it draws nothing and measures
	    text as empty. */
	explicit Direct2DDrawBackend (std::shared_ptr<Direct2DDrawTarget> target);
	~Direct2DDrawBackend () noexcept override;
	Direct2DDrawBackend (const Direct2DDrawBackend&) = delete;
	Direct2DDrawBackend& operator= (const Direct2DDrawBackend&) = delete;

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

	std::shared_ptr<Direct2DDrawTarget> target;
};

} // namespace VSTGUI
