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

} // namespace Zelvo::Testing
