/*
 * Tests the creators that registerCustomViews adds to VSTGUI's view factory for LEDMeterView,
 * ButtonLEDIndicator and ButtonSelectionFrame. Registration is checked to happen once even when it
 * is called from several threads. Each creator's names, base class, default size and attribute
 * names and types are checked, along with its lack of list values and ranges. Views are built
 * through a UIViewFactory from attribute pairs plus a class entry, with or without a one-colour
 * test description. The tests then check which texts are stored, what getAttributeValue reports,
 * that other classes are refused and that copies draw like their originals.
 */
#include "drawlog.h"
#include "testnames.h"
#include "views/buttonledindicator.h"
#include "views/buttonselectionframe.h"
#include "views/ledmeterview.h"
#include "views/viewcreators.h"
#include "vstgui/testing/testuidescription.h"
#include "vstgui/uidescription/uiattributes.h"
#include "vstgui/uidescription/uiviewfactory.h"
#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace VSTGUI;
using Zelvo::ButtonLEDIndicator;
using Zelvo::ButtonSelectionFrame;
using Zelvo::LEDMeterView;
using Zelvo::Testing::drawLogOf;

namespace {

using AttributePairs = std::vector<std::pair<std::string, std::string>>;

UIAttributes attributesOf (const AttributePairs& pairs)
{
	UIAttributes attributes;
	for (const auto& [name, value] : pairs)
		attributes.setAttribute (name, value);
	return attributes;
}

// Registers first, so parameterised tests without the fixture can still look creators up. An
// unregistered name records a failure.
const IViewCreator& creatorOf (const std::string& viewName)
{
	Zelvo::registerCustomViews ();
	const IViewCreator* creator = UIViewFactory::getViewCreator (viewName);
	EXPECT_NE (creator, nullptr) << viewName << " is not registered";
	return *creator;
}

// A description with one named colour; other colours are read as colour text.
Testing::TestUIDescription makeDescription ()
{
	Testing::TestUIDescription description;
	description.colors["Amber"] = CColor (255, 191, 0, 255);
	return description;
}

// Registers the creators in SetUp, then builds views through its own factory. The description
// member is the one-colour description handed to creators that resolve colours.
class ViewCreatorsTest : public ::testing::Test
{
protected:
	void SetUp () override { Zelvo::registerCustomViews (); }

	template <typename View>
	SharedPointer<View> create (const std::string& className, AttributePairs pairs,
	                            const IUIDescription* desc = nullptr)
	{
		// The factory picks the creator by the class attribute, so it is appended to the case's
		// pairs, which this method takes by value.
		pairs.emplace_back ("class", className);
		// owned takes over the created view's reference, and shared adds one for the typed
		// pointer, so the view outlives this local. A view of another class gives a null result
		// and a recorded failure.
		auto view = owned (factory.createView (attributesOf (pairs), desc));
		auto* typed = dynamic_cast<View*> (view.get ());
		EXPECT_NE (typed, nullptr) << className << " did not create its own view class";
		return shared (typed);
	}

