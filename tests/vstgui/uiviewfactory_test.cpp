/*
 * Checks UIViewFactory. It maps the "class" attribute to a registered view creator, lets that
 * creator make the view, and then applies attributes by walking the base-view chain of creators,
 * for example TestLevelControl, then CControl, then CView. Registration goes through static calls
 * into one shared registry. The fixture therefore owns every creator it makes and unregisters them
 * all in TearDown. create() builds UIAttributes from name/value pairs and hands them to the
 * factory. The tests cover replacing and removing registrations, a chain stopped by an apply that
 * answers false, a chain that loops, and resolving tags through a description.
 */
#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/testing/testuidescription.h"
#include "vstgui/uidescription/uiattributes.h"
#include "vstgui/uidescription/uiviewfactory.h"
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

// A control class of the test's own with one attribute, "level".
class LevelControl : public CControl
{
public:
	// Every control starts at (0, 0, 50, 10); the tests compare against this to tell whether
	// CView's size and origin were applied.
	LevelControl () : CControl (CRect (0, 0, 50, 10)) {}
	int32_t level {0};
};

class LevelControlCreator : public ViewCreatorAdapter
{
public:
	explicit LevelControlCreator (const char* viewName = "TestLevelControl",
	                              const char* baseViewName = "CControl")
	: name (viewName)
	, baseName (baseViewName)
	{}
	IdStringPtr getViewName () const override { return name; }
	IdStringPtr getBaseViewName () const override { return baseName; }
	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// Counts creations, so a test can tell which of two same-named creators was used; it is
		// mutable because create is const.
		++created;
		return new LevelControl ();
	}
	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription*) const override
	{
		auto* control = dynamic_cast<LevelControl*> (view);
		if (!control)
			return false;
		// level stays as it was when "level" is absent or not an integer, and apply still answers
		// true so the chain goes on to the base creators.
		attributes.getIntegerAttribute ("level", control->level);
		return true;
	}

	const char* name;
	const char* baseName;
	mutable int created {0};
};

// Answers apply with false: the view factory must not go on to the base creators.
class RefusingCreator : public LevelControlCreator
{
public:
	RefusingCreator () : LevelControlCreator ("TestRefusingControl") {}
	// Answers false for every view.
	bool apply (CView*, const UIAttributes&, const IUIDescription*) const override { return false; }
};

// Creates a plain CView while naming CControl as its base, so the base creator receives a view of
// a class it does not handle.
class PlainViewCreator : public ViewCreatorAdapter
{
public:
	IdStringPtr getViewName () const override { return "TestPlainOnControl"; }
	IdStringPtr getBaseViewName () const override { return "CControl"; }
	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		return new CView (CRect (0, 0, 5, 5));
	}
};

class UIViewFactoryTest : public ::testing::Test
{
protected:
	// Registrations are global: without this, a creator destroyed with the fixture would stay
	// filed under its name for later tests.
	void TearDown () override
	{
		for (const auto& creator : creators)
			UIViewFactory::unregisterViewCreator (*creator);
	}
	// A creator that lives until the test's registrations are undone.
	template <typename Creator, typename... Args>
	Creator& makeCreator (Args... args)
	{
		// The fixture's vector keeps ownership until after TearDown has unregistered the creator,
		// and the returned reference is valid only while the fixture lives.
		auto creator = std::make_unique<Creator> (args...);
		auto& result = *creator;
		creators.push_back (std::move (creator));
		return result;
	}
	void registerCreator (const IViewCreator& creator)
	{
		UIViewFactory::registerViewCreator (creator);
	}
	SharedPointer<CView> create (std::initializer_list<std::pair<const char*, const char*>> pairs,
	                             const IUIDescription* description = nullptr)
	{
		UIAttributes attributes;
		for (const auto& [name, value] : pairs)
			attributes.setAttribute (name, value);
		// owned adopts the reference that createView returns, so the view is released with the
		// SharedPointer; a null result gives an empty pointer, which the tests check with
		// EXPECT_FALSE.
		return owned (factory.createView (attributes, description));
	}
	size_t countRegistered (const std::string& name) const
	{
		// Collects every registered name and counts those equal to the given one, so a test can
		// see whether a name is filed once.
		UIViewFactory::StringPtrList names;
		factory.collectRegisteredViewNames (names);
		return static_cast<size_t> (std::count_if (names.begin (), names.end (),
		                                           [&] (const auto* n) { return *n == name; }));
	}

	UIViewFactory factory;
	std::vector<std::unique_ptr<IViewCreator>> creators;
};

