/*
 * Runs one value table against LEDMeterView and ButtonSelectionFrame. For each case, a control is
 * placed in an attached container and given a held value through the base CControl setter. A new
 * value is then set through the control's own setter, and the test checks the stored value and
 * whether exactly one redraw of the control's rectangle was asked for.
 */
#include "views/buttonselectionframe.h"
#include "views/ledmeterview.h"
#include "vstgui/lib/cviewcontainer.h"
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace VSTGUI;

namespace {

// An attached container that records the rectangles its children ask to have redrawn.
class InvalidationRecorder : public CViewContainer
{
public:
	// Marked attached so that children's invalidations reach invalidRect, which only records them.
	InvalidationRecorder () : CViewContainer (CRect (0, 0, 1000, 1000)) { attached (nullptr); }
	void invalidRect (const CRect& rect) override { invalidated.push_back (rect); }
	std::vector<CRect> invalidated;
};

struct ValueCase
{
	const char* name;
	float held;
	float incoming;
	float expectedValue;
	bool expectRedraw;
};

// NaN keeps the held value and out-of-range values are limited to 0 and 1. A limited value that
// equals the held one still redraws, while an incoming value equal to the held one does not.
const ValueCase kValueCases[] = {
    {"the value already held", 0.5f, 0.5f, 0.5f, false},
    {"not a number", 0.5f, std::numeric_limits<float>::quiet_NaN (), 0.5f, false},
    {"a new value", 0.5f, 0.75f, 0.75f, true},
    {"above 1 is limited", 0.5f, 3.f, 1.f, true},
    {"below 0 is limited", 0.5f, -1.f, 0.f, true},
    {"0 while 0 is held", 0.f, 0.f, 0.f, false},
    {"above 1 while 1 is held still redraws", 1.f, 2.f, 1.f, true},
};

template <typename Control>
class ControlValueTest : public ::testing::Test
{};

using DisplayControls = ::testing::Types<Zelvo::LEDMeterView, Zelvo::ButtonSelectionFrame>;
TYPED_TEST_SUITE (ControlValueTest, DisplayControls);

TYPED_TEST (ControlValueTest, NewValuesAreStoredAndRedrawnUnchangedOnesIgnored)
{
	for (const auto& c : kValueCases)
	{
		// A fresh container for each case; owned holds the container, and the container holds the
		// control added to it.
		auto recorder = owned (new InvalidationRecorder);
		auto* control = new TypeParam (CRect (10, 20, 210, 40));
		recorder->addView (control);
		// The base setter puts the held value in place without the control's own checks; the
		// record is then cleared so that only the second call's redraws are looked at.
		control->CControl::setValueNormalized (c.held);
		recorder->invalidated.clear ();

		control->setValueNormalized (c.incoming);
		EXPECT_EQ (control->getValueNormalized (), c.expectedValue) << c.name;
		if (c.expectRedraw)
		{
			ASSERT_EQ (recorder->invalidated.size (), 1u) << c.name;
			EXPECT_EQ (recorder->invalidated[0], CRect (10, 20, 210, 40)) << c.name;
		}
		else
		{
			EXPECT_TRUE (recorder->invalidated.empty ()) << c.name;
		}
	}
}

} // namespace
