/*
 * Checks how UIViewCreator::stringToColor turns text into a CColor. Text of the form "#RRGGBB" or
 * "#RRGGBBAA" is read directly. Any other text is looked up by name in the colour table of a test
 * description, and only when one is passed. Every failure must leave the output colour as it was.
 * ColorTable fills that table in its constructor, the table-driven test walks each case, and a
 * round trip through colorToString shows the two functions agree.
 */
#include "vstgui/testing/testuidescription.h"
#include "vstgui/uidescription/uiviewcreator.h"
#include <gtest/gtest.h>
#include <string>

using namespace VSTGUI;

namespace {

struct ColorTable : Testing::TestUIDescription
{
	// The "#000000" entry maps to (9, 9, 9, 9), and the case that expects that value shows a
	// matching table name wins over reading the text as a colour.
	ColorTable () { colors = {{"accent", CColor (1, 2, 3, 4)}, {"#000000", CColor (9, 9, 9, 9)}}; }
};

// Each failing case must find this sentinel unchanged, so a partial write to the output would
// show.
const CColor kUntouched (11, 22, 33, 44);

struct ColorCase
{
	const char* text;
	bool withDescription;
	bool resolves;
	CColor expected;
};

TEST (StringToColorTest, NamesAndColourTexts)
{
	const ColorCase cases[] = {
	    {"#FF8000", false, true, CColor (255, 128, 0, 255)},
	    {"#ff800080", false, true, CColor (255, 128, 0, 128)},
	    {"#0a0B0c0D", true, true, CColor (10, 11, 12, 13)},
	    {"accent", true, true, CColor (1, 2, 3, 4)},
	    {"accent", false, false, kUntouched},
	    {"#000000", true, true, CColor (9, 9, 9, 9)},
	    {"unknown", true, false, kUntouched},
	    {"#FFF", false, false, kUntouched},
	    {"#FF80001", false, false, kUntouched},
	    {"#GG0000", false, false, kUntouched},
	    {"FF8000", false, false, kUntouched},
	    {"", true, false, kUntouched},
	    {"#FF8000 ", false, false, kUntouched},
	};
	ColorTable description;
	for (const auto& c : cases)
	{
		const std::string text = c.text;
		CColor color = kUntouched;
		EXPECT_EQ (
		    UIViewCreator::stringToColor (&text, color, c.withDescription ? &description : nullptr),
		    c.resolves)
		    << '"' << c.text << '"';
		EXPECT_EQ (color, c.expected) << '"' << c.text << "\" gave " << color.toString ();
	}
}

TEST (StringToColorTest, NullValueResolvesNothing)
{
	ColorTable description;
	CColor color = kUntouched;
	EXPECT_FALSE (UIViewCreator::stringToColor (nullptr, color, &description));
	EXPECT_EQ (color, kUntouched);
}

TEST (StringToColorTest, ColourTextRoundTrip)
{
	std::string text;
	EXPECT_TRUE (UIViewCreator::colorToString (CColor (255, 0, 16, 200), text, nullptr));
	EXPECT_EQ (text, "#FF0010C8");
	CColor color;
	EXPECT_TRUE (UIViewCreator::stringToColor (&text, color, nullptr));
	EXPECT_EQ (color, CColor (255, 0, 16, 200));
}

} // namespace