TEST_F (UIViewFactoryTest, StandardCreatorsAreRegistered)
{
	EXPECT_EQ (countRegistered ("CView"), 1u);
	EXPECT_EQ (countRegistered ("CControl"), 1u);
	auto view = create ({{"class", "CView"}, {"origin", "10, 20"}, {"size", "30, 40"}});
	ASSERT_TRUE (view);
	// "size" is width and height, so origin (10, 20) and size (30, 40) give the rect (10, 20, 40,
	// 60).
	EXPECT_EQ (view->getViewSize (), CRect (10, 20, 40, 60));
}

TEST_F (UIViewFactoryTest, UnknownOrMissingClassCreatesNothing)
{
	EXPECT_FALSE (create ({{"class", "NoSuchView"}}));
	// Without a "class" attribute nothing is created.
	EXPECT_FALSE (create ({{"origin", "0, 0"}}));
}

TEST_F (UIViewFactoryTest, AttributesApplyThroughTheWholeBaseChain)
{
	auto& creator = makeCreator<LevelControlCreator> ();
	registerCreator (creator);
	Testing::TestUIDescription description;
	// control-tag "Mode" resolves to 4 by name through this description.
	description.tags["Mode"] = 4;

	auto view = create ({{"class", "TestLevelControl"},
	                     {"level", "3"},
	                     {"control-tag", "Mode"},
	                     {"min-value", "0"},
	                     {"max-value", "4"},
	                     {"default-value", "2"},
	                     {"origin", "100, 50"},
	                     {"mouse-enabled", "false"},
	                     {"transparent", "true"}},
	                    &description);
	auto* control = dynamic_cast<LevelControl*> (view.get ());
	ASSERT_NE (control, nullptr);
	EXPECT_EQ (control->level, 3);
	EXPECT_EQ (control->getTag (), 4);
	EXPECT_EQ (control->getMax (), 4.f);
	EXPECT_EQ (control->getDefaultValue (), 2.f);
	// origin moves the creator's 50x10 rect to (100, 50), which gives (100, 50, 150, 60).
	EXPECT_EQ (control->getViewSize (), CRect (100, 50, 150, 60))
	    << "origin moves the view and keeps the size its creator gave";
	EXPECT_FALSE (control->getMouseEnabled ());
	EXPECT_TRUE (control->getTransparency ());
}

TEST_F (UIViewFactoryTest, ApplyAnsweringFalseStopsTheChain)
{
	auto& creator = makeCreator<RefusingCreator> ();
	registerCreator (creator);
	auto view = create ({{"class", "TestRefusingControl"}, {"control-tag", "5"}, {"size", "1, 1"}});
	ASSERT_TRUE (view) << "the view is still created";
	auto* control = dynamic_cast<CControl*> (view.get ());
	// control-tag and size were both given, yet the tag stays 0 and the size stays 50x10: the
	// chain ended at the refusing apply.
	EXPECT_EQ (control->getTag (), 0) << "CControl's attributes must not be applied";
	EXPECT_EQ (control->getViewSize (), CRect (0, 0, 50, 10)) << "nor CView's";
}

TEST_F (UIViewFactoryTest, BaseCreatorRefusesViewsOfAnotherClass)
{
	// A plain view with a base of "CControl": CControl's apply answers false and CView's
	// attributes are not reached.
	registerCreator (makeCreator<PlainViewCreator> ());
	auto view = create ({{"class", "TestPlainOnControl"}, {"size", "30, 30"}});
	ASSERT_TRUE (view);
	// The size 30x30 is not applied, and the view keeps the 5x5 its creator gave it.
	EXPECT_EQ (view->getViewSize (), CRect (0, 0, 5, 5));
}

TEST_F (UIViewFactoryTest, ControlTagByNameByNumberOrNotAtAll)
{
	auto& creator = makeCreator<LevelControlCreator> ();
	registerCreator (creator);
	Testing::TestUIDescription description;
	description.tags["Meter"] = 2;
	struct Listener : IControlListener
	{
		void valueChanged (CControl*) override {}
	} listener;
	// Giving the description a listener lets the cases see when resolving control-tag also hands
	// that listener to the control.
	description.listener = &listener;

	// A number works with or without a description, while a name needs one. An unknown name or
	// empty text leaves the tag at 0. A listener is attached only when a description was passed
	// and the tag resolved.
	const struct
	{
		const char* tagText;
		bool withDescription;
		int32_t expectedTag;
		bool expectListener;
	} cases[] = {
	    {"Meter", true, 2, true},   {"3", true, 3, true},        {"3", false, 3, false},
	    {"Meter", false, 0, false}, {"Unknown", true, 0, false}, {"", true, 0, false},
	};
	for (const auto& c : cases)
	{
		auto view = create ({{"class", "TestLevelControl"}, {"control-tag", c.tagText}},
		                    c.withDescription ? &description : nullptr);
		auto* control = dynamic_cast<CControl*> (view.get ());
		ASSERT_NE (control, nullptr) << c.tagText;
		EXPECT_EQ (control->getTag (), c.expectedTag) << '"' << c.tagText << '"';
		EXPECT_EQ (control->getListener () != nullptr, c.expectListener) << '"' << c.tagText << '"';
	}
}

