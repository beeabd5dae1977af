/*
 * Parses an in-memory UI description and checks what UIDescription offers afterwards: named
 * colours, fonts, control tags, template attributes, and views built from templates with or
 * without a controller. Most tests enter through parsed(). createView only yields views after a
 * successful parse, and the controller passed to it is consulted for each view and held only while
 * building. The later tests feed empty, broken, truncated, over-deep, missing and randomly mutated
 * input. Each must end either with a parse error text or with a description that can be built from
 * without crashing.
 */
#include "vstgui/lib/controls/csegmentbutton.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/uidescription/icontroller.h"
#include "vstgui/uidescription/uidescription.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>

using namespace VSTGUI;

namespace {

// The fixture holds three defects on purpose: "broken" has colour text too short to read,
// "NoNumber" has a tag that is not a number, and the template contains a view of an unregistered
// class. The tests check that each is skipped without failing the whole parse.
const std::string kDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <colors>
    <color name="panel" rgba="#10203040"/>
    <color name="accent" rgb="#FF8000"/>
    <color name="broken" rgba="#12"/>
  </colors>
  <fonts>
    <font name="heading" font-name="serif" size="18" bold="true"/>
  </fonts>
  <control-tags>
    <control-tag name="Mode" tag="0"/>
    <control-tag name="Meter" tag="3"/>
    <control-tag name="NoNumber" tag="x"/>
  </control-tags>
  <template name="view" class="CViewContainer" size="300, 100" minSize="200, 80" maxSize="600, 200" background-color="panel">
    <view class="CTextLabel" origin="10, 10" size="100, 20" title="Reverb" font="heading" font-color="accent"/>
    <view class="CViewContainer" origin="0, 40" size="300, 60" background-color="#000000FF">
      <view class="CSegmentButton" origin="5, 5" size="250, 30" control-tag="Mode" segment-names="Room,Plate,Hall,Cathedral,Cosmos"/>
    </view>
    <view class="NoSuchClass" origin="1, 1" size="5, 5"/>
  </template>
  <template name="bare" size="10, 10"/>
</vstgui-ui-description>
)";

// The description is returned even when parsing fails, so callers can inspect isParsed and
// getParseError.
SharedPointer<UIDescription> parsed (const std::string& text)
{
	auto description = makeOwned<UIDescription> ("memory");
	description->parse (text.data (), text.size ());
	return description;
}

TEST (UIDescriptionTest, ReadsColoursFontsAndTags)
{
	auto description = parsed (kDescription);
	ASSERT_TRUE (description->isParsed ()) << description->getParseError ();

	CColor color;
	EXPECT_TRUE (description->getColor ("panel", color));
	EXPECT_EQ (color, CColor (0x10, 0x20, 0x30, 0x40));
	EXPECT_TRUE (description->getColor ("accent", color));
	EXPECT_EQ (color, CColor (255, 128, 0, 255));
	// getColor falls back to reading the name itself as colour text, so no table entry is needed.
	EXPECT_TRUE (description->getColor ("#01020304", color)) << "colour text needs no name";
	EXPECT_EQ (color, CColor (1, 2, 3, 4));
	color = CColor (9, 9, 9, 9);
	// An entry that exists but cannot be read fails like a missing one, and neither writes the
	// output.
	EXPECT_FALSE (description->getColor ("broken", color));
	EXPECT_FALSE (description->getColor ("missing", color));
	EXPECT_EQ (color, CColor (9, 9, 9, 9));

	EXPECT_EQ (description->getTagForName ("Mode"), 0);
	EXPECT_EQ (description->getTagForName ("Meter"), 3);
	// -1 is the answer both for a tag value that is not a number and for an unknown name.
	EXPECT_EQ (description->getTagForName ("NoNumber"), -1);
	EXPECT_EQ (description->getTagForName ("Missing"), -1);

	auto* font = description->getFont ("heading");
	ASSERT_NE (font, nullptr);
	EXPECT_EQ (font->getName (), "serif");
	EXPECT_EQ (font->getSize (), 18.);
	EXPECT_EQ (font->getStyle (), kBoldFace);
	// "~ NormalFont" is not declared in the fonts section yet resolves, so getFont also answers
	// names from outside the description.
	EXPECT_NE (description->getFont ("~ NormalFont"), nullptr);
	EXPECT_EQ (description->getFont ("missing"), nullptr);
}

