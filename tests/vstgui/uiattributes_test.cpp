/*
 * Tests UIAttributes, a map from names to text whose typed getters parse the stored text when
 * asked. A getter reports success and is expected to write its output only then. The cases
 * therefore start the output at a marker and check that it survives a failure. Setters are checked
 * by reading back the exact text they store. The constructor that takes a null-ended name/value
 * array and the comma-split string arrays come last.
 */
#include "vstgui/uidescription/uiattributes.h"
#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

struct TextCase
{
	const char* text;
	bool parses;
	double expected;
};

TEST (UIAttributesTest, IntegerAttribute)
{
	// Integers accept surrounding spaces and the whole int32 range, and "2147483648" is one past
	// the maximum and must fail. A fraction, trailing text or a hex prefix is refused too.
	const TextCase cases[] = {
	    {"12", true, 12},
	    {"-3", true, -3},
	    {" 42 ", true, 42},
	    {"2147483647", true, 2147483647.},
	    {"-2147483648", true, -2147483648.},
	    {"2147483648", false, 0},
	    {"12.5", false, 0},
	    {"12abc", false, 0},
	    {"abc", false, 0},
	    {"", false, 0},
	    {"0x10", false, 0},
	};
	for (const auto& c : cases)
	{
		UIAttributes attributes;
		attributes.setAttribute ("n", c.text);
		int32_t value = 77;
		EXPECT_EQ (attributes.getIntegerAttribute ("n", value), c.parses) << '"' << c.text << '"';
		EXPECT_EQ (value, c.parses ? static_cast<int32_t> (c.expected) : 77)
		    << '"' << c.text << "\" must leave the output untouched when it fails";
	}
}

TEST (UIAttributesTest, DoubleAttribute)
{
	// Doubles accept exponent form and surrounding whitespace, but refuse a unit suffix, a comma
	// as decimal point, "nan", "inf" and "1e999", which is beyond the range of a double.
	const TextCase cases[] = {
	    {"1.5", true, 1.5},    {"-0.25", true, -0.25}, {"3", true, 3},    {"1e2", true, 100},
	    {" 2.5\t", true, 2.5}, {"1.5px", false, 0},    {"nan", false, 0}, {"inf", false, 0},
	    {"1e999", false, 0},   {"", false, 0},         {"1,5", false, 0},
	};
	for (const auto& c : cases)
	{
		UIAttributes attributes;
		attributes.setAttribute ("d", c.text);
		double value = 77.;
		EXPECT_EQ (attributes.getDoubleAttribute ("d", value), c.parses) << '"' << c.text << '"';
		EXPECT_EQ (value, c.parses ? c.expected : 77.) << '"' << c.text << '"';
	}
}

TEST (UIAttributesTest, BooleanAttributeIsExactlyTrueOrFalse)
{
	// Matching is exact and case-sensitive, so "True", "1" and a leading space are all refused.
	const struct
	{
		const char* text;
		bool parses;
		bool expected;
	} cases[] = {{"true", true, true}, {"false", true, false},  {"True", false, false},
	             {"1", false, false},  {" true", false, false}, {"", false, false}};
	for (const auto& c : cases)
	{
		UIAttributes attributes;
		attributes.setAttribute ("b", c.text);
		bool value = false;
		EXPECT_EQ (attributes.getBooleanAttribute ("b", value), c.parses) << '"' << c.text << '"';
		// The value is compared only on success, so this test does not pin down what a failed
		// boolean read does to its output.
		if (c.parses)
		{
			EXPECT_EQ (value, c.expected) << '"' << c.text << '"';
		}
	}
}

