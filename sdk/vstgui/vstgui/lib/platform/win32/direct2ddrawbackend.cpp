/*
 * Implements the Direct2D drawing backend for CDrawContext. Each drawing call first rejects
 * non-finite coordinates. It then opens a Scope that begins drawing on the target, pushes the
 * state's clip and sets the state's transformation and anti-aliasing, and it draws only when the
 * scope hands back a render target. Shapes go through paint, which fills and strokes with solid
 * brushes made anew for each call from the state's colours. Paths become a Direct2D path geometry
 * through FigureWriter, which writeDrawableElements feeds element by element. Text is laid out
 * with DirectWrite, using the formats and factory of the target's resources.
 */
#include "direct2ddrawbackend.h"
#include "../common/drawablepath.h"
#include "widestring.h"
#include <vector>

namespace VSTGUI {
namespace {

D2D1_POINT_2F toD2D (const CPoint& p)
{
	return D2D1::Point2F (static_cast<float> (p.x), static_cast<float> (p.y));
}

D2D1_RECT_F toD2D (const CRect& r)
{
	return D2D1::RectF (static_cast<float> (r.left), static_cast<float> (r.top),
	                    static_cast<float> (r.right), static_cast<float> (r.bottom));
}

// Direct2D maps a point as the row vector (x y 1) times the matrix, hence the transposed order.
D2D1_MATRIX_3X2_F toD2D (const CGraphicsTransform& t)
{
	// Worked case: the shear m12 = 1 (x' = x + y) lands in Direct2D's _21, so the point (0, 1)
	// maps to (1, 1) as it should.
	return D2D1::Matrix3x2F (static_cast<float> (t.m11), static_cast<float> (t.m21),
	                         static_cast<float> (t.m12), static_cast<float> (t.m22),
	                         static_cast<float> (t.dx), static_cast<float> (t.dy));
}

D2D1_ANTIALIAS_MODE antialiasModeOf (const CDrawContext::State& state)
{
	// Per-primitive anti-aliasing when the draw mode asks for it, otherwise hard pixel edges.
	return state.drawMode.antiAliasing () ? D2D1_ANTIALIAS_MODE_PER_PRIMITIVE
	                                      : D2D1_ANTIALIAS_MODE_ALIASED;
}

ComPtr<ID2D1SolidColorBrush> createBrush (ID2D1RenderTarget* renderTarget, const CColor& color,
                                          float globalAlpha)
{
	ComPtr<ID2D1SolidColorBrush> brush;
	// If creation fails the ComPtr stays empty and callers skip that part of the drawing. Alpha is
	// scaled by globalAlpha: an opaque colour at globalAlpha 0.5 draws with alpha 0.5.
	renderTarget->CreateSolidColorBrush (
	    D2D1::ColorF (static_cast<float> (color.normRed ()),
	                  static_cast<float> (color.normGreen ()),
	                  static_cast<float> (color.normBlue ()),
	                  static_cast<float> (color.normAlpha ()) * globalAlpha),
	    &brush);
	return brush;
}

// Fills and then strokes a shape, as the style asks, in the state's colours and line width.
template <typename Fill, typename Stroke>
void paint (ID2D1RenderTarget* renderTarget, CDrawStyle style, const CDrawContext::State& state,
            Fill fill, Stroke stroke)
{
	// With kDrawFilledAndStroked both branches run, the fill first, so the outline lies on top of
	// it.
	if (style == kDrawFilled || style == kDrawFilledAndStroked)
	{
		if (auto brush = createBrush (renderTarget, state.fillColor, state.globalAlpha))
			fill (brush.Get ());
	}
	if (style == kDrawStroked || style == kDrawFilledAndStroked)
	{
		if (auto brush = createBrush (renderTarget, state.frameColor, state.globalAlpha))
			stroke (brush.Get (), static_cast<float> (state.lineWidth));
	}
}

// Writes the elements of a path as Direct2D figures, with the current point kept as cairo keeps
// it: a line or curve with no figure open starts one, and after a figure is closed the next one
// starts where it began.
class FigureWriter
{
public:
	FigureWriter (ID2D1GeometrySink* geometrySink, const CGraphicsTransform* pathTransform)
	: sink (geometrySink)
	, transform (pathTransform)
	{}

	void moveTo (const CPoint& p)
	{
		// A new moveTo ends any figure still open as an open (unclosed) figure.
		endOpenFigure ();
		sink->BeginFigure (map (p), D2D1_FIGURE_BEGIN_FILLED);
		open = true;
		hasCurrent = true;
		start = current = p;
	}

