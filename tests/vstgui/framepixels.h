#pragma once

// How the pixels a window shows compare with what its editor draws offscreen, for the tests of
// each window platform.

#include "vstgui/lib/cframe.h"
#include "vstgui/lib/platform/offscreen/offscreenimage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>

namespace Zelvo::Testing {

/** Whether two colour channels are the same up to rounding. */
inline bool sameChannel (int expected, int shown)
{
	return std::abs (expected - shown) <= 3;
}

/** What a window must show: an image of width x height at its top left, pixel giving the colour
    at x, y (shown premultiplied, over black), and beyond it, where a host made the window
    larger, the background (0xRRGGBB). */
struct ExpectedWindow
{
	int width {0};
	int height {0};
	std::function<VSTGUI::CColor (int, int)> pixel;
	std::uint32_t background {0};
};

/** How many pixels of a window of width x height differ from what it must show; shownAt gives a
    window pixel as 0xRRGGBB (the bits above are ignored). Every pixel differs when the window is
    smaller than the image. */
inline int countDifferences (int width, int height,
                             const std::function<std::uint32_t (int, int)>& shownAt,
                             const ExpectedWindow& expected)
{
	if (width < expected.width || height < expected.height)
		return width * height + 1;
	const VSTGUI::CColor beyond (static_cast<std::uint8_t> (expected.background >> 16),
	                             static_cast<std::uint8_t> (expected.background >> 8),
	                             static_cast<std::uint8_t> (expected.background));
	int differences = 0;
	for (int y = 0; y < height; ++y)
	{
		for (int x = 0; x < width; ++x)
		{
			const VSTGUI::CColor want =
			    x < expected.width && y < expected.height ? expected.pixel (x, y) : beyond;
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

/** How many pixels of a window differ from the frame drawn offscreen at its top left and the
    background (0xRRGGBB) beyond it. */
inline int countDifferences (int width, int height,
                             const std::function<std::uint32_t (int, int)>& shownAt,
                             VSTGUI::CFrame& frame, std::uint32_t background)
{
	const VSTGUI::CRect size = frame.getViewSize ();
	const auto image = VSTGUI::OffscreenImage::create (static_cast<int32_t> (size.getWidth ()),
	                                                   static_cast<int32_t> (size.getHeight ()));
	{
		auto context = VSTGUI::owned (image->createDrawContext ());
		frame.drawRect (context, size);
	}
	return countDifferences (width, height, shownAt,
	                         {image->getWidth (), image->getHeight (),
	                          [&] (int x, int y) { return image->getPixel (x, y); }, background});
}

/** How many pixels of a window image differ from the frame drawn offscreen at its top left and
    the background (0xRRGGBB) beyond it: Shown has width, height and at (x, y) as 0xRRGGBB. */
template <typename Shown>
int countFrameDifferences (const Shown& shown, VSTGUI::CFrame& frame, std::uint32_t background)
{
	return countDifferences (
	    shown.width, shown.height, [&] (int x, int y) { return shown.at (x, y); }, frame,
	    background);
}

/** How many pixels of a window image differ from an opaque image of the same editor drawn
    offscreen at its top left and the background (0xRRGGBB) beyond it: Shown has width, height
    and at (x, y) as 0xRRGGBB; Expected has width, height and pixel (x, y) with red, green and
    blue. */
template <typename Shown, typename Expected>
int countImageDifferences (const Shown& shown, const Expected& expected, std::uint32_t background)
{
	return countDifferences (shown.width, shown.height,
	                         [&] (int x, int y) { return shown.at (x, y); },
	                         {expected.width, expected.height,
	                          [&] (int x, int y) {
		                          const auto pixel = expected.pixel (x, y);
		                          return VSTGUI::CColor (pixel.red, pixel.green, pixel.blue);
	                          },
	                          background});
}

/** Waits until a window shows what it must: runUntil runs the host's loop until the condition it
    is given holds (false when it did not in time), countDifferences counts the pixels that the
    window shows otherwise. Fails the test when they did not come to none, saying when and how
    many pixels differed last. */
template <typename RunUntil, typename CountDifferences>
void expectShown (RunUntil&& runUntil, CountDifferences&& countDifferences, const char* when)
{
	int differences = -1;
	const bool shown = runUntil ([&] {
		differences = countDifferences ();
		return differences == 0;
	});
	EXPECT_TRUE (shown) << when << ": " << differences << " pixels differ";
}

} // namespace Zelvo::Testing
