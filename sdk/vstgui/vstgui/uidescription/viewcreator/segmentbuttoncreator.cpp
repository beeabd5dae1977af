// The "CSegmentButton" creator: segment names, orientation, font and colours.

#include "../../lib/controls/csegmentbutton.h"
#include "../iuidescription.h"
#include "../uiviewcreator.h"
#include "standardviewcreator.h"

namespace VSTGUI {
namespace UIViewCreator {
namespace {

const std::string kAttrSegmentNames = "segment-names";
const std::string kAttrStyle = "style";
const std::string kAttrFont = "font";
const std::string kAttrTextColor = "text-color";
const std::string kAttrTextColorHighlighted = "text-color-highlighted";
const std::string kAttrFrameColor = "frame-color";
const std::string kAttrFrameWidth = "frame-width";
const std::string kAttrSelectionColor = "selection-color";

const std::string kStyleHorizontal = "horizontal";
const std::string kStyleVertical = "vertical";

// Files CSegmentButton with base CControl, so after this apply the chain also applies the
// control's tag and range.
class CSegmentButtonCreator : public StandardViewCreator
{
public:
	CSegmentButtonCreator ()
	: StandardViewCreator ("CSegmentButton", "CControl", "Segment Button",
	                       {{kAttrSegmentNames, kStringType},
	                        {kAttrStyle, kListType},
	                        {kAttrFont, kFontType},
	                        {kAttrTextColor, kColorType},
	                        {kAttrTextColorHighlighted, kColorType},
	                        {kAttrFrameColor, kColorType},
	                        {kAttrFrameWidth, kFloatType},
	                        {kAttrSelectionColor, kColorType}})
	{}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// A new button starts at 200 by 20 with two placeholder segments, which segment-names
		// replaces.
		auto* button = new CSegmentButton (CRect (0, 0, 200, 20));
		for (const char* name : {"Segment 1", "Segment 2"})
			button->addSegment ({name});
		return button;
	}

	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* description) const override
	{
		auto* button = dynamic_cast<CSegmentButton*> (view);
		if (!button)
			return false;
		UIAttributes::StringArray names;
		// Segments are replaced only when the attribute reads as a string array. The names are
		// moved out of the local array into the new segments.
		if (attributes.getStringArrayAttribute (kAttrSegmentNames, names))
		{
			button->removeAllSegments ();
			for (auto& name : names)
				button->addSegment ({std::move (name)});
		}
		// Style text other than horizontal or vertical is ignored and leaves the style as it was.
		if (const auto* style = attributes.getAttributeValue (kAttrStyle))
		{
			if (*style == kStyleHorizontal)
				button->setStyle (CSegmentButton::Style::kHorizontal);
			else if (*style == kStyleVertical)
				button->setStyle (CSegmentButton::Style::kVertical);
		}
		// Font names resolve only through the description's fonts or its standard fonts. Without a
		// description, no font is set.
		if (auto* font = getFontAttribute (attributes, kAttrFont, description))
			button->setFont (font);
		// One colour variable serves all four colours. Each setter runs only when its own
		// attribute resolved, so a value left from an earlier attribute is never applied.
		CColor color;
		if (getColorAttribute (attributes, kAttrTextColor, description, color))
			button->setTextColor (color);
		if (getColorAttribute (attributes, kAttrTextColorHighlighted, description, color))
			button->setTextColorHighlighted (color);
		if (getColorAttribute (attributes, kAttrFrameColor, description, color))
			button->setFrameColor (color);
		if (getColorAttribute (attributes, kAttrSelectionColor, description, color))
			button->setSelectionColor (color);
		double width;
		if (attributes.getDoubleAttribute (kAttrFrameWidth, width))
			button->setFrameWidth (width);
		return true;
	}

	// Lists the choices offered for style. The pointers are to this file's constants, which live
	// as long as the program.
	bool getPossibleListValues (const string& name, ConstStringPtrList& values) const override
	{
		if (name != kAttrStyle)
			return false;
		values.push_back (&kStyleHorizontal);
		values.push_back (&kStyleVertical);
		return true;
	}

	bool getAttributeValue (CView* view, const string& name, string& value,
	                        const IUIDescription* description) const override
	{
		auto* button = dynamic_cast<CSegmentButton*> (view);
		if (!button)
			return false;
		// The segment names are joined back into one string-array text.
		if (name == kAttrSegmentNames)
		{
			UIAttributes::StringArray names;
			for (const auto& segment : button->getSegments ())
				names.push_back (segment.name.getString ());
			value = UIAttributes::stringArrayToString (names);
			return true;
		}
		if (name == kAttrStyle)
		{
			// Any style that is not vertical reads back as horizontal.
			value = button->getStyle () == CSegmentButton::Style::kVertical ? kStyleVertical
			                                                                : kStyleHorizontal;
			return true;
		}
		if (name == kAttrTextColor)
			return colorToString (button->getTextColor (), value, description);
		if (name == kAttrTextColorHighlighted)
			return colorToString (button->getTextColorHighlighted (), value, description);
		if (name == kAttrFrameColor)
			return colorToString (button->getFrameColor (), value, description);
		if (name == kAttrSelectionColor)
			return colorToString (button->getSelectionColor (), value, description);
		if (name == kAttrFrameWidth)
		{
			value = UIAttributes::doubleToString (button->getFrameWidth ());
			return true;
		}
		// The font, and any name not handled above, is not reported here.
		return false;
	}
};

} // namespace

const IViewCreator& segmentButtonCreator ()
{
	static const CSegmentButtonCreator creator;
	return creator;
}

} // namespace UIViewCreator
} // namespace VSTGUI