TEST (UIDescriptionTest, BuildsATemplateWithNestedViews)
{
	auto description = parsed (kDescription);
	auto view = owned (description->createView ("view", nullptr));
	auto* root = dynamic_cast<CViewContainer*> (view.get ());
	ASSERT_NE (root, nullptr);
	EXPECT_EQ (root->getViewSize (), CRect (0, 0, 300, 100));
	EXPECT_EQ (root->getBackgroundColor (), CColor (0x10, 0x20, 0x30, 0x40));
	// The template lists three children, and only two are built.
	ASSERT_EQ (root->getNbViews (), 2u) << "the element of an unknown class is left out";

	auto* label = dynamic_cast<CTextLabel*> (root->getView (0));
	ASSERT_NE (label, nullptr);
	EXPECT_EQ (label->getText (), "Reverb");
	EXPECT_EQ (label->getFontColor (), CColor (255, 128, 0, 255));
	EXPECT_EQ (label->getFont ()->getSize (), 18.);

	auto* inner = dynamic_cast<CViewContainer*> (root->getView (1));
	ASSERT_NE (inner, nullptr);
	ASSERT_EQ (inner->getNbViews (), 1u);
	auto* segments = dynamic_cast<CSegmentButton*> (inner->getView (0));
	ASSERT_NE (segments, nullptr);
	EXPECT_EQ (segments->getTag (), 0);
	EXPECT_EQ (segments->getSegments ().size (), 5u);
	// The rect is relative to the inner container: origin (5, 5) plus size (250, 30) gives (5, 5,
	// 255, 35).
	EXPECT_EQ (segments->getViewSize (), CRect (5, 5, 255, 35));

	// Template attributes that no view uses, such as minSize, stay readable through
	// getViewAttributes.
	const auto* attributes = description->getViewAttributes ("view");
	ASSERT_NE (attributes, nullptr);
	CPoint minSize;
	EXPECT_TRUE (attributes->getPointAttribute ("minSize", minSize));
	EXPECT_EQ (minSize, CPoint (200, 80));

	auto bare = owned (description->createView ("bare", nullptr));
	EXPECT_NE (dynamic_cast<CViewContainer*> (bare.get ()), nullptr)
	    << "a template without class is a container";
	EXPECT_EQ (description->createView ("missing", nullptr), nullptr);
	EXPECT_EQ (description->createView (nullptr, nullptr), nullptr);
}

// Records what the description asks of its controller.
class RecordingController : public IController
{
public:
	void valueChanged (CControl*) override {}
	// Gives "Meter" the tag 7 and passes the registered tag of any other name through unchanged.
	int32_t getTagForName (UTF8StringPtr name, int32_t registeredTag) const override
	{
		return std::string (name) == "Meter" ? 7 : registeredTag;
	}
	// Records each view offered for verification and returns it unchanged, so the built tree is
	// the same as without a controller.
	CView* verifyView (CView* view, const UIAttributes&, const IUIDescription*) override
	{
		verified.push_back (view);
		return view;
	}
	std::vector<CView*> verified;
};

TEST (UIDescriptionTest, ControllerVerifiesViewsAndListensToControls)
{
	auto description = parsed (kDescription);
	RecordingController controller;
	auto view = owned (description->createView ("view", &controller));
	ASSERT_TRUE (view);
	EXPECT_EQ (controller.verified.size (), 4u) << "template, label, inner container, button";
	auto* inner =
	    static_cast<CViewContainer*> (static_cast<CViewContainer*> (view.get ())->getView (1));
	auto* segments = static_cast<CControl*> (inner->getView (0));
	// Controls built with a controller get it as their listener.
	EXPECT_EQ (segments->getListener (), &controller);
	EXPECT_EQ (description->getController (), nullptr) << "only while building";
}

