/*
 * Carries out DrawBackend's drawing calls on a cairo context. Each draw method first skips input
 * it cannot draw. It then opens a Scope, which saves the cairo state and applies the State's clip,
 * transformation, anti-aliasing and line width, and builds a cairo path. fillAndStroke fills
 * and/or strokes that path with the State's colours, scaled by globalAlpha, and then clears it.
 * The Scope's destructor restores the saved state. Text picks its face and size through
 * CairoFonts::select, and measuring text saves and restores the state itself without a Scope, so
 * no clip or transformation applies to it.
 */
#include "cairodrawbackend.h"
#include "../common/drawablepath.h"
#include "cairofonts.h"
#include <cairo.h>
#include <cmath>
#include <numbers>

namespace VSTGUI {
namespace {

// cairo_matrix_init takes xx, yx, xy, yy, x0, y0, so m21 goes in as yx and m12 as xy: a point maps
// to (m11·x + m12·y + dx, m21·x + m22·y + dy).
cairo_matrix_t toCairo (const CGraphicsTransform& t)
{
	cairo_matrix_t m;
	cairo_matrix_init (&m, t.m11, t.m21, t.m12, t.m22, t.dx, t.dy);
	return m;
}

// Channels go in as 0..1; alpha is the colour's own alpha times globalAlpha, so alpha 0.5 at
// globalAlpha 0.5 draws at 0.25.
void setSourceColor (cairo_t* cr, const CColor& color, float globalAlpha)
{
	cairo_set_source_rgba (cr, color.normRed (), color.normGreen (), color.normBlue (),
	                       color.normAlpha () * static_cast<double> (globalAlpha));
}

// Adds an ellipse filling the rectangle as a closed sub-path, in the current user space.
void appendEllipse (cairo_t* cr, const CRect& rect)
{
	cairo_matrix_t saved;
	cairo_get_matrix (cr, &saved);
	const CPoint centre = rect.getCenter ();
	// Starting a new sub-path keeps the arc from being joined by a line to any current point.
	cairo_new_sub_path (cr);
	cairo_translate (cr, centre.x, centre.y);
	// A unit circle under this scale becomes the ellipse: for a 40×20 rectangle the radius 1
	// becomes radii 20 and 10 about the centre.
	cairo_scale (cr, rect.getWidth () / 2., rect.getHeight () / 2.);
	cairo_arc (cr, 0., 0., 1., 0., 2. * std::numbers::pi);
	cairo_close_path (cr);
	// The path keeps its shape after the matrix is put back, because cairo stores path points in
	// device space, and a later stroke is not stretched by the ellipse's scale.
	cairo_set_matrix (cr, &saved);
}

// Adds a path's elements to the cairo context's current path.
struct CairoPathWriter
{
	// The context whose current path the elements are added to; the writer does not own it.
	cairo_t* cr;

