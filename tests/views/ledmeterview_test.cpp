/*
 * Tests LEDMeterView: how many segments a normalized value lights, which band colour and state
 * each segment is drawn in, the calls and rectangles one draw issues, and the state a new view
 * starts with. Drawing goes to a recording context, so the checks read recorded fill colours and
 * rectangles instead of pixels. Each parameter table carries a case name that PrintTo prints and
 * that names the generated tests.
 */
#include "drawlog.h"
#include "processor/meterscale.h"
#include "testnames.h"
#include "views/ledmeterview.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace VSTGUI;
using Zelvo::LEDMeterView;

namespace {

// The float nearest 72/84 (0 dB) lies just above 0 dB; the next lower float lies below it.
const float kZeroDbValue = 72.f / 84.f;
// std::nextafter toward zero gives the largest float below kZeroDbValue, the edge case that must
// leave the last segment dark.
const float kJustBelowZeroDbValue = std::nextafter (kZeroDbValue, 0.f);

// One letter per segment, in segment order: g, y, r for the green, yellow and red bands, upper
// case when the segment is drawn in its band's on colour.
std::string segmentLetters (const LEDMeterView& view, const Testing::RecordingDrawContext& context)
{
	// Pairs each of the six band colours of this very view with its letter, so a view with changed
	// colours is still read correctly.
	const struct
	{
		CColor color;
		char letter;
	} colors[] = {{view.greenOnColor, 'G'},   {view.greenOffColor, 'g'}, {view.yellowOnColor, 'Y'},
	              {view.yellowOffColor, 'y'}, {view.redOnColor, 'R'},    {view.redOffColor, 'r'}};
	std::string letters;
	// Each recorded draw call yields one letter. A filled rectangle in none of the six colours, or
	// any other kind of call, gives '?', so stray calls show up in the string.
	for (const auto& call : context.getDrawCalls ())
	{
		char letter = '?';
		for (const auto& c : colors)
		{
			if (call.kind == Testing::DrawCall::Kind::DrawRect && call.drawStyle == kDrawFilled &&
			    call.fillColor == c.color)
				letter = c.letter;
		}
		letters += letter;
	}
	return letters;
}

// Draws a 200 × 20 horizontal meter with the given value and count and returns its letters; for
// example, 0.5 with nine segments gives "GGGGggyyr".
std::string drawnLetters (float value, int32_t numSegments = 9)
{
	LEDMeterView view (CRect (0, 0, 200, 20));
	view.numSegments = numSegments;
	view.setValueNormalized (value);
	Testing::RecordingDrawContext context;
	view.draw (&context);
	return segmentLetters (view, context);
}

struct LitCase
{
	friend void PrintTo (const LitCase& c, std::ostream* os) { *os << c.name; }
	const char* name;
	float value;
	int32_t count;
	int32_t expectedLit;
};

class LitSegmentCountTest : public ::testing::TestWithParam<LitCase>
{};

// The case names map value to decibels linearly, as 84 · value − 72, so 0.5 is −30 dB and 1 is +12
// dB. The expected counts fit thresholds spaced evenly from −48 dB for segment 0 up to 0 dB for
// the last segment. A value lights every segment whose threshold it reaches.
TEST_P (LitSegmentCountTest, CountsTheThresholdsReached)
{
	const auto& c = GetParam ();
	EXPECT_EQ (LEDMeterView::litSegmentCount (c.value, c.count), c.expectedLit)
	    << c.name << ": value " << c.value << " (" << Zelvo::decibelsFromMeterValue (c.value)
	    << " dB), " << c.count << " segments";
}

// With nine segments the thresholds fall every 6 dB: −9 dB reaches segment 6's −12 dB but not
// segment 7's −6 dB, so 7 segments are lit. With five segments they fall every 12 dB, so −30 dB
// passes −48 and −36 and lights 2. NaN, negative values and counts of zero or less light none.
INSTANTIATE_TEST_SUITE_P (
    Table, LitSegmentCountTest,
    ::testing::Values (LitCase {"silence", 0.f, 9, 0},
                       LitCase {"not a number", std::numeric_limits<float>::quiet_NaN (), 9, 0},
                       LitCase {"negative", -0.5f, 9, 0},
                       LitCase {"minus 51 dB is below the lowest threshold", 0.25f, 9, 0},
                       LitCase {"minus 45.75 dB", 0.3125f, 9, 1},
                       LitCase {"minus 40.5 dB", 0.375f, 9, 2},
                       LitCase {"minus 30 dB lies exactly on segment 3's threshold", 0.5f, 9, 4},
                       LitCase {"minus 19.5 dB", 0.625f, 9, 5}, LitCase {"minus 9 dB", 0.75f, 9, 7},
                       LitCase {"float just below 0 dB", kJustBelowZeroDbValue, 9, 8},
                       LitCase {"float nearest 0 dB lies above it", kZeroDbValue, 9, 9},
                       LitCase {"plus 1.5 dB", 0.875f, 9, 9}, LitCase {"plus 12 dB", 1.f, 9, 9},
                       LitCase {"above the range", 2.f, 9, 9}, LitCase {"no segments", 1.f, 0, 0},
                       LitCase {"negative count", 1.f, -3, 0},
                       LitCase {"one segment below 0 dB", 0.75f, 1, 0},
                       LitCase {"one segment above 0 dB", 0.875f, 1, 1},
                       LitCase {"two segments at minus 30 dB", 0.5f, 2, 1},
                       LitCase {"five segments at minus 30 dB", 0.5f, 5, 2},
                       LitCase {"five segments at minus 9 dB", 0.75f, 5, 4},
                       LitCase {"thirteen segments at minus 30 dB", 0.5f, 13, 5}),
    Zelvo::Testing::NamedAfterCase ());

struct DrawCase
{
	friend void PrintTo (const DrawCase& c, std::ostream* os) { *os << c.name; }
	const char* name;
	float value;
	int32_t numSegments;
	const char* expectedLetters;
};

class LEDMeterDrawTest : public ::testing::TestWithParam<DrawCase>
{};

TEST_P (LEDMeterDrawTest, DrawsEachSegmentInItsBandAndState)
{
	const auto& c = GetParam ();
	EXPECT_EQ (drawnLetters (c.value, c.numSegments), c.expectedLetters)
	    << c.name << ": value " << c.value << ", " << c.numSegments << " segments";
}

INSTANTIATE_TEST_SUITE_P (
    NineSegments, LEDMeterDrawTest,
    ::testing::Values (DrawCase {"silence", 0.f, 9, "ggggggyyr"},
                       DrawCase {"minus 30 dB", 0.5f, 9, "GGGGggyyr"},
                       DrawCase {"minus 19.5 dB", 0.625f, 9, "GGGGGgyyr"},
                       DrawCase {"minus 9 dB", 0.75f, 9, "GGGGGGYyr"},
                       DrawCase {"float just below 0 dB", kJustBelowZeroDbValue, 9, "GGGGGGYYr"},
                       DrawCase {"float nearest 0 dB", kZeroDbValue, 9, "GGGGGGYYR"},
                       DrawCase {"plus 12 dB", 1.f, 9, "GGGGGGYYR"}),
    Zelvo::Testing::NamedAfterCase ());

// The bands follow from the count: yellow where a segment's upper edge lies above −12 dB, red
// for the last; a segment ending exactly at −12 dB (five segments: segment 2) stays green.
INSTANTIATE_TEST_SUITE_P (
    OtherCounts, LEDMeterDrawTest,
    ::testing::Values (DrawCase {"one, off", 0.f, 1, "r"}, DrawCase {"one, on", 1.f, 1, "R"},
                       DrawCase {"two, off", 0.f, 2, "yr"}, DrawCase {"two, on", 1.f, 2, "YR"},
                       DrawCase {"three, off", 0.f, 3, "gyr"},
                       DrawCase {"three, on", 1.f, 3, "GYR"},
                       DrawCase {"five, off", 0.f, 5, "gggyr"},
                       DrawCase {"five at minus 9 dB", 0.75f, 5, "GGGYr"},
                       DrawCase {"thirteen, off", 0.f, 13, "gggggggggyyyr"},
                       DrawCase {"thirteen, on", 1.f, 13, "GGGGGGGGGYYYR"},
                       DrawCase {"none", 1.f, 0, ""}, DrawCase {"negative", 1.f, -2, ""}),
    Zelvo::Testing::NamedAfterCase ());

// At −30 dB the nine segments give 18 calls, alternating a fill colour and a filled rectangle. No
// other call, not even a draw mode, comes between them.
TEST (LEDMeterDrawCallsTest, EachSegmentIsOneFillColourAndOneFilledRectangle)
{
	LEDMeterView view (CRect (0, 0, 200, 20));
	view.setValueNormalized (0.5f);
	// Marked dirty beforehand, so that the check at the end proves that draw itself clears the
	// flag.
	view.setDirty (true);
	Testing::RecordingDrawContext context;
	view.draw (&context);

	const auto& calls = context.getCalls ();
	ASSERT_EQ (calls.size (), 18u);
	for (size_t i = 0; i < calls.size (); ++i)
	{
		const auto expected =
		    i % 2 == 0 ? Testing::DrawCall::Kind::SetFillColor : Testing::DrawCall::Kind::DrawRect;
		EXPECT_EQ (calls[i].kind, expected)
		    << "call " << i << ": " << Zelvo::Testing::text (calls[i]);
	}
	EXPECT_EQ (context.getDrawMode (), CDrawMode (kAliasing)) << "the meter sets no draw mode";
	EXPECT_FALSE (view.isDirty ());
}

TEST (LEDMeterDrawCallsTest, WithoutSegmentsOnlyTheDirtyFlagIsCleared)
{
	LEDMeterView view (CRect (0, 0, 200, 20));
	view.numSegments = 0;
	view.setDirty (true);
	Testing::RecordingDrawContext context;
	view.draw (&context);
	EXPECT_TRUE (context.getCalls ().empty ());
	EXPECT_FALSE (view.isDirty ());
}

struct GeometryCase
{
	friend void PrintTo (const GeometryCase& c, std::ostream* os) { *os << c.name; }
	const char* name;
	CRect viewRect;
	bool horizontal;
	int32_t numSegments;
	double segmentGap;
	int32_t segment;
	CRect expected;
};

class LEDMeterGeometryTest : public ::testing::TestWithParam<GeometryCase>
{};

// The rectangles have fractional edges, so each edge is compared to within 1e-9 rather than
// exactly.
TEST_P (LEDMeterGeometryTest, SegmentRectangle)
{
	const auto& c = GetParam ();
	LEDMeterView view (c.viewRect);
	view.horizontal = c.horizontal;
	view.numSegments = c.numSegments;
	view.segmentGap = c.segmentGap;
	Testing::RecordingDrawContext context;
	view.draw (&context);
	const auto draws = context.getDrawCalls ();
	// There is one draw call per segment; this asserted count guards the index into draws below.
	ASSERT_EQ (draws.size (), static_cast<size_t> (c.numSegments)) << c.name;
	const CRect& r = draws[static_cast<size_t> (c.segment)].rect;
	const auto message = std::string (c.name) + ": segment " + std::to_string (c.segment) +
	                     " drawn at " + Zelvo::Testing::text (r) + ", expected " +
	                     Zelvo::Testing::text (c.expected);
	EXPECT_NEAR (r.left, c.expected.left, 1e-9) << message;
	EXPECT_NEAR (r.top, c.expected.top, 1e-9) << message;
	EXPECT_NEAR (r.right, c.expected.right, 1e-9) << message;
	EXPECT_NEAR (r.bottom, c.expected.bottom, 1e-9) << message;
}

// With the defaults each of the nine segments of a 200-pixel extent is 184/9 ≈ 20.444 pixels
// long and the step from one to the next is 202/9 ≈ 22.444: no rounding to whole pixels.
constexpr double kLength = 184. / 9.;
constexpr double kStep = 202. / 9.;

// Each segment is (extent − (count − 1) · gap) / count long and starts one length plus one gap
// after the previous one. Horizontal meters run from the left edge; vertical meters run from the
// bottom upward. With no gap, 100 / 4 = 25, so segment 3 spans 75 to 100. A gap of −4 gives 112 /
// 4 = 28 with a step of 24, so segment 1 spans 24 to 52. A 10-pixel view with gaps of 10 gives
// length −10/3 and step 20/3.
INSTANTIATE_TEST_SUITE_P (
    Table, LEDMeterGeometryTest,
    ::testing::Values (
        GeometryCase {"horizontal, first", CRect (0, 0, 200, 20), true, 9, 2., 0,
                      CRect (0, 0, kLength, 20)},
        GeometryCase {"horizontal, second", CRect (0, 0, 200, 20), true, 9, 2., 1,
                      CRect (kStep, 0, kStep + kLength, 20)},
        GeometryCase {"horizontal, last ends at the right edge", CRect (0, 0, 200, 20), true, 9, 2.,
                      8, CRect (8 * kStep, 0, 200, 20)},
        GeometryCase {"vertical, first at the bottom", CRect (0, 0, 20, 200), false, 9, 2., 0,
                      CRect (0, 200 - kLength, 20, 200)},
        GeometryCase {"vertical, second", CRect (0, 0, 20, 200), false, 9, 2., 1,
                      CRect (0, 200 - kStep - kLength, 20, 200 - kStep)},
        GeometryCase {"vertical, last at the top", CRect (0, 0, 20, 200), false, 9, 2., 8,
                      CRect (0, 0, 20, kLength)},
        GeometryCase {"horizontal, placed", CRect (100, 50, 300, 70), true, 9, 2., 1,
                      CRect (100 + kStep, 50, 100 + kStep + kLength, 70)},
        GeometryCase {"vertical, placed", CRect (100, 50, 120, 250), false, 9, 2., 0,
                      CRect (100, 250 - kLength, 120, 250)},
        GeometryCase {"one segment fills the view", CRect (0, 0, 200, 20), true, 1, 2., 0,
                      CRect (0, 0, 200, 20)},
        GeometryCase {"no gap", CRect (0, 0, 100, 10), true, 4, 0., 3, CRect (75, 0, 100, 10)},
        GeometryCase {"negative gap overlaps", CRect (0, 0, 100, 10), true, 4, -4., 1,
                      CRect (24, 0, 52, 10)},
        GeometryCase {"gaps wider than the view give negative sizes", CRect (0, 0, 10, 10), true, 3,
                      10., 1, CRect (20. / 3., 0, 10. / 3., 10)}),
    Zelvo::Testing::NamedAfterCase ());

// A new meter has tag −1 and no listener, does not take focus, and starts with nine horizontal
// segments 2 pixels apart.
TEST (LEDMeterViewTest, ConstructedAsADisplayThatTakesNoFocus)
{
	const LEDMeterView view (CRect (1, 2, 3, 4));
	EXPECT_EQ (view.getViewSize (), CRect (1, 2, 3, 4));
	EXPECT_EQ (view.getTag (), -1);
	EXPECT_EQ (view.getListener (), nullptr);
	EXPECT_FALSE (view.wantsFocus ());
	EXPECT_EQ (view.numSegments, 9);
	EXPECT_EQ (view.segmentGap, 2.);
	EXPECT_TRUE (view.horizontal);
}

} // namespace