	void lineTo (const CPoint& p)
	{
		// A line with no current point only sets one, beginning a figure at p and adding no
		// segment, as cairo does.
		if (!open && !hasCurrent)
		{
			moveTo (p);
			return;
		}
		// After a close, the next line starts a new figure at the closed figure's start, which
		// close made the current point.
		if (!open)
			moveTo (current);
		sink->AddLine (map (p));
		current = p;
	}

	void curveTo (const CPoint& control1, const CPoint& control2, const CPoint& end)
	{
		// A curve with no current point begins its figure at its first control point.
		if (!open)
			moveTo (hasCurrent ? current : control1);
		sink->AddBezier (D2D1::BezierSegment (map (control1), map (control2), map (end)));
		current = end;
	}

	void close ()
	{
		// Closing with no figure open does nothing and keeps the current point.
		if (!open)
			return;
		sink->EndFigure (D2D1_FIGURE_END_CLOSED);
		open = false;
		current = start;
	}

	void addRect (const CRect& r)
	{
		// The four sides are added clockwise in y-down coordinates, then the figure is closed.
		moveTo (CPoint (r.left, r.top));
		lineTo (CPoint (r.right, r.top));
		lineTo (CPoint (r.right, r.bottom));
		lineTo (CPoint (r.left, r.bottom));
		close ();
	}

	// Four cubic curves from the right-hand end round through the bottom, as cairo's arc runs;
	// a quarter of a unit circle has its control points 4/3 (sqrt 2 - 1) from its ends.
	void addEllipse (const CRect& r)
	{
		constexpr double kappa = 0.5522847498307936;
		const CPoint c = r.getCenter ();
		const double rx = r.getWidth () / 2.;
		const double ry = r.getHeight () / 2.;
		// For a circle 20 wide, rx is 10 and each control point lies 5.52 from its end of the
		// quarter arc.
		const double kx = rx * kappa;
		const double ky = ry * kappa;
		moveTo (CPoint (c.x + rx, c.y));
		curveTo (CPoint (c.x + rx, c.y + ky), CPoint (c.x + kx, c.y + ry), CPoint (c.x, c.y + ry));
		curveTo (CPoint (c.x - kx, c.y + ry), CPoint (c.x - rx, c.y + ky), CPoint (c.x - rx, c.y));
		curveTo (CPoint (c.x - rx, c.y - ky), CPoint (c.x - kx, c.y - ry), CPoint (c.x, c.y - ry));
		curveTo (CPoint (c.x + kx, c.y - ry), CPoint (c.x + rx, c.y - ky), CPoint (c.x + rx, c.y));
		close ();
	}

	void endOpenFigure ()
	{
		if (open)
			sink->EndFigure (D2D1_FIGURE_END_OPEN);
		open = false;
	}

private:
	D2D1_POINT_2F map (const CPoint& p) const
	{
		// The path's own transformation maps the points here; the render target's transformation
		// applies on top of that when drawing.
		return toD2D (transform ? transform->transform (p) : p);
	}

