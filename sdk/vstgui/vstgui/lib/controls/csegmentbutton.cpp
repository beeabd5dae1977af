/*
 * Implements a button split into equal segments laid out in a row or a column. The selected
 * segment is not stored; it is derived from the control's normalized value. setSelectedSegment
 * maps an index to a value and getSelectedSegment rounds the value back to the nearest index. draw
 * and the mouse handler both go through these two and through getSegmentRect, which divides the
 * view's rectangle evenly. The segment list, orientation, font, colours and frame width sit in a
 * private Impl that the copy constructor copies, and each setter invalidates the view.
 */
#include "csegmentbutton.h"
#include "../cdrawcontext.h"

namespace VSTGUI {

struct CSegmentButton::Impl
{
	Segments segments;
	Style style {Style::kHorizontal};
	SharedPointer<CFontDesc> font {kNormalFont};
	CColor textColor {kBlackCColor};
	CColor textColorHighlighted {kWhiteCColor};
	CColor frameColor {kBlackCColor};
	CColor selectionColor {kGreyCColor};
	CCoord frameWidth {1.};
};

CSegmentButton::CSegmentButton (const CRect& size, IControlListener* listener, int32_t tag)
: CControl (size, listener, tag)
, segmentImpl (std::make_unique<Impl> ())
{}

CSegmentButton::CSegmentButton (const CSegmentButton& other)
: CControl (other)
, segmentImpl (std::make_unique<Impl> (*other.segmentImpl))
{}

CSegmentButton::~CSegmentButton () noexcept = default;

void CSegmentButton::addSegment (Segment segment, uint32_t index)
{
	auto& segments = segmentImpl->segments;
	// An index at or past the end, kPushBack included, appends the segment. Otherwise the segment
	// goes before the one at that index, so index 1 in [A, B] gives [A, new, B].
	const auto position = index >= segments.size () ? segments.end () : segments.begin () + index;
	segments.insert (position, std::move (segment));
	invalid ();
}

void CSegmentButton::removeSegment (uint32_t index)
{
	auto& segments = segmentImpl->segments;
	// Out-of-range indices are ignored, but the view is invalidated either way.
	if (index < segments.size ())
		segments.erase (segments.begin () + index);
	invalid ();
}

void CSegmentButton::removeAllSegments ()
{
	segmentImpl->segments.clear ();
	invalid ();
}

const CSegmentButton::Segments& CSegmentButton::getSegments () const
{
	return segmentImpl->segments;
}

void CSegmentButton::setSelectedSegment (uint32_t index)
{
	const auto count = static_cast<uint32_t> (segmentImpl->segments.size ());
	if (index >= count)
		return;
	// With 3 segments, index 2 maps to 2 / 2 = 1.0 and index 1 maps to 0.5. A single segment maps
	// to 0, which avoids dividing by zero.
	setValueNormalized (count > 1 ? static_cast<float> (index) / static_cast<float> (count - 1)
	                              : 0.f);
	invalid ();
}

uint32_t CSegmentButton::getSelectedSegment () const
{
	const auto count = static_cast<uint32_t> (segmentImpl->segments.size ());
	// With zero or one segment, only index 0 can be reported.
	if (count < 2)
		return 0;
	// Adding 0.5 before truncating rounds to the nearest segment: with 3 segments, a value of 0.7
	// gives 0.7 * 2 + 0.5 = 1.9, which is segment 1. The check below clamps any result that would
	// land past the last index.
	const float position = getValueNormalized () * static_cast<float> (count - 1) + 0.5f;
	const auto index = static_cast<uint32_t> (position);
	return index < count ? index : count - 1;
}

CRect CSegmentButton::getSegmentRect (uint32_t index) const
{
	const CRect& size = getViewSize ();
	const auto count = static_cast<double> (segmentImpl->segments.size ());
	if (count == 0)
		return {};
	const double i = index;
	if (segmentImpl->style == Style::kHorizontal)
	{
		// The width is split evenly: a view 300 wide with 3 segments gives segment 1 the span from
		// 100 to 200.
		const double width = size.getWidth () / count;
		return CRect (size.left + width * i, size.top, size.left + width * (i + 1.), size.bottom);
	}
	const double height = size.getHeight () / count;
	return CRect (size.left, size.top + height * i, size.right, size.top + height * (i + 1.));
}

uint32_t CSegmentButton::getSegmentIndexAt (const CPoint& where) const
{
	const auto count = static_cast<uint32_t> (segmentImpl->segments.size ());
	for (uint32_t i = 0; i < count; ++i)
	{
		if (getSegmentRect (i).pointInside (where))
			return i;
	}
	// kPushBack doubles as the result for a point that lies outside every segment's rectangle.
	return kPushBack;
}

void CSegmentButton::setStyle (Style newStyle)
{
	segmentImpl->style = newStyle;
	invalid ();
}

CSegmentButton::Style CSegmentButton::getStyle () const
{
	return segmentImpl->style;
}

void CSegmentButton::setFont (CFontRef newFont)
{
	if (newFont)
		segmentImpl->font = newFont;
	invalid ();
}

CFontRef CSegmentButton::getFont () const
{
	return segmentImpl->font;
}

void CSegmentButton::setTextColor (CColor color)
{
	segmentImpl->textColor = color;
	invalid ();
}

CColor CSegmentButton::getTextColor () const
{
	return segmentImpl->textColor;
}

void CSegmentButton::setTextColorHighlighted (CColor color)
{
	segmentImpl->textColorHighlighted = color;
	invalid ();
}

CColor CSegmentButton::getTextColorHighlighted () const
{
	return segmentImpl->textColorHighlighted;
}

void CSegmentButton::setFrameColor (CColor color)
{
	segmentImpl->frameColor = color;
	invalid ();
}

CColor CSegmentButton::getFrameColor () const
{
	return segmentImpl->frameColor;
}

void CSegmentButton::setFrameWidth (CCoord width)
{
	segmentImpl->frameWidth = width;
	invalid ();
}

CCoord CSegmentButton::getFrameWidth () const
{
	return segmentImpl->frameWidth;
}

void CSegmentButton::setSelectionColor (CColor color)
{
	segmentImpl->selectionColor = color;
	invalid ();
}

CColor CSegmentButton::getSelectionColor () const
{
	return segmentImpl->selectionColor;
}

void CSegmentButton::draw (CDrawContext* context)
{
	const auto& look = *segmentImpl;
	const auto count = static_cast<uint32_t> (look.segments.size ());
	const uint32_t selected = getSelectedSegment ();
	context->setDrawMode (kAntiAliasing);
	context->setFont (look.font);
	context->setLineWidth (look.frameWidth);
	for (uint32_t i = 0; i < count; ++i)
	{
		const CRect rect = getSegmentRect (i);
		// Only the selected segment gets a fill; this method leaves the others unfilled.
		if (i == selected)
		{
			context->setFillColor (look.selectionColor);
			context->drawRect (rect, kDrawFilled);
		}
		if (look.frameWidth > 0.)
		{
			CRect frame = rect;
			// Insetting by half the frame width keeps the whole stroke inside the segment's own
			// rectangle, so the frames of neighbouring segments touch but do not overlap.
			frame.inset (look.frameWidth / 2., look.frameWidth / 2.);
			context->setFrameColor (look.frameColor);
			context->drawRect (frame, kDrawStroked);
		}
		context->setFontColor (i == selected ? look.textColorHighlighted : look.textColor);
		context->drawString (look.segments[i].name.data (), rect);
	}
	setDirty (false);
}

void CSegmentButton::onMouseDownEvent (MouseDownEvent& event)
{
	if (!event.buttonState.isLeft ())
		return;
	const uint32_t index = getSegmentIndexAt (event.mousePosition);
	// Clicks outside every segment are left unconsumed, so other views can still receive them.
	if (index == kPushBack)
		return;
	event.consumed = true;
	// A click on the segment that is already selected is consumed, but it starts no edit and sends
	// no valueChanged.
	if (index == getSelectedSegment ())
		return;
	// setSelectedSegment must run between beginEdit and endEdit so that the value change falls
	// inside the gesture that listeners see.
	beginEdit ();
	setSelectedSegment (index);
	valueChanged ();
	endEdit ();
}

} // namespace VSTGUI
