#pragma once

#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/controls/ccontrol.h"
#include <array>

namespace Zelvo {

/** A row of five dots, one for each reverb mode from the left, that shows the mode its
    normalized value selects: that dot bright in the frame colour over a faint halo, the others
    dim. It only displays: no mouse, no focus, and it never changes its own value. */
class ButtonSelectionFrame : public VSTGUI::CControl
{
public:
	/** Horizontal offsets of the five dot positions from the view's left edge, in pixels. */
	static constexpr std::array<double, 5> kDotOffsets {0., 119., 240., 361., 483.};

	explicit ButtonSelectionFrame (const VSTGUI::CRect& size);
	ButtonSelectionFrame (const ButtonSelectionFrame& other) = default;
	~ButtonSelectionFrame () noexcept override = default;

	VSTGUI::CView* newCopy () const override { return new ButtonSelectionFrame (*this); }
	void draw (VSTGUI::CDrawContext* context) override;
	void setValueNormalized (float value) override;

	/** Only red, green and blue are drawn: the halo and the selected dot have alphas of their own.
	 */
	VSTGUI::CColor frameColor {255, 0, 0, 255};
	/** The unselected dots, drawn as they are, alpha included. */
	VSTGUI::CColor dimColor {42, 10, 10, 255};
};

} // namespace Zelvo