	ID2D1GeometrySink* sink;
	const CGraphicsTransform* transform;
	bool open {false};
	bool hasCurrent {false};
	CPoint current;
	CPoint start;
};

ComPtr<IDWriteTextLayout> createTextLayout (const Direct2DResources& resources,
                                            UTF8StringPtr string, const CFontDesc& font)
{
	// A font that yields no text format gives no layout, so nothing is drawn or measured.
	const auto format = resources.createTextFormat (font);
	if (!format)
		return nullptr;
	// DirectWrite takes UTF-16 text, so the UTF-8 string is widened first.
	const std::wstring text = toWideString (string);
	// No wrapping, so the box only has to be finite.
	constexpr float kUnboundedExtent = 1.e6f;
	ComPtr<IDWriteTextLayout> layout;
	if (FAILED (resources.getWriteFactory ()->CreateTextLayout (
	        text.c_str (), static_cast<UINT32> (text.size ()), format.Get (), kUnboundedExtent,
	        kUnboundedExtent, &layout)))
		return nullptr;
	return layout;
}

} // namespace

// Applies the clip rectangle, the transformation and the anti-aliasing of a state to the render
// target for the lifetime of the scope.
class Direct2DDrawBackend::Scope
{
public:
	Scope (Direct2DDrawTarget* target, const State& state)
	: renderTarget (target ? target->beginDraw () : nullptr)
	{
		// With a non-finite clip nothing is pushed, and get gives null.
		if (!renderTarget || !isFinite (state.clipRect))
			return;
		// The clip is pushed under the identity transform, so the state's clip rectangle is in the
		// target's own coordinates and no transformation left over from an earlier call reaches
		// it.
		renderTarget->SetTransform (D2D1::Matrix3x2F::Identity ());
		renderTarget->PushAxisAlignedClip (toD2D (state.clipRect), D2D1_ANTIALIAS_MODE_ALIASED);
		clipped = true;
		// A transformation that cannot be inverted, such as a scale of 0, leaves the clip pushed
		// (the destructor pops it) but the scope unusable.
		if (!isInvertible (state.transform))
			return;
		renderTarget->SetTransform (toD2D (state.transform));
		renderTarget->SetAntialiasMode (antialiasModeOf (state));
		valid = true;
	}
	~Scope () noexcept
	{
		// Pops only a clip that this scope pushed, so pushes and pops stay paired even when the
		// state was rejected.
		if (clipped)
			renderTarget->PopAxisAlignedClip ();
	}
	Scope (const Scope&) = delete;
	Scope& operator= (const Scope&) = delete;

