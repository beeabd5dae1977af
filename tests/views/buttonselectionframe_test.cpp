/*
 * Tests ButtonSelectionFrame, which draws five dots in a row and a halo behind the one chosen by
 * the normalized value. expectedDrawing builds the exact log a draw should record, and
 * selectedDotOf finds the chosen dot from the halo's position. Parameterised tables cover the
 * value-to-dot mapping and the drawing at several positions and colours. Other tests cover a
 * custom range, a context that makes no paths, and the construction defaults.
 */
#include "drawlog.h"
#include "testnames.h"
#include "views/buttonselectionframe.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VSTGUI;
using Zelvo::ButtonSelectionFrame;
using Zelvo::Testing::drawLogOf;

namespace {

// The centres of the five dots, right of the view's left edge; the centre line is 35 below its top.
constexpr double kDotCentres[] = {55., 174., 295., 416., 538.};

std::string filledEllipse (double centreX, double centreY, double radius)
{
	// The log text for an ellipse given by its centre and radius; at (55, 35) with radius 8 the
	// rectangle is (47, 27, 63, 43).
	return "filled ellipse " + Zelvo::Testing::text (CRect (centreX - radius, centreY - radius,
	                                                        centreX + radius, centreY + radius));
}

// The drawing of a view at (left, top) with the given dot selected, in call order.
std::vector<std::string> expectedDrawing (double left, double top, int selected,
                                          const CColor& frame, const CColor& dim)
{
	// A draw first sets the draw mode, logged as "mode 1", which the drawing test expects to stay
	// set afterwards.
	std::vector<std::string> lines {"mode 1"};
	const double centreY = top + 35.;
	for (int i = 0; i < 5; ++i)
	{
		const double centreX = left + kDotCentres[i];
		// The chosen dot gets a halo first, radius 14, in the frame colour at alpha 45; each dot
		// then gets its own radius-8 ellipse.
		if (i == selected)
		{
			lines.insert (lines.end (),
			              {"new path",
			               "fill " + CColor (frame.red, frame.green, frame.blue, 45).toString (),
			               filledEllipse (centreX, centreY, 14.)});
		}
		// Only the RGB of the frame colour is used, at alpha 200, so its own alpha never reaches
		// the drawing; other dots use the dim colour as it is, alpha included.
		const CColor dot = i == selected ? CColor (frame.red, frame.green, frame.blue, 200) : dim;
		lines.insert (lines.end (), {"new path", "fill " + dot.toString (),
		                             filledEllipse (centreX, centreY, 8.)});
	}
	return lines;
}

int selectedDotOf (ButtonSelectionFrame& view)
{
	Testing::RecordingDrawContext context;
	view.draw (&context);
	// Stays -1 when no halo is drawn.
	int selected = -1;
	for (const auto& call : context.getDrawCalls ())
	{
		// The halo is the only ellipse of diameter 28.
		if (call.rect.getWidth () == 28.)
		{
			for (int i = 0; i < 5; ++i)
			{
				if (call.rect.left + 14. == view.getViewSize ().left + kDotCentres[i])
					selected = i;
			}
		}
	}
	return selected;
}

struct SelectionCase
{
	// Lets gtest show the case name instead of the struct's bytes.
	friend void PrintTo (const SelectionCase& c, std::ostream* os) { *os << c.name; }
	const char* name;
	float value;
	int expectedDot;
};

class ButtonSelectionTest : public ::testing::TestWithParam<SelectionCase>
{};

TEST_P (ButtonSelectionTest, ValueSelectsTheModesDot)
{
	const auto& c = GetParam ();
	ButtonSelectionFrame view (CRect (0, 0, 606, 88));
	// Only the normalized value decides the dot; the range is left at its default.
	view.setValueNormalized (c.value);
	EXPECT_EQ (selectedDotOf (view), c.expectedDot) << "normalized value " << c.value;
}

// Each boundary (0.125, 0.375, 0.625, 0.875) belongs to the higher mode.
INSTANTIATE_TEST_SUITE_P (
    Table, ButtonSelectionTest,
    ::testing::Values (SelectionCase {"0", 0.f, 0}, SelectionCase {"0.12", 0.12f, 0},
                       SelectionCase {"0.125", 0.125f, 1}, SelectionCase {"0.25", 0.25f, 1},
                       SelectionCase {"0.37", 0.37f, 1}, SelectionCase {"0.375", 0.375f, 2},
                       SelectionCase {"0.5", 0.5f, 2}, SelectionCase {"0.625", 0.625f, 3},
                       SelectionCase {"0.75", 0.75f, 3}, SelectionCase {"0.87", 0.87f, 3},
                       SelectionCase {"0.875", 0.875f, 4}, SelectionCase {"1", 1.f, 4}),
    Zelvo::Testing::NamedAfterCase ());

TEST (ButtonSelectionFrameTest, SelectionFollowsTheNormalizedValueWhateverTheRange)
{
	ButtonSelectionFrame view (CRect (0, 0, 606, 88));
	// In the range 0 to 4, value 2 normalizes to 0.5 and 3 to 0.75, which give dots 2 and 3, as in
	// the table.
	view.setMax (4.f);
	view.setValue (2.f);
	EXPECT_EQ (selectedDotOf (view), 2) << "value 2 of 0..4";
	view.setValue (3.f);
	EXPECT_EQ (selectedDotOf (view), 3) << "value 3 of 0..4";
}

struct DrawingCase
{
	friend void PrintTo (const DrawingCase& c, std::ostream* os) { *os << c.name; }
	const char* name;
	CRect viewRect;
	float value;
	CColor frameColor;
	CColor dimColor;
	int selected;
};

class ButtonSelectionDrawingTest : public ::testing::TestWithParam<DrawingCase>
{};

TEST_P (ButtonSelectionDrawingTest, DrawsTheHaloThenFiveDotsEachThroughItsOwnPath)
{
	const auto& c = GetParam ();
	ButtonSelectionFrame view (c.viewRect);
	view.frameColor = c.frameColor;
	view.dimColor = c.dimColor;
	view.setValueNormalized (c.value);
	// Marked dirty so that the test can see draw clear the flag.
	view.setDirty (true);

	Testing::RecordingDrawContext context;
	view.draw (&context);
	EXPECT_EQ (
	    Zelvo::Testing::drawLog (context),
	    expectedDrawing (c.viewRect.left, c.viewRect.top, c.selected, c.frameColor, c.dimColor))
	    << c.name;
	// Each ellipse is drawn through its own path, and every path must be released by the end of
	// draw.
	EXPECT_EQ (context.getLiveGraphicsPathCount (), 0) << c.name << ": every path is released";
	EXPECT_EQ (context.getDrawMode (), CDrawMode (kAntiAliasing))
	    << c.name << ": the mode stays set";
	EXPECT_FALSE (view.isDirty ()) << c.name;
}

INSTANTIATE_TEST_SUITE_P (
    Table, ButtonSelectionDrawingTest,
    ::testing::Values (DrawingCase {"defaults, middle dot", CRect (0, 0, 606, 88), 0.5f,
                                    CColor (255, 0, 0, 255), CColor (42, 10, 10, 255), 2},
                       DrawingCase {"placed at (100, 50), first dot", CRect (100, 50, 706, 138),
                                    0.f, CColor (255, 0, 0, 255), CColor (42, 10, 10, 255), 0},
                       DrawingCase {"frame colour's own alpha is not drawn", CRect (0, 0, 606, 88),
                                    1.f, CColor (10, 200, 30, 128), CColor (42, 10, 10, 255), 4},
                       DrawingCase {"dim colour is drawn with its alpha", CRect (0, 0, 606, 88),
                                    0.25f, CColor (255, 0, 0, 255), CColor (1, 2, 3, 99), 1},
                       DrawingCase {"fractional position", CRect (0.5, 0.25, 606.5, 88.25), 0.75f,
                                    CColor (255, 0, 0, 255), CColor (42, 10, 10, 255), 3}),
    Zelvo::Testing::NamedAfterCase ());

TEST (ButtonSelectionFrameTest, PlacedViewDrawsTheFirstDotAndHaloWhereExpected)
{
	ButtonSelectionFrame view (CRect (100, 50, 706, 138));
	// At (100, 50) with the default value, the first dot is chosen. Entry 3 is its halo, centred
	// at (155, 85) with radius 14, giving (141, 71, 169, 99). Entry 6 is the dot itself with
	// radius 8, giving (147, 77, 163, 93).
	const auto log = drawLogOf (view);
	ASSERT_GE (log.size (), 7u);
	EXPECT_EQ (log[3], "filled ellipse (141, 71, 169, 99)");
	EXPECT_EQ (log[6], "filled ellipse (147, 77, 163, 93)");
}

TEST (ButtonSelectionFrameTest, WithoutPathsEachEllipseIsSkippedColourAndAll)
{
	ButtonSelectionFrame view (CRect (0, 0, 606, 88));
	view.setDirty (true);
	Testing::RecordingDrawContext context;
	// With no paths, each of the six ellipses (one halo and five dots) logs "no path", and no fill
	// colour is set for it.
	context.setCreatesGraphicsPaths (false);
	view.draw (&context);
	const std::vector<std::string> expected {"mode 1",  "no path", "no path", "no path",
	                                         "no path", "no path", "no path"};
	EXPECT_EQ (Zelvo::Testing::drawLog (context), expected);
	EXPECT_FALSE (view.isDirty ());
}

TEST (ButtonSelectionFrameTest, ConstructedAsADisplayWithoutMouseOrFocus)
{
	const ButtonSelectionFrame view (CRect (1, 2, 3, 4));
	EXPECT_EQ (view.getViewSize (), CRect (1, 2, 3, 4));
	// Tag -1 and no listener: the view is built as a display, not connected to anything.
	EXPECT_EQ (view.getTag (), -1);
	EXPECT_EQ (view.getListener (), nullptr);
	EXPECT_FALSE (view.getMouseEnabled ());
	EXPECT_FALSE (view.wantsFocus ());
	EXPECT_EQ (view.frameColor, CColor (255, 0, 0, 255));
	EXPECT_EQ (view.dimColor, CColor (42, 10, 10, 255));
}

} // namespace
