// The Windows offscreen image's copy of a rectangle of its pixels, which the window's redraw
// shows.

#include "vstgui/lib/platform/win32/direct2dimage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

constexpr int kWidth = 8;
constexpr int kHeight = 6;
// A fill value that none of the drawn colours has, so any pixel that copyPixels writes can be told
// apart from one it leaves alone.
constexpr std::uint32_t kUntouched = 0x12345678;
// Opaque, as premultiplied ARGB.
constexpr std::uint32_t kRed = 0xffff0000;
constexpr std::uint32_t kBlue = 0xff0000ff;

// Names the area in a failure's trace as "left,top - right,bottom".
std::string describe (const RECT& area)
{
	return std::to_string (area.left) + "," + std::to_string (area.top) + " - " +
	       std::to_string (area.right) + "," + std::to_string (area.bottom);
}

// Red, with a blue lower right quarter from (4, 2).
class Direct2DImageCopyTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		// The context is released when SetUp returns, before any test copies pixels.
		auto context = owned (image.createDrawContext ());
		context->setFillColor (CColor (255, 0, 0, 255));
		context->drawRect (CRect (0, 0, kWidth, kHeight), kDrawFilled);
		context->setFillColor (CColor (0, 0, 255, 255));
		context->drawRect (CRect (4, 2, kWidth, kHeight), kDrawFilled);
	}

	Direct2DImage image {kWidth, kHeight};
	// One value per pixel, row by row, so pixel (x, y) sits at y * kWidth + x.
	std::vector<std::uint32_t> shown = std::vector<std::uint32_t> (kWidth * kHeight, kUntouched);
};

// Each area is copied into a freshly refilled buffer, then every pixel is checked. Inside the
// half-open area it has to match the drawing and outside it has to keep kUntouched. For example,
// the area 3,1 - 6,4 gives red at (3, 1) and blue at (5, 3).
TEST_F (Direct2DImageCopyTest, CopiesTheAreaIntoTheSamePlacesAndNothingElse)
{
	for (const RECT area : {RECT {3, 1, 6, 4}, RECT {5, 3, kWidth, kHeight}, RECT {0, 0, 1, 1},
	                        RECT {0, 0, kWidth, kHeight}})
	{
		SCOPED_TRACE (describe (area));
		shown.assign (shown.size (), kUntouched);
		ASSERT_TRUE (image.copyPixels (area, shown.data ()));
		for (int y = 0; y < kHeight; ++y)
		{
			for (int x = 0; x < kWidth; ++x)
			{
				const bool inside =
				    x >= area.left && x < area.right && y >= area.top && y < area.bottom;
				const std::uint32_t drawn = x >= 4 && y >= 2 ? kBlue : kRed;
				EXPECT_EQ (shown[y * kWidth + x], inside ? drawn : kUntouched)
				    << "at " << x << ", " << y;
			}
		}
	}
}

// These areas start before 0, end past the width or height, are empty (2,2 - 2,4) or are reversed
// (3,3 - 2,4). For each of them copyPixels fails and leaves the whole buffer untouched.
TEST_F (Direct2DImageCopyTest, AnAreaNotInsideTheImageCopiesNothing)
{
	for (const RECT area : {RECT {-1, 0, 2, 2}, RECT {0, -1, 2, 2}, RECT {6, 0, kWidth + 1, 2},
	                        RECT {0, 4, 2, kHeight + 1}, RECT {2, 2, 2, 4}, RECT {3, 3, 2, 4}})
	{
		SCOPED_TRACE (describe (area));
		EXPECT_FALSE (image.copyPixels (area, shown.data ()));
		EXPECT_EQ (shown, std::vector<std::uint32_t> (shown.size (), kUntouched));
	}
}

} // namespace
