// Draws the views onto images through the platform's drawing backend, checks a few pixels of what
// a person would see, and writes each image as a PNG under the build tree (tests/views/snapshots/).

#include "views/buttonledindicator.h"
#include "views/buttonselectionframe.h"
#include "views/ledmeterview.h"
#include "vstgui/lib/platform/offscreen/offscreenimage.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using namespace VSTGUI;
using Zelvo::ButtonLEDIndicator;
using Zelvo::ButtonSelectionFrame;
using Zelvo::LEDMeterView;

namespace {

const CColor kBackground (24, 24, 28, 255);

// An image with the editor-like background that the views, which draw none, sit on.
class Snapshot
{
public:
	Snapshot (int32_t width, int32_t height)
	: image (OffscreenImage::create (width, height))
	, context (owned (image->createDrawContext ()))
	{
		context->setFillColor (kBackground);
		context->drawRect (CRect (0, 0, width, height), kDrawFilled);
	}

	void draw (CView& view) { view.draw (context); }
	CColor pixel (int32_t x, int32_t y) const { return image->getPixel (x, y); }

	void write (const std::string& fileName) const
	{
		const auto folder = std::filesystem::path (VIEWS_SNAPSHOT_DIR);
		std::filesystem::create_directories (folder);
		const auto path = folder / fileName;
		ASSERT_TRUE (image->writePNG (path.string ())) << "could not write " << path;
	}

private:
	std::unique_ptr<OffscreenImage> image;
	SharedPointer<CDrawContext> context;
};

testing::AssertionResult colorNear (const CColor& actual, const CColor& expected, int tolerance = 1)
{
	auto near = [&] (int a, int b) { return std::abs (a - b) <= tolerance; };
	if (near (actual.red, expected.red) && near (actual.green, expected.green) &&
	    near (actual.blue, expected.blue) && near (actual.alpha, expected.alpha))
		return testing::AssertionSuccess ();
	return testing::AssertionFailure ()
	       << "got " << actual.toString () << ", expected " << expected.toString ();
}

// Colour a fill of the given alpha leaves over an opaque colour.
CColor blend (const CColor& over, const CColor& under)
{
	auto mix = [&] (uint8_t a, uint8_t b) {
		return static_cast<uint8_t> ((a * over.alpha + b * (255 - over.alpha) + 127) / 255);
	};
	return CColor (mix (over.red, under.red), mix (over.green, under.green),
	               mix (over.blue, under.blue), 255);
}

constexpr float kMeterValues[] = {0.f, 0.3f, 0.5f, 0.625f, 0.75f, 0.8f, 1.f};

TEST (ViewSnapshots, HorizontalMeters)
{
	// One meter a row, 10 pixels apart, for the values of kMeterValues from the top down.
	Snapshot snapshot (220, 10 + 30 * static_cast<int32_t> (std::size (kMeterValues)));
	for (size_t row = 0; row < std::size (kMeterValues); ++row)
	{
		const double top = 10. + 30. * static_cast<double> (row);
		LEDMeterView meter (CRect (10, top, 210, top + 20));
		meter.setValueNormalized (kMeterValues[row]);
		snapshot.draw (meter);
	}
	snapshot.write ("ledmeter_horizontal.png");

	const LEDMeterView defaults (CRect (0, 0, 1, 1));
	// Row 2 (−30 dB): segments 0 to 3 lit. Segment i's middle lies at 10 + 22.444 i + 10.2.
	EXPECT_TRUE (colorNear (snapshot.pixel (20 + 22 * 3 + 1, 80), defaults.greenOnColor))
	    << "segment 3 lit";
	EXPECT_TRUE (colorNear (snapshot.pixel (20 + 22 * 4 + 2, 80), defaults.greenOffColor))
	    << "segment 4 dark";
	EXPECT_TRUE (colorNear (snapshot.pixel (20 + 22 * 6 + 3, 80), defaults.yellowOffColor))
	    << "segment 6";
	EXPECT_TRUE (colorNear (snapshot.pixel (31, 80), kBackground)) << "the gap after segment 0";
	// Last row (+12 dB): all lit, the last one red.
	EXPECT_TRUE (colorNear (snapshot.pixel (200, 200), defaults.redOnColor)) << "segment 8 lit";
	EXPECT_TRUE (colorNear (snapshot.pixel (20 + 22 * 7 + 3, 200), defaults.yellowOnColor))
	    << "segment 7 lit";
}

TEST (ViewSnapshots, VerticalMeters)
{
	// One meter a column, for the values of kMeterValues from the left.
	Snapshot snapshot (10 + 30 * static_cast<int32_t> (std::size (kMeterValues)), 220);
	for (size_t column = 0; column < std::size (kMeterValues); ++column)
	{
		const double left = 10. + 30. * static_cast<double> (column);
		LEDMeterView meter (CRect (left, 10, left + 20, 210));
		meter.horizontal = false;
		meter.setValueNormalized (kMeterValues[column]);
		snapshot.draw (meter);
	}
	snapshot.write ("ledmeter_vertical.png");

	const LEDMeterView defaults (CRect (0, 0, 1, 1));
	// Column 2 (−30 dB): the four bottom segments lit.
	EXPECT_TRUE (colorNear (snapshot.pixel (80, 200), defaults.greenOnColor))
	    << "segment 0 at the bottom";
	EXPECT_TRUE (colorNear (snapshot.pixel (80, 210 - 22 * 3 - 10), defaults.greenOnColor))
	    << "segment 3";
	EXPECT_TRUE (colorNear (snapshot.pixel (80, 210 - 22 * 4 - 12), defaults.greenOffColor))
	    << "segment 4";
	EXPECT_TRUE (colorNear (snapshot.pixel (80, 20), defaults.redOffColor))
	    << "segment 8 at the top";
}

TEST (ViewSnapshots, SelectionFrameAtEachMode)
{
	// One frame a row, 88 pixels high, selecting modes 0 to 4 from the top down.
	Snapshot snapshot (606, 5 * 88);
	for (int mode = 0; mode < 5; ++mode)
	{
		const double top = 88. * mode;
		ButtonSelectionFrame frame (CRect (0, top, 606, top + 88));
		frame.setValueNormalized (static_cast<float> (mode) / 4.f);
		snapshot.draw (frame);
	}
	snapshot.write ("buttonselectionframe_modes.png");

	const ButtonSelectionFrame defaults (CRect (0, 0, 1, 1));
	const CColor halo = blend (CColor (255, 0, 0, 45), kBackground);
	const CColor selected = blend (CColor (255, 0, 0, 200), halo);
	const int centres[] = {55, 174, 295, 416, 538};
	for (int mode = 0; mode < 5; ++mode)
	{
		const int centreY = 88 * mode + 35;
		for (int dot = 0; dot < 5; ++dot)
		{
			const CColor expected = dot == mode ? selected : defaults.dimColor;
			EXPECT_TRUE (colorNear (snapshot.pixel (centres[dot], centreY), expected, 2))
			    << "mode " << mode << ", dot " << dot << " centre";
		}
		EXPECT_TRUE (colorNear (snapshot.pixel (centres[mode] + 11, centreY), halo, 2))
		    << "mode " << mode << ": the halo's ring";
		EXPECT_TRUE (colorNear (snapshot.pixel (centres[mode] + 16, centreY), kBackground, 0))
		    << "mode " << mode << ": outside the halo";
	}
}

TEST (ViewSnapshots, IndicatorLeavesTheBackgroundAsItIs)
{
	Snapshot snapshot (80, 28);
	ButtonLEDIndicator indicator (CRect (10, 10, 70, 18));
	snapshot.draw (indicator);
	snapshot.write ("buttonledindicator.png");
	for (int32_t x = 0; x < 80; x += 7)
		EXPECT_TRUE (colorNear (snapshot.pixel (x, 14), kBackground, 0)) << "x " << x;
}

} // namespace
