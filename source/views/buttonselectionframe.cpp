#include "views/buttonselectionframe.h"

#include "views/controlvalue.h"

#include "vstgui/lib/cdrawcontext.h"
#include "vstgui/lib/cgraphicspath.h"

namespace Zelvo {
namespace {

constexpr int32_t kHighestDot =
    static_cast<int32_t> (ButtonSelectionFrame::kDotOffsets.size ()) - 1;

// Where the dots sit: their centre line lies 35 pixels below the view's top edge, and each
// circle is given by its bounding box relative to the dot position x and the centre line c.
constexpr double kCentreLineBelowTop = 35.;

struct CircleBox
{
	double leftOfX;
	double rightOfX;
	double halfHeight;
};
// Diameter 28 and 16, both centred 55 pixels right of x.
constexpr CircleBox kHaloBox {41., 69., 14.};
constexpr CircleBox kDotBox {47., 63., 8.};

constexpr uint8_t kHaloAlpha = 45;
constexpr uint8_t kSelectedDotAlpha = 200;

// The reverb mode's mapping from a normalized value, in single precision: value × 4 + 0.5
// truncated, limited to the five dots; a NaN selects the first.
int32_t selectedDot (float value)
{
	const float position = value * static_cast<float> (kHighestDot) + 0.5f;
	if (!(position >= 0.f))
		return 0;
	if (position >= static_cast<float> (kHighestDot + 1))
		return kHighestDot;
	return static_cast<int32_t> (position);
}

VSTGUI::CRect boxAt (const CircleBox& box, double x, double centreLine)
{
	return VSTGUI::CRect (x + box.leftOfX, centreLine - box.halfHeight, x + box.rightOfX,
	                      centreLine + box.halfHeight);
}

// Each ellipse gets a path of its own; without a path the ellipse is skipped, colour and all.
void fillEllipse (VSTGUI::CDrawContext& context, const VSTGUI::CRect& rect,
                  const VSTGUI::CColor& color)
{
	VSTGUI::CGraphicsPath* path = context.createGraphicsPath ();
	if (!path)
		return;
	path->addEllipse (rect);
	context.setFillColor (color);
	context.drawGraphicsPath (path, VSTGUI::CDrawContext::kPathFilled, nullptr);
	path->forget ();
}

VSTGUI::CColor withAlpha (const VSTGUI::CColor& color, uint8_t alpha)
{
	return VSTGUI::CColor (color.red, color.green, color.blue, alpha);
}

} // namespace

ButtonSelectionFrame::ButtonSelectionFrame (const VSTGUI::CRect& size)
: CControl (size, nullptr, -1, nullptr)
{
	setMouseEnabled (false);
	setWantsFocus (false);
}

void ButtonSelectionFrame::draw (VSTGUI::CDrawContext* context)
{
	const VSTGUI::CRect view = getViewSize ();
	const int32_t selected = selectedDot (getValueNormalized ());
	context->setDrawMode (VSTGUI::kAntiAliasing);
	const double centreLine = view.top + kCentreLineBelowTop;
	for (int32_t i = 0; i <= kHighestDot; ++i)
	{
		const double x = view.left + kDotOffsets[static_cast<size_t> (i)];
		const bool isSelected = i == selected;
		if (isSelected)
			fillEllipse (*context, boxAt (kHaloBox, x, centreLine),
			             withAlpha (frameColor, kHaloAlpha));
		fillEllipse (*context, boxAt (kDotBox, x, centreLine),
		             isSelected ? withAlpha (frameColor, kSelectedDotAlpha) : dimColor);
	}
	setDirty (false);
}

void ButtonSelectionFrame::setValueNormalized (float value)
{
	storeNormalizedValueIfChanged (*this, value);
}

} // namespace Zelvo
