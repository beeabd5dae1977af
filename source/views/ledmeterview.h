#pragma once

#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/controls/ccontrol.h"

namespace Zelvo {

/** A level meter made of LED-like segments in a row (or, not horizontal, a column from the bottom
    up): green, then yellow from −12 dB, and red for the last segment, lit up to the control's
    current meter value. It holds no peak and draws every segment on every draw. */
class LEDMeterView : public VSTGUI::CControl
{
public:
	explicit LEDMeterView (const VSTGUI::CRect& size);
	LEDMeterView (const LEDMeterView& other) = default;
	~LEDMeterView () noexcept override = default;

	VSTGUI::CView* newCopy () const override { return new LEDMeterView (*this); }
	void draw (VSTGUI::CDrawContext* context) override;
	void setValueNormalized (float value) override;

	/** How many segments, counted from the first, a normalized meter value lights out of count.
	    Segment i < count − 1 lights from −48 + i × 48 / (count − 1) dB; the last one only above
	    0 dB. Nothing lights at or below 1e-6, for a NaN, or for a count below 1. */
	static int32_t litSegmentCount (float value, int32_t count);

	int32_t numSegments {9};
	double segmentGap {2.0};
	bool horizontal {true};
	VSTGUI::CColor greenOnColor {0, 255, 0, 255};
	VSTGUI::CColor greenOffColor {10, 42, 10, 255};
	VSTGUI::CColor yellowOnColor {255, 255, 0, 255};
	VSTGUI::CColor yellowOffColor {42, 42, 10, 255};
	VSTGUI::CColor redOnColor {255, 0, 0, 255};
	VSTGUI::CColor redOffColor {42, 10, 10, 255};
};

} // namespace Zelvo
