#pragma once

#include "../../ccolor.h"
#include <algorithm>
#include <cstdint>

namespace VSTGUI {

/** The colour of a 32-bit pixel with premultiplied alpha, alpha in the top byte and then red,
    green and blue: cairo's ARGB32 and, read as a little-endian word, WIC's 32bppPBGRA. */
inline CColor colorFromPremultipliedARGB (uint32_t argb)
{
	const auto alpha = static_cast<uint8_t> (argb >> 24);
	if (alpha == 0)
		return CColor (0, 0, 0, 0);
	auto unpremultiply = [alpha] (uint32_t channel) {
		return static_cast<uint8_t> (std::min<uint32_t> (255, (channel * 255 + alpha / 2) / alpha));
	};
	return CColor (unpremultiply ((argb >> 16) & 0xff), unpremultiply ((argb >> 8) & 0xff),
	               unpremultiply (argb & 0xff), alpha);
}

} // namespace VSTGUI