TEST_F (UIViewFactoryTest, RegisteringTwiceKeepsOneCreatorPerName)
{
	auto& first = makeCreator<LevelControlCreator> ();
	auto& second = makeCreator<LevelControlCreator> ();
	registerCreator (first);
	// Registering one creator twice keeps a single entry, and a different creator under the same
	// name then replaces it, so only second's counter rises.
	registerCreator (first);
	EXPECT_EQ (countRegistered ("TestLevelControl"), 1u);
	registerCreator (second);
	EXPECT_EQ (countRegistered ("TestLevelControl"), 1u);
	EXPECT_EQ (UIViewFactory::getViewCreator ("TestLevelControl"), &second);

	create ({{"class", "TestLevelControl"}});
	create ({{"class", "TestLevelControl"}});
	EXPECT_EQ (first.created, 0);
	EXPECT_EQ (second.created, 2);
}

TEST_F (UIViewFactoryTest, UnregisterRemovesOnlyTheFiledCreator)
{
	auto& filed = makeCreator<LevelControlCreator> ();
	auto& other = makeCreator<LevelControlCreator> ();
	registerCreator (filed);
	// other is not the creator filed under the name, and unregistering it leaves filed registered.
	UIViewFactory::unregisterViewCreator (other);
	EXPECT_EQ (UIViewFactory::getViewCreator ("TestLevelControl"), &filed);
	UIViewFactory::unregisterViewCreator (filed);
	EXPECT_EQ (UIViewFactory::getViewCreator ("TestLevelControl"), nullptr);
}

TEST_F (UIViewFactoryTest, BaseChainThatLoopsEnds)
{
	// A creator that names itself as its base would repeat without end; the walk must stop, and
	// "level" is still applied.
	registerCreator (makeCreator<LevelControlCreator> ("TestLoop", "TestLoop"));
	auto view = create ({{"class", "TestLoop"}, {"level", "8"}});
	ASSERT_TRUE (view);
	EXPECT_EQ (dynamic_cast<LevelControl*> (view.get ())->level, 8);
}

TEST_F (UIViewFactoryTest, BaseCreatorsReportTheirAttributes)
{
	const auto* viewCreator = UIViewFactory::getViewCreator ("CView");
	const auto* controlCreator = UIViewFactory::getViewCreator ("CControl");
	ASSERT_TRUE (viewCreator && controlCreator);
	EXPECT_EQ (viewCreator->getAttributeType ("origin"), IViewCreator::kPointType);
	EXPECT_EQ (viewCreator->getAttributeType ("mouse-enabled"), IViewCreator::kBooleanType);
	EXPECT_EQ (controlCreator->getAttributeType ("control-tag"), IViewCreator::kTagType);
	// Attribute names match case-sensitively.
	EXPECT_EQ (controlCreator->getAttributeType ("Control-Tag"), IViewCreator::kUnknownType);
	EXPECT_STREQ (controlCreator->getBaseViewName (), "CView");

	// The rect (5, 6, 25, 16) gives a size of 20x10, and the tag is 12.
	CControl control (CRect (5, 6, 25, 16), nullptr, 12);
	std::string value = "untouched";
	EXPECT_TRUE (viewCreator->getAttributeValue (&control, "size", value, nullptr));
	EXPECT_EQ (value, "20, 10");
	EXPECT_TRUE (controlCreator->getAttributeValue (&control, "control-tag", value, nullptr));
	EXPECT_EQ (value, "12");
	value = "untouched";
	// CControl's creator does not answer for CView's "size", and on false the output text is left
	// as it was.
	EXPECT_FALSE (controlCreator->getAttributeValue (&control, "size", value, nullptr));
	EXPECT_EQ (value, "untouched");
}

TEST_F (UIViewFactoryTest, AdapterDefaults)
{
	// The adapter's defaults: list values and value range answer false and leave their outputs
	// alone, and the display name equals the view name.
	LevelControlCreator creator;
	IViewCreator::ConstStringPtrList values;
	const std::string marker = "x";
	values.push_back (&marker);
	double low = 1., high = 2.;
	EXPECT_FALSE (creator.getPossibleListValues ("level", values));
	EXPECT_FALSE (creator.getAttributeValueRange ("level", low, high));
	EXPECT_EQ (values.size (), 1u);
	EXPECT_EQ (low, 1.);
	EXPECT_EQ (high, 2.);
	EXPECT_STREQ (creator.getDisplayName (), "TestLevelControl");
}

} // namespace