	/** The render target to draw on; null when the state cannot be drawn with. */
	ID2D1RenderTarget* get () const { return valid ? renderTarget : nullptr; }

private:
	ID2D1RenderTarget* renderTarget;
	bool clipped {false};
	bool valid {false};
};

Direct2DDrawBackend::Direct2DDrawBackend (std::shared_ptr<Direct2DDrawTarget> drawTarget)
: target (std::move (drawTarget))
{}

Direct2DDrawBackend::~Direct2DDrawBackend () noexcept = default;

void Direct2DDrawBackend::drawLine (const CPoint& start, const CPoint& end, const State& state)
{
	if (!isFinite (start) || !isFinite (end))
		return;
	const Scope scope (target.get (), state);
	if (auto* renderTarget = scope.get ())
	{
		if (auto brush = createBrush (renderTarget, state.frameColor, state.globalAlpha))
			renderTarget->DrawLine (toD2D (start), toD2D (end), brush.Get (),
			                        static_cast<float> (state.lineWidth));
	}
}

void Direct2DDrawBackend::drawRect (const CRect& rect, CDrawStyle style, const State& state)
{
	if (!isFinite (rect))
		return;
	const Scope scope (target.get (), state);
	auto* renderTarget = scope.get ();
	if (!renderTarget)
		return;
	const auto r = toD2D (rect);
	paint (
	    renderTarget, style, state,
	    [&] (ID2D1Brush* brush) { renderTarget->FillRectangle (r, brush); },
	    [&] (ID2D1Brush* brush, float width) { renderTarget->DrawRectangle (r, brush, width); });
}

void Direct2DDrawBackend::drawEllipse (const CRect& rect, CDrawStyle style, const State& state)
{
	// An ellipse with no area is skipped.
	if (!isFinite (rect) || !hasArea (rect))
		return;
	const Scope scope (target.get (), state);
	auto* renderTarget = scope.get ();
	if (!renderTarget)
		return;
	// The rectangle (0, 0, 20, 10) gives the centre (10, 5) and the radii 10 and 5.
	const auto ellipse =
	    D2D1::Ellipse (toD2D (rect.getCenter ()), static_cast<float> (rect.getWidth () / 2.),
	                   static_cast<float> (rect.getHeight () / 2.));
	paint (
	    renderTarget, style, state,
	    [&] (ID2D1Brush* brush) { renderTarget->FillEllipse (ellipse, brush); },
	    [&] (ID2D1Brush* brush, float width) {
		    renderTarget->DrawEllipse (ellipse, brush, width);
	    });
}

void Direct2DDrawBackend::clearRect (const CRect& rect, const State& state)
{
	if (!isFinite (rect))
		return;
	const Scope scope (target.get (), state);
	auto* renderTarget = scope.get ();
	if (!renderTarget)
		return;
	// Clear ignores the transformation but keeps to the clip.
	renderTarget->PushAxisAlignedClip (toD2D (rect), antialiasModeOf (state));
	// Clearing leaves fully transparent black pixels.
	renderTarget->Clear (D2D1::ColorF (0.f, 0.f, 0.f, 0.f));
	renderTarget->PopAxisAlignedClip ();
}

void Direct2DDrawBackend::drawGraphicsPath (const CGraphicsPath& path,
                                            CDrawContext::PathDrawMode mode,
                                            const CGraphicsTransform* pathTransform,
                                            const State& state)
{
	// A path transformation that cannot be inverted draws nothing.
	if (pathTransform && !isInvertible (*pathTransform))
		return;
	const Scope scope (target.get (), state);
	auto* renderTarget = scope.get ();
	if (!renderTarget)
		return;
	ComPtr<ID2D1PathGeometry> geometry;
	ComPtr<ID2D1GeometrySink> sink;
	if (FAILED (target->getResources ().getFactory ()->CreatePathGeometry (&geometry)) ||
	    FAILED (geometry->Open (&sink)))
		return;
	// Even-odd filling maps to Direct2D's alternate mode; the other modes use winding.
	sink->SetFillMode (mode == CDrawContext::kPathFilledEvenOdd ? D2D1_FILL_MODE_ALTERNATE
	                                                            : D2D1_FILL_MODE_WINDING);
	// The path's own transformation applies to its points; line widths stay in the caller's
	// coordinates.
	FigureWriter writer (sink.Get (), pathTransform);
	writeDrawableElements (path, writer);
	// A figure the path left open is ended before the sink is closed.
	writer.endOpenFigure ();
	if (FAILED (sink->Close ()))
		return;
	// A stroked mode only strokes; either filled mode only fills.
	paint (
	    renderTarget, mode == CDrawContext::kPathStroked ? kDrawStroked : kDrawFilled, state,
	    [&] (ID2D1Brush* brush) { renderTarget->FillGeometry (geometry.Get (), brush); },
	    [&] (ID2D1Brush* brush, float width) {
		    renderTarget->DrawGeometry (geometry.Get (), brush, width);
	    });
}

void Direct2DDrawBackend::drawString (UTF8StringPtr string, const CPoint& baselineStart,
                                      bool antialias, const State& state)
{
	if (!string || !state.font || !isFinite (baselineStart))
		return;
	const Scope scope (target.get (), state);
	auto* renderTarget = scope.get ();
	if (!renderTarget)
		return;
	const auto layout = createTextLayout (target->getResources (), string, *state.font);
	if (!layout)
		return;
	// The layout places its first baseline below its top; the caller gave the baseline.
	UINT32 lineCount = 0;
	// This first call, with no buffer, only asks for the number of lines. If it fails, lineCount
	// stays 0 and the empty vector below ends the call.
	layout->GetLineMetrics (nullptr, 0, &lineCount);
	std::vector<DWRITE_LINE_METRICS> lines (lineCount);
	if (lines.empty () || FAILED (layout->GetLineMetrics (lines.data (), lineCount, &lineCount)))
		return;
	const auto brush = createBrush (renderTarget, state.fontColor, state.globalAlpha);
	if (!brush)
		return;
	renderTarget->SetTextAntialiasMode (antialias ? D2D1_TEXT_ANTIALIAS_MODE_GRAYSCALE
	                                              : D2D1_TEXT_ANTIALIAS_MODE_ALIASED);
	// The layout is drawn from its top corner. With a first baseline 12 below the top and a
	// baseline given at y = 30, the layout's top is placed at y = 18.
	const auto origin = D2D1::Point2F (static_cast<float> (baselineStart.x),
	                                   static_cast<float> (baselineStart.y) - lines[0].baseline);
	renderTarget->DrawTextLayout (origin, layout.Get (), brush.Get ());
}

CCoord Direct2DDrawBackend::getStringWidth (UTF8StringPtr string, const CFontDesc& font)
{
	if (!string || !target)
		return 0.;
	const auto layout = createTextLayout (target->getResources (), string, font);
	DWRITE_TEXT_METRICS metrics {};
	if (!layout || FAILED (layout->GetMetrics (&metrics)))
		return 0.;
	// Trailing spaces are counted, so "a " measures wider than "a".
	return metrics.widthIncludingTrailingWhitespace;
}

DrawBackend::FontMetrics Direct2DDrawBackend::getFontMetrics (const CFontDesc& font)
{
	// Without a target, ascent and descent are both zero.
	if (!target)
		return {};
	const auto extents = target->getResources ().getFontExtents (font);
	return {extents.ascent, extents.descent};
}

} // namespace VSTGUI