	UIViewFactory factory;
	Testing::TestUIDescription description = makeDescription ();
};

TEST (RegisterCustomViewsTest, RegistersEachCreatorOnceAndKeepsTheSameObjects)
{
	const char* names[] = {"LEDMeterView", "ButtonLEDIndicator", "ButtonSelectionFrame"};
	{
		// Several first calls at once: each creator is still constructed and registered once.
		std::vector<std::jthread> threads;
		// The jthreads join when the inner scope closes, so all four calls have finished before
		// the creators are looked up.
		for (int i = 0; i < 4; ++i)
			threads.emplace_back ([] { Zelvo::registerCustomViews (); });
	}
	std::vector<const IViewCreator*> first;
	for (const char* name : names)
		first.push_back (UIViewFactory::getViewCreator (name));

	// These calls after the first must neither replace a creator nor add its name a second time to
	// the factory's list.
	Zelvo::registerCustomViews ();
	Zelvo::registerCustomViews ();
	UIViewFactory factory;
	UIViewFactory::StringPtrList registered;
	factory.collectRegisteredViewNames (registered);
	for (size_t i = 0; i < std::size (names); ++i)
	{
		EXPECT_NE (first[i], nullptr) << names[i];
		EXPECT_EQ (UIViewFactory::getViewCreator (names[i]), first[i]) << names[i];
		EXPECT_EQ (std::count_if (registered.begin (), registered.end (),
		                          [&] (const std::string* n) { return *n == names[i]; }),
		           1)
		    << names[i];
	}
	// Each name must map to an instance of its own creator class.
	EXPECT_NE (dynamic_cast<const Zelvo::LEDMeterViewCreator*> (first[0]), nullptr);
	EXPECT_NE (dynamic_cast<const Zelvo::ButtonLEDIndicatorCreator*> (first[1]), nullptr);
	EXPECT_NE (dynamic_cast<const Zelvo::ButtonSelectionFrameCreator*> (first[2]), nullptr);
}

struct CreatorCase
{
	const char* viewName;
	const char* baseViewName;
	const char* displayName;
	CRect defaultRect;
	std::vector<std::string> attributeNames;
};

// Each default rectangle is what the creator gives a view built with no size attribute. The meter
// and the frame derive from CControl, the indicator from plain CView.
const CreatorCase kCreators[] = {
    {"LEDMeterView",
     "CControl",
     "LED Meter View",
     CRect (0, 0, 200, 20),
     {"num-segments", "segment-gap", "horizontal"}},
    {"ButtonLEDIndicator",
     "CView",
     "Button LED Indicator",
     CRect (0, 0, 60, 8),
     {"button-index", "active-color", "inactive-color"}},
    {"ButtonSelectionFrame",
     "CControl",
     "Button Selection Frame",
     CRect (0, 0, 606, 88),
     {"frame-color", "frame-width"}},
};

TEST_F (ViewCreatorsTest, NamesAndDefaultSizes)
{
	for (const auto& c : kCreators)
	{
		const auto& creator = creatorOf (c.viewName);
		EXPECT_STREQ (creator.getViewName (), c.viewName);
		EXPECT_STREQ (creator.getBaseViewName (), c.baseViewName) << c.viewName;
		EXPECT_STREQ (creator.getDisplayName (), c.displayName) << c.viewName;
		auto view = create<CView> (c.viewName, {});
		ASSERT_TRUE (view) << c.viewName;
		EXPECT_EQ (view->getViewSize (), c.defaultRect) << c.viewName;
	}
}

TEST_F (ViewCreatorsTest, AttributeNamesAreAppendedAfterWhatTheListHolds)
{
	for (const auto& c : kCreators)
	{
		// The list already holds two names, one of them a meter attribute. The creators append
		// after them and remove no duplicate, so the meter's list ends as first, horizontal,
		// num-segments, segment-gap, horizontal.
		StringList names {"first", "horizontal"};
		EXPECT_TRUE (creatorOf (c.viewName).getAttributeNames (names)) << c.viewName;
		std::vector<std::string> expected {"first", "horizontal"};
		expected.insert (expected.end (), c.attributeNames.begin (), c.attributeNames.end ());
		EXPECT_EQ (std::vector<std::string> (names.begin (), names.end ()), expected) << c.viewName;
	}
}

TEST_F (ViewCreatorsTest, NoListValuesAndNoRangesForAnyAttribute)
{
	for (const auto& c : kCreators)
	{
		auto names = c.attributeNames;
		// The checked names also include an unknown name, a base-class attribute and the empty
		// name.
		names.insert (names.end (), {"unknown", "control-tag", ""});
		for (const auto& name : names)
		{
			ConstStringPtrList values;
			// These are sentinel bounds: after a refusal they must be left as they were, like the
			// empty values list.
			double minValue = -5., maxValue = 5.;
			const auto& creator = creatorOf (c.viewName);
			EXPECT_FALSE (creator.getPossibleListValues (name, values))
			    << c.viewName << " " << name;
			EXPECT_TRUE (values.empty ()) << c.viewName << " " << name;
			EXPECT_FALSE (creator.getAttributeValueRange (name, minValue, maxValue))
			    << c.viewName << " " << name;
			EXPECT_EQ (minValue, -5.) << c.viewName << " " << name;
			EXPECT_EQ (maxValue, 5.) << c.viewName << " " << name;
		}
	}
}

struct TypeCase
{
	friend void PrintTo (const TypeCase& c, std::ostream* os) { *os << c.name; }
	const char* name;
	const char* viewName;
	const char* attributeName;
	IViewCreator::AttrType expected;
};

class AttributeTypeTest : public ::testing::TestWithParam<TypeCase>
{};

// Types match only the exact name. A capital letter, a trailing space, another creator's attribute
// or a base-class attribute all give kUnknownType.
TEST_P (AttributeTypeTest, TypeByExactName)
{
	const auto& c = GetParam ();
	EXPECT_EQ (creatorOf (c.viewName).getAttributeType (c.attributeName), c.expected)
	    << c.viewName << " \"" << c.attributeName << "\"";
}

INSTANTIATE_TEST_SUITE_P (
    Table, AttributeTypeTest,
    ::testing::Values (TypeCase {"LEDMeterView num-segments", "LEDMeterView", "num-segments",
                                 IViewCreator::kIntegerType},
                       TypeCase {"LEDMeterView segment-gap", "LEDMeterView", "segment-gap",
                                 IViewCreator::kFloatType},
                       TypeCase {"LEDMeterView horizontal", "LEDMeterView", "horizontal",
                                 IViewCreator::kBooleanType},
                       TypeCase {"LEDMeterView capital H", "LEDMeterView", "Horizontal",
                                 IViewCreator::kUnknownType},
                       TypeCase {"LEDMeterView trailing space", "LEDMeterView", "horizontal ",
                                 IViewCreator::kUnknownType},
                       TypeCase {"LEDMeterView frame-color", "LEDMeterView", "frame-color",
                                 IViewCreator::kUnknownType},
                       TypeCase {"ButtonLEDIndicator button-index", "ButtonLEDIndicator",
                                 "button-index", IViewCreator::kIntegerType},
                       TypeCase {"ButtonLEDIndicator active-color", "ButtonLEDIndicator",
                                 "active-color", IViewCreator::kColorType},
                       TypeCase {"ButtonLEDIndicator inactive-color", "ButtonLEDIndicator",
                                 "inactive-color", IViewCreator::kColorType},
                       TypeCase {"ButtonLEDIndicator num-segments", "ButtonLEDIndicator",
                                 "num-segments", IViewCreator::kUnknownType},
                       TypeCase {"ButtonSelectionFrame frame-color", "ButtonSelectionFrame",
                                 "frame-color", IViewCreator::kColorType},
                       TypeCase {"ButtonSelectionFrame frame-width", "ButtonSelectionFrame",
                                 "frame-width", IViewCreator::kFloatType},
                       TypeCase {"ButtonSelectionFrame empty", "ButtonSelectionFrame", "",
                                 IViewCreator::kUnknownType},
                       TypeCase {"ButtonSelectionFrame control-tag", "ButtonSelectionFrame",
                                 "control-tag", IViewCreator::kUnknownType}),
    Zelvo::Testing::NamedAfterCase ());

struct MeterAttributesCase
{
	friend void PrintTo (const MeterAttributesCase& c, std::ostream* os) { *os << c.name; }
	const char* name;
	AttributePairs attributes;
	int32_t numSegments;
	double segmentGap;
	bool horizontal;
};

class LEDMeterAttributesTest : public ViewCreatorsTest,
                               public ::testing::WithParamInterface<MeterAttributesCase>
{};

TEST_P (LEDMeterAttributesTest, StoresWhatParsesAndKeepsTheRest)
{
	const auto& c = GetParam ();
	auto meter = create<LEDMeterView> ("LEDMeterView", c.attributes);
	ASSERT_TRUE (meter) << c.name;
	EXPECT_EQ (meter->numSegments, c.numSegments) << c.name;
	EXPECT_EQ (meter->segmentGap, c.segmentGap) << c.name;
	EXPECT_EQ (meter->horizontal, c.horizontal) << c.name;
}

// Text that does not parse as the field's type leaves that field at its default: a word, a
// fraction or 2^31 for the count, or "False" for the boolean. Parsed values are stored without
// range checks, and each attribute is handled on its own.
INSTANTIATE_TEST_SUITE_P (
    Table, LEDMeterAttributesTest,
    ::testing::Values (
        MeterAttributesCase {"none: the defaults", {}, 9, 2., true},
        MeterAttributesCase {
            "all three",
            {{"num-segments", "12"}, {"segment-gap", "1.5"}, {"horizontal", "false"}},
            12,
            1.5,
            false},
        MeterAttributesCase {"unparsable count", {{"num-segments", "twelve"}}, 9, 2., true},
        MeterAttributesCase {"fractional count", {{"num-segments", "12.5"}}, 9, 2., true},
        MeterAttributesCase {"count beyond int32", {{"num-segments", "2147483648"}}, 9, 2., true},
        MeterAttributesCase {"negative values are stored unchecked",
                             {{"num-segments", "-4"}, {"segment-gap", "-3"}},
                             -4,
                             -3.,
                             true},
        MeterAttributesCase {"unparsable gap", {{"segment-gap", "wide"}}, 9, 2., true},
        MeterAttributesCase {"boolean is case-sensitive", {{"horizontal", "False"}}, 9, 2., true},
        MeterAttributesCase {"one bad attribute does not stop the others",
                             {{"num-segments", "x"}, {"segment-gap", "0"}, {"horizontal", "false"}},
                             9,
                             0.,
                             false}),
    Zelvo::Testing::NamedAfterCase ());

struct IndicatorAttributesCase
{
	friend void PrintTo (const IndicatorAttributesCase& c, std::ostream* os) { *os << c.name; }
	const char* name;
	AttributePairs attributes;
	bool withDescription;
	int32_t buttonIndex;
	CColor activeColor;
	CColor inactiveColor;
};

class ButtonLEDIndicatorAttributesTest
: public ViewCreatorsTest,
  public ::testing::WithParamInterface<IndicatorAttributesCase>
{};

TEST_P (ButtonLEDIndicatorAttributesTest, StoresWhatResolvesAndKeepsTheRest)
{
	const auto& c = GetParam ();
	auto indicator = create<ButtonLEDIndicator> ("ButtonLEDIndicator", c.attributes,
	                                             c.withDescription ? &description : nullptr);
	ASSERT_TRUE (indicator) << c.name;
	EXPECT_EQ (indicator->buttonIndex, c.buttonIndex) << c.name;
	EXPECT_EQ (indicator->activeColor, c.activeColor)
	    << c.name << ": " << indicator->activeColor.toString ();
	EXPECT_EQ (indicator->inactiveColor, c.inactiveColor)
	    << c.name << ": " << indicator->inactiveColor.toString ();
}

const CColor kDefaultActive (255, 0, 0, 255);
const CColor kDefaultInactive (58, 10, 10, 255);

// Colours resolve only with a description, either by name or as colour text with optional alpha.
// An unknown name keeps its default, while the other colour in the same set still applies.
INSTANTIATE_TEST_SUITE_P (
    Table, ButtonLEDIndicatorAttributesTest,
    ::testing::Values (
        IndicatorAttributesCase {
            "none: the defaults", {}, true, 0, kDefaultActive, kDefaultInactive},
        IndicatorAttributesCase {
            "index and both colours",
            {{"button-index", "3"}, {"active-color", "Amber"}, {"inactive-color", "#11223344"}},
            true,
            3,
            CColor (255, 191, 0, 255),
            CColor (0x11, 0x22, 0x33, 0x44)},
        IndicatorAttributesCase {
            "negative index", {{"button-index", "-3"}}, true, -3, kDefaultActive, kDefaultInactive},
        IndicatorAttributesCase {"unparsable index",
                                 {{"button-index", "third"}},
                                 true,
                                 0,
                                 kDefaultActive,
                                 kDefaultInactive},
        IndicatorAttributesCase {"colours need a description",
                                 {{"active-color", "#00FF00"}, {"inactive-color", "Amber"}},
                                 false,
                                 0,
                                 kDefaultActive,
                                 kDefaultInactive},
        IndicatorAttributesCase {"unknown colour name",
                                 {{"active-color", "Mauve"}, {"inactive-color", "#0000FF"}},
                                 true,
                                 0,
                                 kDefaultActive,
                                 CColor (0, 0, 255, 255)}),
    Zelvo::Testing::NamedAfterCase ());

// The frame colour follows the same rule: a name or colour text resolves with a description, and
// otherwise the colour stays the default red. The dim colour is never changed by this attribute.
TEST_F (ViewCreatorsTest, FrameColourResolvesThroughTheDescriptionOnly)
{
	const struct
	{
		const char* name;
		const char* text;
		bool withDescription;
		CColor expected;
	} cases[] = {
	    {"named colour", "Amber", true, CColor (255, 191, 0, 255)},
	    {"colour text with alpha", "#10203080", true, CColor (0x10, 0x20, 0x30, 0x80)},
	    {"no description", "#10203080", false, CColor (255, 0, 0, 255)},
	    {"unresolvable", "not a colour", true, CColor (255, 0, 0, 255)},
	};
	for (const auto& c : cases)
	{
		auto frame =
		    create<ButtonSelectionFrame> ("ButtonSelectionFrame", {{"frame-color", c.text}},
		                                  c.withDescription ? &description : nullptr);
		ASSERT_TRUE (frame) << c.name;
		EXPECT_EQ (frame->frameColor, c.expected)
		    << c.name << ": " << frame->frameColor.toString ();
		EXPECT_EQ (frame->dimColor, CColor (42, 10, 10, 255)) << c.name;
	}
}

TEST_F (ViewCreatorsTest, FrameWidthIsAcceptedAndChangesNothing)
{
	auto plain = create<ButtonSelectionFrame> ("ButtonSelectionFrame", {});
	auto withWidth =
	    create<ButtonSelectionFrame> ("ButtonSelectionFrame", {{"frame-width", "7"}}, &description);
	ASSERT_TRUE (plain && withWidth);
	// The frame draws the same with or without a width, and the creator reports 3 rather than the
	// 7 it was given.
	EXPECT_EQ (drawLogOf (*withWidth), drawLogOf (*plain));
	std::string value;
	EXPECT_TRUE (creatorOf ("ButtonSelectionFrame")
	                 .getAttributeValue (withWidth, "frame-width", value, nullptr));
	EXPECT_EQ (value, "3");
}

// Base attributes act on the creator's result. An origin moves the default 200 × 20 meter to (10,
// 20, 210, 40), a size replaces the frame's default 606 × 88 at the origin, and control-tag sets
// the tag.
TEST_F (ViewCreatorsTest, BaseClassAttributesApplyAfterTheViewsOwn)
{
	auto meter =
	    create<LEDMeterView> ("LEDMeterView", {{"origin", "10, 20"}, {"control-tag", "3"}});
	ASSERT_TRUE (meter);
	EXPECT_EQ (meter->getViewSize (), CRect (10, 20, 210, 40));
	EXPECT_EQ (meter->getTag (), 3);

	auto frame = create<ButtonSelectionFrame> ("ButtonSelectionFrame",
	                                           {{"control-tag", "0"}, {"size", "600, 80"}});
	ASSERT_TRUE (frame);
	EXPECT_EQ (frame->getTag (), 0);
	EXPECT_EQ (frame->getViewSize (), CRect (0, 0, 600, 80));

	auto indicator = create<ButtonLEDIndicator> ("ButtonLEDIndicator", {{"size", "30, 4"}});
	ASSERT_TRUE (indicator);
	EXPECT_EQ (indicator->getViewSize (), CRect (0, 0, 30, 4));
}

TEST_F (ViewCreatorsTest, ApplyRefusesViewsOfOtherClassesAndChangesNothing)
{
	const AttributePairs everything {{"num-segments", "3"},     {"segment-gap", "9"},
	                                 {"horizontal", "false"},   {"button-index", "4"},
	                                 {"active-color", "Amber"}, {"inactive-color", "Amber"},
	                                 {"frame-color", "Amber"},  {"frame-width", "1"}};
	const auto attributes = attributesOf (everything);
	for (const auto& c : kCreators)
	{
		const auto& creator = creatorOf (c.viewName);
		// A view built by the creator itself, used only to skip the views of the creator's own
		// class.
		const auto ownView = owned (creator.create (UIAttributes (), nullptr));
		const std::vector<SharedPointer<CView>> views {
		    owned (new CView (CRect (0, 0, 10, 10))), owned (new CControl (CRect (0, 0, 10, 10))),
		    owned (new LEDMeterView (CRect (0, 0, 200, 20))),
		    owned (new ButtonLEDIndicator (CRect (0, 0, 60, 8))),
		    owned (new ButtonSelectionFrame (CRect (0, 0, 606, 88)))};
		for (const auto& view : views)
		{
			const CView& own = *ownView;
			const CView& other = *view;
			if (typeid (other) == typeid (own))
				continue;
			// The drawing of a copy taken before apply is the reference, so any change apply made
			// to the view shows up as a differing draw log.
			const auto before = drawLogOf (*owned (view->newCopy ()));
			EXPECT_FALSE (creator.apply (view, attributes, &description))
			    << c.viewName << " applied to a " << typeid (other).name ();
			EXPECT_EQ (drawLogOf (*view), before)
			    << c.viewName << " changed a " << typeid (other).name ();
		}
		// A null view is refused as well.
		EXPECT_FALSE (creator.apply (nullptr, attributes, &description)) << c.viewName;
	}
}

// The factory applies the LEDMeterView creator and then its base creators. The meter creator's
// refusal of a plain CControl must stop that chain, so the tag stays 7 and the size stays
// unchanged.
TEST_F (ViewCreatorsTest, RefusalStopsTheBaseCreatorsToo)
{
	auto control = owned (new CControl (CRect (0, 0, 10, 10), nullptr, 7));
	EXPECT_FALSE (factory.applyCustomViewAttributeValues (
	    control, "LEDMeterView", attributesOf ({{"control-tag", "2"}, {"origin", "5, 5"}}),
	    nullptr));
	EXPECT_EQ (control->getTag (), 7);
	EXPECT_EQ (control->getViewSize (), CRect (0, 0, 10, 10));
}

struct ValueReportCase
{
	friend void PrintTo (const ValueReportCase& c, std::ostream* os) { *os << c.name; }
	const char* name;
	const char* viewName;
	const char* attributeName;
	bool expectedResult;
	const char* expectedText;
};

class AttributeValueTest : public ViewCreatorsTest,
                           public ::testing::WithParamInterface<ValueReportCase>
{};

// The views behind the reports hold non-default fields: the meter 12 vertical segments with a gap
// of 1.5, the indicator index −3, the frame a red frame colour set by its attribute.
TEST_P (AttributeValueTest, Reports)
{
	const auto& c = GetParam ();
	// Every creator receives the whole set and takes only its own names, so each view ends up
	// holding non-default fields.
	const AttributePairs attributes {{"num-segments", "12"},       {"segment-gap", "1.5"},
	                                 {"horizontal", "false"},      {"button-index", "-3"},
	                                 {"frame-color", "#FF000080"}, {"frame-width", "8"}};
	auto view = create<CView> (c.viewName, attributes, &description);
	ASSERT_TRUE (view) << c.name;
	// The sentinel text shows whether a refusing call left the string as it was.
	std::string text = "unchanged";
	EXPECT_EQ (creatorOf (c.viewName).getAttributeValue (view, c.attributeName, text, &description),
	           c.expectedResult)
	    << c.name;
	EXPECT_EQ (text, c.expectedText) << c.name;
}

// The meter reports its defaults whatever the view holds, and the frame width is always reported
// as 3. Neither colour attribute is reported at all, so values stored from a description do not
// round-trip through getAttributeValue.
INSTANTIATE_TEST_SUITE_P (
    Table, AttributeValueTest,
    ::testing::Values (
        ValueReportCase {"segment count: always the default", "LEDMeterView", "num-segments", true,
                         "9"},
        ValueReportCase {"gap: always the default", "LEDMeterView", "segment-gap", true, "2"},
        ValueReportCase {"orientation: always the default", "LEDMeterView", "horizontal", true,
                         "true"},
        ValueReportCase {"name with a capital", "LEDMeterView", "Horizontal", false, "unchanged"},
        ValueReportCase {"another creator's name", "LEDMeterView", "button-index", false,
                         "unchanged"},
        ValueReportCase {"button index", "ButtonLEDIndicator", "button-index", true, "-3"},
        ValueReportCase {"active colour is not reported", "ButtonLEDIndicator", "active-color",
                         false, "unchanged"},
        ValueReportCase {"inactive colour is not reported", "ButtonLEDIndicator", "inactive-color",
                         false, "unchanged"},
        ValueReportCase {"frame width: always 3", "ButtonSelectionFrame", "frame-width", true, "3"},
        ValueReportCase {"frame colour is not reported", "ButtonSelectionFrame", "frame-color",
                         false, "unchanged"},
        ValueReportCase {"unknown name", "ButtonSelectionFrame", "size", false, "unchanged"}),
    Zelvo::Testing::NamedAfterCase ());

TEST_F (ViewCreatorsTest, ButtonIndexIsReportedAsDecimalText)
{
	// The cases include both int32 extremes, whose decimal text has ten digits plus an optional
	// sign.
	const struct
	{
		int32_t index;
		const char* expected;
	} cases[] = {
	    {0, "0"}, {3, "3"}, {-3, "-3"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
	const auto& creator = creatorOf ("ButtonLEDIndicator");
	for (const auto& c : cases)
	{
		auto indicator = owned (new ButtonLEDIndicator (CRect (0, 0, 60, 8)));
		indicator->buttonIndex = c.index;
		// The text starts longer than any expected result, to show that the result replaces the
		// string instead of overwriting its start.
		std::string text = "a longer text that must be replaced whole";
		EXPECT_TRUE (creator.getAttributeValue (indicator, "button-index", text, nullptr))
		    << c.index;
		EXPECT_EQ (text, c.expected) << c.index;
	}
}

// A creator reports nothing for a view of another class or for null, and it leaves the text
// untouched.
TEST_F (ViewCreatorsTest, ValuesOfViewsOfOtherClassesAreNotReported)
{
	auto control = owned (new CControl (CRect (0, 0, 10, 10)));
	auto meter = owned (new LEDMeterView (CRect (0, 0, 200, 20)));
	const struct
	{
		const char* viewName;
		CView* view;
		const char* attributeName;
	} cases[] = {
	    {"LEDMeterView", control, "num-segments"},
	    {"LEDMeterView", nullptr, "num-segments"},
	    {"ButtonLEDIndicator", meter, "button-index"},
	    {"ButtonSelectionFrame", meter, "frame-width"},
	};
	for (const auto& c : cases)
	{
		std::string text = "unchanged";
		EXPECT_FALSE (
		    creatorOf (c.viewName).getAttributeValue (c.view, c.attributeName, text, nullptr))
		    << c.viewName << " " << c.attributeName;
		EXPECT_EQ (text, "unchanged") << c.viewName;
	}
}

TEST_F (ViewCreatorsTest, CopiesDrawLikeTheirOriginals)
{
	const struct
	{
		const char* viewName;
		AttributePairs attributes;
		float value;
	} cases[] = {
	    {"LEDMeterView",
	     {{"num-segments", "5"}, {"segment-gap", "3.5"}, {"horizontal", "false"}},
	     0.75f},
	    {"ButtonSelectionFrame", {{"frame-color", "Amber"}}, 0.25f},
	};
	for (const auto& c : cases)
	{
		auto view = create<CControl> (c.viewName, c.attributes, &description);
		auto defaults = create<CControl> (c.viewName, {});
		ASSERT_TRUE (view && defaults) << c.viewName;
		// Both views get the same rectangle and value, so the only difference between view and
		// defaults is the attributes.
		view->setViewSize (CRect (7, 9, 407, 109));
		defaults->setViewSize (CRect (7, 9, 407, 109));
		view->setValueNormalized (c.value);
		defaults->setValueNormalized (c.value);
		// newCopy must keep the dynamic type and every drawn field. The defaults' differing
		// drawing shows that the comparison is not vacuous.
		auto copy = owned (view->newCopy ());
		const CView& copied = *copy;
		const CView& original = *view;
		ASSERT_EQ (typeid (copied), typeid (original)) << c.viewName;

		const auto drawing = drawLogOf (*view);
		EXPECT_EQ (drawLogOf (*copy), drawing) << c.viewName;
		EXPECT_NE (drawLogOf (*defaults), drawing)
		    << c.viewName << ": the attributes show in the drawing";
	}
}

} // namespace
