#include "views/ledmeterview.h"

#include "processor/meterscale.h"
#include "views/controlvalue.h"

#include "vstgui/lib/cdrawcontext.h"

namespace Zelvo {
namespace {

// Below this normalized value the meter shows silence.
constexpr float kSilentValue = 1e-6f;
// The thresholds of all segments but the last are spread evenly from −48 dB up to one step
// below 0 dB; the last segment lights above 0 dB.
constexpr double kLowestThresholdDb = -48.0;
// A level exactly on a threshold lights that segment.
constexpr double kThresholdToleranceDb = 1e-9;
// A segment is yellow when its upper edge (the next segment's threshold, measured up from
// −48 dB) lies more than 1e-9 dB above −12 dB; one ending exactly at −12 dB stays green.
constexpr double kYellowUpperEdge = -kLowestThresholdDb - 11.999999999;
static_assert (kYellowUpperEdge == 36.000000001000004);

enum class Band
{
	green,
	yellow,
	red
};

Band bandOf (int32_t segment, int32_t count)
{
	if (segment >= count - 1)
		return Band::red;
	const double step = -kLowestThresholdDb / (count - 1.0);
	return (segment + 1.0) * step > kYellowUpperEdge ? Band::yellow : Band::green;
}

// Segment 0 is the leftmost (horizontal) or the bottom one (vertical); the segments fill the
// view's extent exactly, with gaps between them and none at the ends.
VSTGUI::CRect segmentRect (const VSTGUI::CRect& view, int32_t segment, int32_t count, double gap,
                           bool horizontal)
{
	const double i = segment;
	if (horizontal)
	{
		const double width = ((view.right - view.left) - gap * (count - 1.0)) / count;
		const double x = (width + gap) * i + view.left;
		return VSTGUI::CRect (x, view.top, x + width, view.bottom);
	}
	const double height = ((view.bottom - view.top) - gap * (count - 1.0)) / count;
	const double y = (view.bottom - (i + 1.0) * height) - gap * i;
	return VSTGUI::CRect (view.left, y, view.right, y + height);
}

} // namespace

LEDMeterView::LEDMeterView (const VSTGUI::CRect& size) : CControl (size, nullptr, -1, nullptr)
{
	setWantsFocus (false);
}

int32_t LEDMeterView::litSegmentCount (float value, int32_t count)
{
	if (!(value > kSilentValue) || count < 1)
		return 0;
	const double levelDb = decibelsFromMeterValue (value);
	if (levelDb > 0.0)
		return count;
	if (count == 1)
		return 0;
	const double step = -kLowestThresholdDb / (count - 1.0);
	int32_t lit = 0;
	// The thresholds rise with i, so the first one missed ends the count.
	for (int32_t i = 0; i < count - 1; ++i)
	{
		if (!(levelDb >= (step * i + kLowestThresholdDb) - kThresholdToleranceDb))
			break;
		lit = i + 1;
	}
	return lit;
}

void LEDMeterView::draw (VSTGUI::CDrawContext* context)
{
	const int32_t lit = litSegmentCount (getValueNormalized (), numSegments);
	const VSTGUI::CRect view = getViewSize ();
	for (int32_t i = 0; i < numSegments; ++i)
	{
		const bool on = i < lit;
		switch (bandOf (i, numSegments))
		{
			case Band::green: context->setFillColor (on ? greenOnColor : greenOffColor); break;
			case Band::yellow: context->setFillColor (on ? yellowOnColor : yellowOffColor); break;
			case Band::red: context->setFillColor (on ? redOnColor : redOffColor); break;
		}
		context->drawRect (segmentRect (view, i, numSegments, segmentGap, horizontal),
		                   VSTGUI::kDrawFilled);
	}
	setDirty (false);
}

void LEDMeterView::setValueNormalized (float value)
{
	storeNormalizedValueIfChanged (*this, value);
}

} // namespace Zelvo
