/*
 * Parses and formats colour text in "#RRGGBB" or "#RRGGBBAA" hexadecimal form. parseHexColor does
 * the checking and decoding for both fromString and isColorRepresentation, and toString always
 * writes all four channels.
 */
#include "ccolor.h"
#include <cstring>

namespace VSTGUI {
namespace {

// Value of one hexadecimal digit in either case, or -1 for any other character.
int hexDigit (char c)
{
	if (c >= '0' && c <= '9')
		return c - '0';
	if (c >= 'a' && c <= 'f')
		return c - 'a' + 10;
	if (c >= 'A' && c <= 'F')
		return c - 'A' + 10;
	return -1;
}

// Reads the channels of "#RRGGBB" or "#RRGGBBAA"; false for any other text.
bool parseHexColor (const char* str, uint8_t channels[4])
{
	if (!str || str[0] != '#')
		return false;
	// Counts only the characters after '#', so "#" alone gives 0 and is rejected.
	const size_t digits = std::strlen (str + 1);
	if (digits != 6 && digits != 8)
		return false;
	// A six-digit text sets only three channels, so alpha is preset to opaque; eight digits
	// overwrite it.
	channels[3] = 255;
	for (size_t i = 0; i < digits / 2; ++i)
	{
		const int high = hexDigit (str[1 + 2 * i]);
		const int low = hexDigit (str[2 + 2 * i]);
		if (high < 0 || low < 0)
			return false;
		// Example: "#FF8000" gives red 255, green 8*16+0 = 128, blue 0 and alpha 255.
		channels[i] = static_cast<uint8_t> (high * 16 + low);
	}
	return true;
}

} // namespace

bool CColor::fromString (const char* str)
{
	uint8_t channels[4];
	// Decoding into a local array keeps the colour unchanged when the text is rejected halfway.
	if (!parseHexColor (str, channels))
		return false;
	red = channels[0];
	green = channels[1];
	blue = channels[2];
	alpha = channels[3];
	return true;
}

std::string CColor::toString () const
{
	static constexpr char digits[] = "0123456789ABCDEF";
	std::string result = "#";
	for (uint8_t channel : {red, green, blue, alpha})
	{
		// Example: a channel of 200 is 0xC8, so the high nibble 12 writes 'C' and the low nibble 8
		// writes '8'.
		result += digits[channel >> 4];
		result += digits[channel & 0xf];
	}
	return result;
}

bool CColor::isColorRepresentation (const char* str)
{
	uint8_t channels[4];
	return parseHexColor (str, channels);
}

} // namespace VSTGUI
