/*
 * Tests CControl's value handling and its listener calls. Plain and normalized values are clamped
 * to the min..max range: NaN ends at the maximum, and an empty range reads 0 when normalized.
 * Narrowing the range pulls the value inside it. An edit gesture and a tag change reach the
 * listener in a fixed order. A copy carries the view size, value, range, default, tag, listener
 * and mouse flag, and starts with one reference. Each case builds a fresh control, so no state
 * passes from one case to the next.
 */
#include "vstgui/lib/controls/ccontrol.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN ();
constexpr float kInf = std::numeric_limits<float>::infinity ();

// One row holds a range, a normalized input, the plain value expected and the normalized value
// read back. For example, the range -10..10 with 0.25 gives -10 + 0.25 × 20 = -5.
struct NormalizedCase
{
	const char* name;
	float min;
	float max;
	float input;
	float expectedValue;
	float expectedNormalized;
};

TEST (CControlTest, SetValueNormalizedLimitsToTheRange)
{
	const NormalizedCase cases[] = {
	    {"zero", 0.f, 1.f, 0.f, 0.f, 0.f},
	    {"half", 0.f, 1.f, 0.5f, 0.5f, 0.5f},
	    {"one", 0.f, 1.f, 1.f, 1.f, 1.f},
	    {"above one", 0.f, 1.f, 1.5f, 1.f, 1.f},
	    {"below zero", 0.f, 1.f, -0.25f, 0.f, 0.f},
	    {"NaN takes the top", 0.f, 1.f, kNaN, 1.f, 1.f},
	    {"plus infinity", 0.f, 1.f, kInf, 1.f, 1.f},
	    {"minus infinity", 0.f, 1.f, -kInf, 0.f, 0.f},
	    {"range 0..4, half", 0.f, 4.f, 0.5f, 2.f, 0.5f},
	    {"range -10..10, quarter", -10.f, 10.f, 0.25f, -5.f, 0.25f},
	    {"range 0..4, above", 0.f, 4.f, 3.f, 4.f, 1.f},
	};
	for (const auto& c : cases)
	{
		CControl control (CRect (0, 0, 10, 10));
		control.setMin (c.min);
		control.setMax (c.max);
		control.setValueNormalized (c.input);
		EXPECT_FLOAT_EQ (control.getValue (), c.expectedValue) << c.name;
		EXPECT_FLOAT_EQ (control.getValueNormalized (), c.expectedNormalized) << c.name;
	}
}

TEST (CControlTest, SetValueLimitsToMinAndMax)
{
	const struct
	{
		const char* name;
		float input;
		float expected;
	} cases[] = {
	    {"inside", 2.5f, 2.5f}, {"above", 7.f, 4.f}, {"below", -1.f, 1.f}, {"NaN", kNaN, 4.f}};
	for (const auto& c : cases)
	{
		CControl control (CRect (0, 0, 10, 10));
		// Max is set before min, so the range goes from the default 0..1 to 0..4 and then to 1..4.
		// Inputs above 4 clamp to 4, and those below 1 clamp to 1.
		control.setMax (4.f);
		control.setMin (1.f);
		control.setValue (c.input);
		EXPECT_FLOAT_EQ (control.getValue (), c.expected) << c.name;
	}
}

TEST (CControlTest, DefaultsAndEmptyRange)
{
	CControl control (CRect (1, 2, 3, 4));
	EXPECT_EQ (control.getMin (), 0.f);
	EXPECT_EQ (control.getMax (), 1.f);
	EXPECT_EQ (control.getValue (), 0.f);
	EXPECT_EQ (control.getTag (), 0);
	EXPECT_EQ (control.getListener (), nullptr);

	// With min 0 and max 0 the range is empty, and the normalized value must come out as 0.
	control.setMax (0.f);
	EXPECT_EQ (control.getValueNormalized (), 0.f) << "an empty range must not divide by zero";
}

TEST (CControlTest, NarrowingTheRangeMovesTheValueInside)
{
	CControl control (CRect (0, 0, 1, 1));
	// The value 0.9 lies inside the default range 0..1. Lowering the max to 0.5 must clamp it to
	// 0.5.
	control.setValue (0.9f);
	control.setMax (0.5f);
	EXPECT_FLOAT_EQ (control.getValue (), 0.5f);
}

// Logs each callback as a word followed by the control's tag, so that a test can compare the whole
// sequence at once.
class RecordingListener : public IControlListener
{
public:
	void valueChanged (CControl* control) override { log.push_back ("value " + name (control)); }
	void controlBeginEdit (CControl* control) override
	{
		log.push_back ("begin " + name (control));
	}
	void controlEndEdit (CControl* control) override { log.push_back ("end " + name (control)); }
	void controlTagWillChange (CControl* control) override
	{
		log.push_back ("will " + name (control));
	}
	void controlTagDidChange (CControl* control) override
	{
		log.push_back ("did " + name (control));
	}

	std::vector<std::string> log;

private:
	// The tag is the control's name in the log, so a tag change logs "will" with the old tag and
	// "did" with the new one.
	static std::string name (CControl* control) { return std::to_string (control->getTag ()); }
};

TEST (CControlTest, EditGestureReachesTheListenerInOrder)
{
	RecordingListener listener;
	CControl control (CRect (0, 0, 10, 10), &listener, 7);
	control.beginEdit ();
	EXPECT_TRUE (control.isEditing ());
	control.setValue (0.3f);
	control.valueChanged ();
	control.endEdit ();
	EXPECT_FALSE (control.isEditing ());
	// The log shows "will 7" and then "did 9": the listener hears about the change both before and
	// after the tag moves from 7 to 9.
	control.setTag (9);
	EXPECT_EQ (listener.log,
	           (std::vector<std::string> {"begin 7", "value 7", "end 7", "will 7", "did 9"}));
}

TEST (CControlTest, CopyCarriesValueRangeTagAndListener)
{
	RecordingListener listener;
	CControl control (CRect (5, 6, 25, 16), &listener, 3);
	control.setMin (-2.f);
	control.setMax (2.f);
	control.setValue (1.f);
	control.setDefaultValue (0.25f);
	control.setMouseEnabled (false);

	// newCopy returns a view, which is cast back to CControl and held by owned. A reference count
	// of 1 shows the copy starts with a single reference of its own.
	auto copy = owned (dynamic_cast<CControl*> (control.newCopy ()));
	ASSERT_TRUE (copy);
	EXPECT_EQ (copy->getViewSize (), control.getViewSize ());
	EXPECT_EQ (copy->getValue (), 1.f);
	EXPECT_EQ (copy->getMin (), -2.f);
	EXPECT_EQ (copy->getMax (), 2.f);
	EXPECT_EQ (copy->getDefaultValue (), 0.25f);
	EXPECT_EQ (copy->getTag (), 3);
	EXPECT_EQ (copy->getListener (), &listener);
	EXPECT_FALSE (copy->getMouseEnabled ());
	EXPECT_EQ (copy->getNbReference (), 1);
}

} // namespace
