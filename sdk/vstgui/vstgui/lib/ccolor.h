#pragma once

#include <cstdint>
#include <string>

namespace VSTGUI {

/** A colour of four bytes: red, green, blue and alpha (255 is opaque). */
struct CColor
{
	constexpr CColor () = default;
	constexpr CColor (uint8_t inRed, uint8_t inGreen, uint8_t inBlue, uint8_t inAlpha = 255)
	: red (inRed)
	, green (inGreen)
	, blue (inBlue)
	, alpha (inAlpha)
	{}

	constexpr bool operator== (const CColor& other) const
	{
		return red == other.red && green == other.green && blue == other.blue &&
		       alpha == other.alpha;
	}
	constexpr bool operator!= (const CColor& other) const { return !(*this == other); }

	/** Reads "#RRGGBB" (opaque) or "#RRGGBBAA" hexadecimal text, either case; on any other
	    text returns false and leaves the colour unchanged. */
	bool fromString (const char* str);
	/** The colour as "#RRGGBBAA" in upper-case hexadecimal. */
	std::string toString () const;
	/** Whether the text has one of the forms that fromString reads. */
	static bool isColorRepresentation (const char* str);

	constexpr double normRed () const { return red / 255.; }
	constexpr double normGreen () const { return green / 255.; }
	constexpr double normBlue () const { return blue / 255.; }
	constexpr double normAlpha () const { return alpha / 255.; }

	uint8_t red {255};
	uint8_t green {255};
	uint8_t blue {255};
	uint8_t alpha {255};
};

inline constexpr CColor kTransparentCColor {255, 255, 255, 0};
inline constexpr CColor kBlackCColor {0, 0, 0, 255};
inline constexpr CColor kWhiteCColor {255, 255, 255, 255};
inline constexpr CColor kGreyCColor {127, 127, 127, 255};
inline constexpr CColor kRedCColor {255, 0, 0, 255};
inline constexpr CColor kGreenCColor {0, 255, 0, 255};
inline constexpr CColor kBlueCColor {0, 0, 255, 255};
inline constexpr CColor kYellowCColor {255, 255, 0, 255};

} // namespace VSTGUI
