/*
 * An indicator view that ignores the mouse; drawing paints nothing and only clears its dirty flag.
 */
#include "views/buttonledindicator.h"

namespace Zelvo {

ButtonLEDIndicator::ButtonLEDIndicator (const VSTGUI::CRect& size) : CView (size)
{
	setMouseEnabled (false);
}

void ButtonLEDIndicator::draw (VSTGUI::CDrawContext*)
{
	setDirty (false);
}

} // namespace Zelvo
