#pragma once

// How the pixels a window shows compare with what its frame draws offscreen, for the tests of
// each window platform.

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/offscreen/offscreenimage.h"

#include <cstdint>
#include <cstdlib>
#include <functional>

namespace Zelvo::Testing {

/** Whether two colour channels are the same up to rounding. */
inline bool sameChannel (int expected, int shown)
{
	return std::abs (expected - shown) <= 3;
}

/** How many pixels of a window of width x height differ from the frame drawn offscreen, which
    is what the window must show; shownAt gives a window pixel as 0xRRGGBB (the bits above are
    ignored). Every pixel differs when the sizes do. */
inline int countDifferences (int width, int height, const std::function<std::uint32_t (int, int)>& shownAt,
                             VSTGUI::CFrame& frame)
{
	const VSTGUI::CRect size = frame.getViewSize ();
	const auto expected = VSTGUI::OffscreenImage::create (static_cast<int32_t> (size.getWidth ()),
	                                                      static_cast<int32_t> (size.getHeight ()));
	{
		auto context = VSTGUI::owned (expected->createDrawContext ());
		frame.drawRect (context, size);
	}
	if (width != expected->getWidth () || height != expected->getHeight ())
		return width * height + 1;
	int differences = 0;
	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < width; ++x)
		{
			const VSTGUI::CColor want = expected->getPixel (x, y);
			const std::uint32_t got = shownAt (x, y);
			auto channel = [&] (std::uint8_t value, int shift) {
				const int premultiplied = value * want.alpha / 255;
				return !sameChannel (premultiplied, static_cast<int> ((got >> shift) & 0xff));
			};
			if (channel (want.red, 16) || channel (want.green, 8) || channel (want.blue, 0))
				++differences;
		}
	}
	return differences;
}

/** How many pixels of a window image differ from an image of the same editor drawn offscreen
    (both opaque): Shown has width, height and at (x, y) as 0xRRGGBB; Expected has width, height
    and pixel (x, y) with red, green and blue. Every pixel differs when the sizes do. */
template <typename Shown, typename Expected>
int countImageDifferences (const Shown& shown, const Expected& expected)
{
	if (shown.width != expected.width || shown.height != expected.height)
		return shown.width * shown.height + 1;
	int differences = 0;
	for (int y = 0; y < shown.height; ++y)
	{
		for (int x = 0; x < shown.width; ++x)
		{
			const auto want = expected.pixel (x, y);
			const std::uint32_t got = shown.at (x, y);
			if (!sameChannel (want.red, static_cast<int> ((got >> 16) & 0xff)) ||
			    !sameChannel (want.green, static_cast<int> ((got >> 8) & 0xff)) ||
			    !sameChannel (want.blue, static_cast<int> (got & 0xff)))
				++differences;
		}
	}
	return differences;
}

} // namespace Zelvo::Testing