	void addEllipse (const CRect& rect) { appendEllipse (cr, rect); }
	void addRect (const CRect& r)
	{
		cairo_rectangle (cr, r.left, r.top, r.getWidth (), r.getHeight ());
	}
	void moveTo (const CPoint& p) { cairo_move_to (cr, p.x, p.y); }
	void lineTo (const CPoint& p) { cairo_line_to (cr, p.x, p.y); }
	void curveTo (const CPoint& c1, const CPoint& c2, const CPoint& end)
	{
		cairo_curve_to (cr, c1.x, c1.y, c2.x, c2.y, end.x, end.y);
	}
	void close () { cairo_close_path (cr); }
};

} // namespace

// Applies the clip rectangle, the transformation and the anti-aliasing of a state for the
// lifetime of the scope; everything else of the cairo state is restored afterwards.
class CairoDrawBackend::Scope
{
public:
	Scope (cairo_t* context, const State& state) : cr (context)
	{
		// Paired with the restore in the destructor, so clip, matrix, operator, fill rule and
		// source set by one draw call don't carry over to the next.
		cairo_save (cr);
		// Identity first, so the clip rectangle is taken in the context's base coordinates and not
		// under whatever matrix it had.
		cairo_identity_matrix (cr);
		const CRect& clip = state.clipRect;
		cairo_rectangle (cr, clip.left, clip.top, clip.getWidth (), clip.getHeight ());
		cairo_clip (cr);
		// A non-invertible transformation, such as one scaling to zero, would put cairo into an
		// error state; valid stays false and callers draw nothing.
		valid = isInvertible (state.transform);
		if (valid)
		{
			const auto matrix = toCairo (state.transform);
			cairo_set_matrix (cr, &matrix);
		}
		cairo_set_antialias (cr, state.drawMode.antiAliasing () ? CAIRO_ANTIALIAS_GOOD
		                                                        : CAIRO_ANTIALIAS_NONE);
		// cairo reads the line width in the user space in effect when stroking, so it scales with
		// the State's transformation.
		cairo_set_line_width (cr, state.lineWidth);
	}
	~Scope () noexcept { cairo_restore (cr); }
	Scope (const Scope&) = delete;
	Scope& operator= (const Scope&) = delete;

