#pragma once

#include "../lib/ccolor.h"
#include "../lib/vstguifwd.h"
#include <string>

namespace VSTGUI {
namespace UIViewCreator {

/** Resolves a colour attribute: a colour name of the description, or colour text "#RRGGBB" or
    "#RRGGBBAA". False, with the colour untouched, for a null or unresolvable value. */
bool stringToColor (const std::string* value, CColor& color, const IUIDescription* desc);
/** The colour as "#RRGGBBAA" text. */
bool colorToString (const CColor& color, std::string& string, const IUIDescription* desc);

} // namespace UIViewCreator
} // namespace VSTGUI
