#pragma once

#include "../../cfont.h"

using cairo_t = struct _cairo;

namespace VSTGUI {

/** The font faces that cairo draws text with. The module's font files (see modulefonts.h) go
    into a fontconfig configuration of the module's own, so that the host's fontconfig set-up,
    through which cairo finds the system's fonts, stays as it is. Bold and italic that the
    module's files lack are made from its regular font: emboldened, slanted. */
namespace CairoFonts {

/** Makes the font the context's font face and size. */
void select (cairo_t* cr, const CFontDesc& font);
/** Lets the module's fonts go (VSTGUI::exit); drawing text loads them again. */
void release ();

} // namespace CairoFonts
} // namespace VSTGUI