	/** False when the state's transformation cannot be drawn with. */
	bool isValid () const { return valid; }

private:
	cairo_t* cr;
	bool valid {false};
};

// The added reference lets the caller drop its own right away; the destructor releases this one.
CairoDrawBackend::CairoDrawBackend (cairo_t* context) : cr (cairo_reference (context))
{}

CairoDrawBackend::~CairoDrawBackend () noexcept
{
	cairo_destroy (cr);
}

void CairoDrawBackend::fillAndStroke (CDrawStyle style, const State& state)
{
	// For filled-and-stroked, fill_preserve keeps the path for the stroke that follows; a plain
	// fill consumes it.
	if (style == kDrawFilled || style == kDrawFilledAndStroked)
	{
		setSourceColor (cr, state.fillColor, state.globalAlpha);
		if (style == kDrawFilledAndStroked)
			cairo_fill_preserve (cr);
		else
			cairo_fill (cr);
	}
	if (style == kDrawStroked || style == kDrawFilledAndStroked)
	{
		setSourceColor (cr, state.frameColor, state.globalAlpha);
		cairo_stroke (cr);
	}
	// Run for every style, so even a style that neither fills nor strokes leaves no path for the
	// next call.
	cairo_new_path (cr);
}

void CairoDrawBackend::drawLine (const CPoint& start, const CPoint& end, const State& state)
{
	// Checked before the Scope is made, so a skipped line leaves the cairo state untouched.
	if (!isFinite (start) || !isFinite (end))
		return;
	Scope scope (cr, state);
	if (!scope.isValid ())
		return;
	cairo_move_to (cr, start.x, start.y);
	cairo_line_to (cr, end.x, end.y);
	fillAndStroke (kDrawStroked, state);
}

void CairoDrawBackend::drawRect (const CRect& rect, CDrawStyle style, const State& state)
{
	if (!isFinite (rect))
		return;
	Scope scope (cr, state);
	if (!scope.isValid ())
		return;
	cairo_rectangle (cr, rect.left, rect.top, rect.getWidth (), rect.getHeight ());
	fillAndStroke (style, state);
}

void CairoDrawBackend::drawEllipse (const CRect& rect, CDrawStyle style, const State& state)
{
	// Zero width or height is rejected too: appendEllipse scales by half the size, and a zero
	// scale gives a non-invertible matrix.
	if (!isFinite (rect) || !hasArea (rect))
		return;
	Scope scope (cr, state);
	if (!scope.isValid ())
		return;
	appendEllipse (cr, rect);
	fillAndStroke (style, state);
}

void CairoDrawBackend::clearRect (const CRect& rect, const State& state)
{
	if (!isFinite (rect))
		return;
	Scope scope (cr, state);
	if (!scope.isValid ())
		return;
	// CLEAR makes the covered pixels fully transparent instead of painting a colour; the Scope's
	// restore puts the operator back.
	cairo_set_operator (cr, CAIRO_OPERATOR_CLEAR);
	cairo_rectangle (cr, rect.left, rect.top, rect.getWidth (), rect.getHeight ());
	cairo_fill (cr);
}

void CairoDrawBackend::drawGraphicsPath (const CGraphicsPath& path, CDrawContext::PathDrawMode mode,
                                         const CGraphicsTransform* pathTransform,
                                         const State& state)
{
	// Checked up front because cairo_transform with a non-invertible matrix would put the context
	// into an error state.
	if (pathTransform && !isInvertible (*pathTransform))
		return;
	Scope scope (cr, state);
	if (!scope.isValid ())
		return;
	// The State's matrix is kept so it can be set again after the path is built under the extra
	// pathTransform.
	cairo_matrix_t userSpace;
	cairo_get_matrix (cr, &userSpace);
	if (pathTransform)
	{
		const auto matrix = toCairo (*pathTransform);
		cairo_transform (cr, &matrix);
	}
	CairoPathWriter writer {cr};
	writeDrawableElements (path, writer);
	// Line widths are in the caller's coordinates, not the path's.
	cairo_set_matrix (cr, &userSpace);
	// Only kPathFilledEvenOdd fills even-odd; the other modes use winding.
	cairo_set_fill_rule (cr, mode == CDrawContext::kPathFilledEvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
	                                                                  : CAIRO_FILL_RULE_WINDING);
	// kPathStroked only strokes; both fill modes only fill and differ just in the fill rule.
	fillAndStroke (mode == CDrawContext::kPathStroked ? kDrawStroked : kDrawFilled, state);
}

void CairoDrawBackend::drawString (UTF8StringPtr string, const CPoint& baselineStart,
                                   bool antialias, const State& state)
{
	// A null string, no font or a non-finite start draws nothing.
	if (!string || !state.font || !isFinite (baselineStart))
		return;
	Scope scope (cr, state);
	if (!scope.isValid ())
		return;
	CairoFonts::select (cr, *state.font);
	// cairo_set_font_options copies the options into the context, so they can be destroyed right
	// after.
	cairo_font_options_t* options = cairo_font_options_create ();
	// The antialias argument decides grey-scale glyph smoothing here, apart from the State's draw
	// mode used for shapes.
	cairo_font_options_set_antialias (options,
	                                  antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
	cairo_set_font_options (cr, options);
	cairo_font_options_destroy (options);
	setSourceColor (cr, state.fontColor, state.globalAlpha);
	cairo_move_to (cr, baselineStart.x, baselineStart.y);
	// cairo_show_text moves the current point past the text; new_path drops it so no stray point
	// stays.
	cairo_show_text (cr, string);
	cairo_new_path (cr);
}

CCoord CairoDrawBackend::getStringWidth (UTF8StringPtr string, const CFontDesc& font)
{
	if (!string)
		return 0.;
	// No Scope: measuring ignores clip and transformation, and the restore undoes the font
	// selection.
	cairo_save (cr);
	CairoFonts::select (cr, font);
	cairo_text_extents_t extents;
	cairo_text_extents (cr, string, &extents);
	cairo_restore (cr);
	// x_advance is how far the pen moves after the text, so trailing spaces count toward the
	// width.
	return extents.x_advance;
}

DrawBackend::FontMetrics CairoDrawBackend::getFontMetrics (const CFontDesc& font)
{
	cairo_save (cr);
	CairoFonts::select (cr, font);
	cairo_font_extents_t extents;
	cairo_font_extents (cr, &extents);
	cairo_restore (cr);
	// Only ascent and descent are passed on from cairo's font extents.
	return {extents.ascent, extents.descent};
}

} // namespace VSTGUI
