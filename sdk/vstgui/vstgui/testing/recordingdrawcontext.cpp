/*
 * Records the drawing calls of views for tests. Each overridden setter and draw call stores a
 * DrawCall snapshot of the current state through record, then goes through CDrawContext.
 * CDrawContext's NullDrawBackend discards all drawing and answers text metrics with fixed
 * formulas. Paths handed out are CountedGraphicsPath objects that share one counter with the
 * context, so tests can detect paths left alive. The query methods filter the recorded vector by
 * kind, or by whether a call draws.
 */
#include "recordingdrawcontext.h"

namespace VSTGUI {
namespace Testing {
namespace {

// The context can run without any platform, since this backend only answers text measurement.
class NullDrawBackend : public DrawBackend
{
public:
	void drawLine (const CPoint&, const CPoint&, const State&) override {}
	void drawRect (const CRect&, CDrawStyle, const State&) override {}
	void drawEllipse (const CRect&, CDrawStyle, const State&) override {}
	void clearRect (const CRect&, const State&) override {}
	void drawGraphicsPath (const CGraphicsPath&, CDrawContext::PathDrawMode,
	                       const CGraphicsTransform*, const State&) override
	{}
	void drawString (UTF8StringPtr, const CPoint&, bool, const State&) override {}
	// Text metrics of a fixed-pitch font: each byte is half the font size wide.
	CCoord getStringWidth (UTF8StringPtr string, const CFontDesc& font) override
	{
		// Length counts bytes, so a 12-point "abc" is 3 * 12 / 2 = 18 wide, and a multibyte UTF-8
		// character counts several times.
		return static_cast<CCoord> (std::char_traits<char>::length (string)) * font.getSize () / 2.;
	}
	FontMetrics getFontMetrics (const CFontDesc& font) override
	{
		// The two metrics are 0.8 and 0.2 of the size and sum to it: 8 and 2 for a size of 10.
		return {font.getSize () * 0.8, font.getSize () * 0.2};
	}
};

// A path that keeps count of the paths alive.
class CountedGraphicsPath : public CGraphicsPath
{
public:
	// The shared counter goes up on construction and down on destruction, so it equals the number
	// of paths currently alive.
	explicit CountedGraphicsPath (std::shared_ptr<int32_t> liveCounter)
	: counter (std::move (liveCounter))
	{
		++*counter;
	}
	~CountedGraphicsPath () noexcept override { --*counter; }

private:
	// Shared ownership keeps the counter valid even when a path outlives the context that created
	// it.
	std::shared_ptr<int32_t> counter;
};

} // namespace

// Setter kinds and CreateGraphicsPath fall to default and count as not drawing.
bool DrawCall::isDrawing () const
{
	switch (kind)
	{
		case Kind::DrawRect:
		case Kind::DrawEllipse:
		case Kind::DrawLine:
		case Kind::DrawGraphicsPath:
		case Kind::DrawString:
		case Kind::ClearRect: return true;
		default: return false;
	}
}

bool DrawCall::isSingleEllipsePath () const
{
	// pathElements is filled only when drawGraphicsPath got a non-null path, so a null path never
	// matches.
	return kind == Kind::DrawGraphicsPath && pathElements.size () == 1 &&
	       pathElements.front ().type == CGraphicsPath::Element::Type::kEllipse;
}

CColor DrawCall::paintColor () const
{
	// Any path mode except stroked counts as filled. For other shapes, any style except
	// kDrawStroked counts as filled, so a filled-and-stroked shape reports its fill colour.
	const bool filled = (kind == Kind::DrawGraphicsPath) ? pathMode != CDrawContext::kPathStroked
	                                                     : drawStyle != kDrawStroked;
	return filled ? fillColor : frameColor;
}

// livePaths starts at zero and exists before any path can be handed out.
RecordingDrawContext::RecordingDrawContext (const CRect& surface)
: CDrawContext (std::make_unique<NullDrawBackend> (), surface)
, livePaths (std::make_shared<int32_t> (0))
{}

RecordingDrawContext::~RecordingDrawContext () noexcept = default;

// Returns copies, so later calls on the context do not change the result.
std::vector<DrawCall> RecordingDrawContext::getDrawCalls () const
{
	std::vector<DrawCall> result;
	for (const auto& call : calls)
	{
		if (call.isDrawing ())
			result.push_back (call);
	}
	return result;
}

std::vector<DrawCall> RecordingDrawContext::getCallsOfKind (DrawCall::Kind kind) const
{
	std::vector<DrawCall> result;
	for (const auto& call : calls)
	{
		if (call.kind == kind)
			result.push_back (call);
	}
	return result;
}

// Every call carries the full state at that moment, so a drawing call shows the colours, width,
// mode and transform in effect.
DrawCall& RecordingDrawContext::record (DrawCall::Kind kind)
{
	DrawCall call {kind};
	const auto& state = getState ();
	call.fillColor = state.fillColor;
	call.frameColor = state.frameColor;
	call.fontColor = state.fontColor;
	call.lineWidth = state.lineWidth;
	call.drawMode = state.drawMode;
	call.transform = state.transform;
	// The returned reference points into calls and stays valid only until the next push_back,
	// which may reallocate, so callers fill it in at once.
	calls.push_back (std::move (call));
	return calls.back ();
}

void RecordingDrawContext::setFillColor (const CColor& color)
{
	// Setters forward first and record second, so the snapshot shows the value just set.
	CDrawContext::setFillColor (color);
	record (DrawCall::Kind::SetFillColor);
}

void RecordingDrawContext::setFrameColor (const CColor& color)
{
	CDrawContext::setFrameColor (color);
	record (DrawCall::Kind::SetFrameColor);
}

void RecordingDrawContext::setFontColor (const CColor& color)
{
	CDrawContext::setFontColor (color);
	record (DrawCall::Kind::SetFontColor);
}

void RecordingDrawContext::setLineWidth (CCoord width)
{
	CDrawContext::setLineWidth (width);
	record (DrawCall::Kind::SetLineWidth);
}

void RecordingDrawContext::setDrawMode (CDrawMode mode)
{
	CDrawContext::setDrawMode (mode);
	record (DrawCall::Kind::SetDrawMode);
}

void RecordingDrawContext::setFont (const CFontRef font, const CCoord& size, const int32_t& style)
{
	// Only the kind is recorded, because DrawCall holds no font.
	CDrawContext::setFont (font, size, style);
	record (DrawCall::Kind::SetFont);
}

void RecordingDrawContext::drawString (UTF8StringPtr string, const CRect& rect,
                                       const CHoriTxtAlign hAlign, bool antialias)
{
	// Drawing calls record first and forward second, so anything the base class calls back on this
	// context appears after this entry.
	auto& call = record (DrawCall::Kind::DrawString);
	call.rect = rect;
	// A null string is stored as empty text, while the base call still receives the original
	// pointer.
	call.text = string ? string : "";
	CDrawContext::drawString (string, rect, hAlign, antialias);
}

void RecordingDrawContext::drawString (UTF8StringPtr string, const CPoint& point, bool antialias)
{
	auto& call = record (DrawCall::Kind::DrawString);
	// A point is stored as an empty rectangle whose left/top hold it.
	call.rect = CRect (point, CPoint ());
	call.text = string ? string : "";
	CDrawContext::drawString (string, point, antialias);
}

void RecordingDrawContext::drawLine (const CPoint& start, const CPoint& end)
{
	// The line is not normalised: a line from (10,5) to (2,8) gives left 10, top 5, right 2,
	// bottom 8.
	record (DrawCall::Kind::DrawLine).rect = CRect (start.x, start.y, end.x, end.y);
	CDrawContext::drawLine (start, end);
}

void RecordingDrawContext::drawRect (const CRect& rect, const CDrawStyle drawStyle)
{
	auto& call = record (DrawCall::Kind::DrawRect);
	call.rect = rect;
	call.drawStyle = drawStyle;
	CDrawContext::drawRect (rect, drawStyle);
}

void RecordingDrawContext::drawEllipse (const CRect& rect, const CDrawStyle drawStyle)
{
	auto& call = record (DrawCall::Kind::DrawEllipse);
	call.rect = rect;
	call.drawStyle = drawStyle;
	CDrawContext::drawEllipse (rect, drawStyle);
}

void RecordingDrawContext::clearRect (const CRect& rect)
{
	record (DrawCall::Kind::ClearRect).rect = rect;
	CDrawContext::clearRect (rect);
}

CGraphicsPath* RecordingDrawContext::createGraphicsPath ()
{
	// With creation switched off, no path is made and the counter is untouched, but the call is
	// still recorded with created false.
	CGraphicsPath* path = createsPaths ? new CountedGraphicsPath (livePaths) : nullptr;
	record (DrawCall::Kind::CreateGraphicsPath).created = path != nullptr;
	return path;
}

void RecordingDrawContext::drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode,
                                             CGraphicsTransform* transformation)
{
	auto& call = record (DrawCall::Kind::DrawGraphicsPath);
	call.pathMode = mode;
	// Only the presence of a transformation is kept, not its value.
	call.hasPathTransform = transformation != nullptr;
	// A null path records no elements and leaves rect at its default.
	if (path)
	{
		call.pathElements = path->getElements ();
		call.rect = path->getBoundingBox ();
	}
	CDrawContext::drawGraphicsPath (path, mode, transformation);
}

} // namespace Testing
} // namespace VSTGUI