TEST (UIAttributesTest, PointAndRectAttributes)
{
	UIAttributes attributes;
	attributes.setAttribute ("p", "10, 20.5");
	attributes.setAttribute ("tight", "3,4");
	attributes.setAttribute ("three", "1, 2, 3");
	attributes.setAttribute ("r", "1, 2, 30, 40");
	attributes.setAttribute ("short", "1, 2, 3");
	attributes.setAttribute ("bad", "1, x");

	CPoint p;
	EXPECT_TRUE (attributes.getPointAttribute ("p", p));
	EXPECT_EQ (p, CPoint (10, 20.5));
	EXPECT_TRUE (attributes.getPointAttribute ("tight", p));
	EXPECT_EQ (p, CPoint (3, 4));
	// A point needs exactly two comma-separated numbers: three numbers or a non-number fail. "3,4"
	// shows that a space after the comma is optional.
	EXPECT_FALSE (attributes.getPointAttribute ("three", p));
	EXPECT_FALSE (attributes.getPointAttribute ("bad", p));
	EXPECT_EQ (p, CPoint (3, 4)) << "a failed read leaves the point untouched";

	CRect r;
	EXPECT_TRUE (attributes.getRectAttribute ("r", r));
	EXPECT_EQ (r, CRect (1, 2, 30, 40));
	EXPECT_FALSE (attributes.getRectAttribute ("short", r));
}

TEST (UIAttributesTest, AbsentAttributes)
{
	UIAttributes attributes;
	int32_t i = 5;
	double d = 5.;
	bool b = true;
	CPoint p (5, 5);
	EXPECT_EQ (attributes.getAttributeValue ("x"), nullptr);
	EXPECT_FALSE (attributes.hasAttribute ("x"));
	EXPECT_FALSE (attributes.getIntegerAttribute ("x", i));
	EXPECT_FALSE (attributes.getDoubleAttribute ("x", d));
	EXPECT_FALSE (attributes.getBooleanAttribute ("x", b));
	EXPECT_FALSE (attributes.getPointAttribute ("x", p));
	EXPECT_EQ (i, 5);
	EXPECT_EQ (d, 5.);
	EXPECT_TRUE (b);
	EXPECT_EQ (p, CPoint (5, 5));
}

TEST (UIAttributesTest, SettersWriteWhatGettersRead)
{
	UIAttributes attributes;
	attributes.setIntegerAttribute ("i", -12);
	attributes.setDoubleAttribute ("d", 0.1);
	attributes.setBooleanAttribute ("b", true);
	attributes.setPointAttribute ("p", CPoint (1.5, -2));
	attributes.setRectAttribute ("r", CRect (0, 0, 606, 88));
	// Setters drop trailing zeros and join components with ", ", the form the getters above parse
	// back.
	EXPECT_EQ (*attributes.getAttributeValue ("i"), "-12");
	EXPECT_EQ (*attributes.getAttributeValue ("d"), "0.1");
	EXPECT_EQ (*attributes.getAttributeValue ("b"), "true");
	EXPECT_EQ (*attributes.getAttributeValue ("p"), "1.5, -2");
	EXPECT_EQ (*attributes.getAttributeValue ("r"), "0, 0, 606, 88");
	attributes.removeAttribute ("i");
	EXPECT_FALSE (attributes.hasAttribute ("i"));
}

TEST (UIAttributesTest, ExpatStyleConstructionAndStringArrays)
{
	// Attributes come as alternating name and value pointers ending in nullptr, so these two pairs
	// give a size of 2.
	const char* pairs[] = {"class", "CView", "segment-names", "Room, Plate,Hall , ,Cosmos",
	                       nullptr};
	UIAttributes attributes (pairs);
	EXPECT_EQ (attributes.size (), 2u);
	EXPECT_EQ (*attributes.getAttributeValue ("class"), "CView");

	UIAttributes::StringArray names;
	EXPECT_TRUE (attributes.getStringArrayAttribute ("segment-names", names));
	// Items are trimmed of surrounding spaces, and an empty item between two commas is kept as "",
	// so this text yields five entries.
	EXPECT_EQ (names, (UIAttributes::StringArray {"Room", "Plate", "Hall", "", "Cosmos"}));
	// Joining uses a bare comma, so a leading empty entry gives a leading comma.
	EXPECT_EQ (UIAttributes::stringArrayToString ({"", "a", "b"}), ",a,b");
}

} // namespace
