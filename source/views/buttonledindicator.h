#pragma once

#include "vstgui/lib/ccolor.h"
#include "vstgui/lib/cview.h"

namespace Zelvo {

/** A view that carries a button index and an active and an inactive colour, set by the
    description file. It draws nothing (not even a background) and takes no mouse input. */
class ButtonLEDIndicator : public VSTGUI::CView
{
public:
	explicit ButtonLEDIndicator (const VSTGUI::CRect& size);
	ButtonLEDIndicator (const ButtonLEDIndicator& other) = default;
	~ButtonLEDIndicator () noexcept override = default;

	VSTGUI::CView* newCopy () const override { return new ButtonLEDIndicator (*this); }
	void draw (VSTGUI::CDrawContext* context) override;

	int32_t buttonIndex {0};
	VSTGUI::CColor activeColor {255, 0, 0, 255};
	VSTGUI::CColor inactiveColor {58, 10, 10, 255};
};

} // namespace Zelvo