TEST (UIDescriptionTest, UnusableInputBuildsNothingAndSaysWhy)
{
	// Each input fails in a different way, and every one must leave isParsed false, a non-empty
	// error and no view.
	const struct
	{
		const char* name;
		std::string text;
	} cases[] = {
	    {"empty", ""},
	    {"not XML", "hello"},
	    {"not well formed",
	     "<vstgui-ui-description><template name=\"view\"></vstgui-ui-description>"},
	    {"other root", "<other><template name=\"view\" size=\"1, 1\"/></other>"},
	    {"truncated", kDescription.substr (0, kDescription.size () / 2)},
	    {"too deep", std::string (5000, '<')},
	};
	for (const auto& c : cases)
	{
		auto description = parsed (c.text);
		EXPECT_FALSE (description->isParsed ()) << c.name;
		EXPECT_FALSE (description->getParseError ().empty ()) << c.name;
		EXPECT_EQ (description->createView ("view", nullptr), nullptr) << c.name;
	}

	// A thousand unclosed nested containers: the check only asks that the error text mention
	// "deep", so the depth limit must be reported rather than just the unexpected end of the
	// input.
	std::string deep = "<vstgui-ui-description><template name=\"view\">";
	for (int i = 0; i < 1000; ++i)
		deep += "<view class=\"CViewContainer\">";
	auto description = parsed (deep);
	EXPECT_FALSE (description->isParsed ()) << "deep nesting is refused";
	EXPECT_NE (description->getParseError ().find ("deep"), std::string::npos);
}

TEST (UIDescriptionTest, ReadsFilesAndReportsMissingOnes)
{
	// Writes the fixture to the test output folder, so that the constructor taking a file path and
	// the parse without arguments read it from disk.
	const auto path = std::filesystem::path (VSTGUI_TEST_OUTPUT_DIR) / "uidescription_test.uidesc";
	std::ofstream (path) << kDescription;
	auto description = makeOwned<UIDescription> (path.string ());
	EXPECT_TRUE (description->parse ()) << description->getParseError ();
	EXPECT_EQ (description->getFilePath (), path.string ());

	auto missing = makeOwned<UIDescription> ((path.parent_path () / "no-such.uidesc").string ());
	EXPECT_FALSE (missing->parse ());
	// The error text names the missing file.
	EXPECT_NE (missing->getParseError ().find ("no-such.uidesc"), std::string::npos);
}

// Random damage to a valid file: every result must be either a clean failure or a usable
// description, and building from it must not crash.
TEST (UIDescriptionTest, SurvivesMutatedInput)
{
	// A fixed seed makes every run apply the same mutations, so a failing iteration number can be
	// reproduced.
	std::mt19937 random (20240611);
	const std::string alphabet = "<>/=\"' \n#,0123456789abcdefvwxyz-&;!?";
	int parsedCount = 0;
	for (int iteration = 0; iteration < 20000; ++iteration)
	{
		std::string text = kDescription;
		// One to eight mutations per copy. Each picks a position and either writes a random byte,
		// writes a character from the XML-like alphabet, erases up to 16 characters, inserts a
		// copy of up to 31 characters from elsewhere, or cuts the text off there.
		const int mutations = 1 + static_cast<int> (random () % 8);
		// The loop stops once the text is empty, because the modulo by text.size () below would
		// divide by zero.
		for (int m = 0; m < mutations && !text.empty (); ++m)
		{
			const size_t at = random () % text.size ();
			switch (random () % 5)
			{
				case 0: text[at] = static_cast<char> (random () % 256); break;
				case 1: text[at] = alphabet[random () % alphabet.size ()]; break;
				case 2: text.erase (at, 1 + random () % 16); break;
				case 3:
					// The start is taken modulo the size so it is always in range, and substr
					// clamps the length itself.
					text.insert (at, text.substr (random () % text.size (), random () % 32));
					break;
				case 4: text.resize (at); break;
			}
		}
		auto description = parsed (text);
		if (!description->isParsed ())
		{
			EXPECT_FALSE (description->getParseError ().empty ()) << "iteration " << iteration;
			continue;
		}
		++parsedCount;
		RecordingController controller;
		for (const char* name : {"view", "bare"})
		{
			// Each built view is released at once with forget: surviving the build is all that is
			// checked.
			if (auto* view = description->createView (name, &controller))
				view->forget ();
		}
	}
	// Some copies must still parse, or the building path above would never run.
	EXPECT_GT (parsedCount, 0) << "some mutations leave a usable description";
}

} // namespace
