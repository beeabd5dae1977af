#pragma once

#include "vstgui/lib/controls/ccontrol.h"

namespace Zelvo {

/** The value rule of our display controls: a value equal to the one held, or a NaN, changes
    nothing; any other is stored through CControl (which limits it to 0..1) and the control asks
    to be redrawn. Called from the controls' own setValueNormalized overrides. */
inline void storeNormalizedValueIfChanged (VSTGUI::CControl& control, float value)
{
	const float current = control.getValueNormalized ();
	if (!(value < current || value > current))
		return;
	control.CControl::setValueNormalized (value);
	control.invalid ();
}

} // namespace Zelvo
