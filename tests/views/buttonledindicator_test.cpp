/*
 * Checks that ButtonLEDIndicator is built mouse-disabled with its default fields, that drawing
 * records no calls yet still clears the dirty flag, and that newCopy carries every field over.
 */
#include "drawlog.h"
#include "views/buttonledindicator.h"
#include <gtest/gtest.h>

using namespace VSTGUI;
using Zelvo::ButtonLEDIndicator;

namespace {

TEST (ButtonLEDIndicatorTest, ConstructedWithDefaultsAndNoMouse)
{
	const ButtonLEDIndicator view (CRect (1, 2, 61, 10));
	EXPECT_EQ (view.getViewSize (), CRect (1, 2, 61, 10));
	EXPECT_FALSE (view.getMouseEnabled ());
	EXPECT_EQ (view.buttonIndex, 0);
	EXPECT_EQ (view.activeColor, CColor (255, 0, 0, 255));
	EXPECT_EQ (view.inactiveColor, CColor (58, 10, 10, 255));
}

TEST (ButtonLEDIndicatorTest, DrawsNothingAndClearsTheDirtyFlag)
{
	ButtonLEDIndicator view (CRect (0, 0, 60, 8));
	view.buttonIndex = 3;
	view.activeColor = CColor (1, 2, 3, 4);
	view.setDirty (true);

	Testing::RecordingDrawContext context;
	// Both drawRect and draw must leave the view clean although nothing is drawn. The failure
	// message reads the first call only when the list is not empty.
	view.drawRect (&context, view.getViewSize ());
	EXPECT_TRUE (context.getCalls ().empty ())
	    << "first call: " << Zelvo::Testing::text (context.getCalls ()[0]);
	EXPECT_FALSE (view.isDirty ());

	view.setDirty (true);
	view.draw (&context);
	EXPECT_FALSE (view.isDirty ());
}

TEST (ButtonLEDIndicatorTest, CopyCarriesTheFieldsOver)
{
	ButtonLEDIndicator view (CRect (5, 6, 65, 14));
	// A negative index and non-default colours show that the copy takes the set values, not the
	// defaults.
	view.buttonIndex = -7;
	view.activeColor = CColor (1, 2, 3, 4);
	view.inactiveColor = CColor (5, 6, 7, 8);

	// owned takes the reference that newCopy returns, so the copy is released when the test ends.
	auto copy = owned (view.newCopy ());
	auto* indicator = dynamic_cast<ButtonLEDIndicator*> (copy.get ());
	ASSERT_NE (indicator, nullptr);
	EXPECT_EQ (indicator->getViewSize (), CRect (5, 6, 65, 14));
	EXPECT_EQ (indicator->buttonIndex, -7);
	EXPECT_EQ (indicator->activeColor, CColor (1, 2, 3, 4));
	EXPECT_EQ (indicator->inactiveColor, CColor (5, 6, 7, 8));
	EXPECT_FALSE (indicator->getMouseEnabled ());
}

} // namespace
