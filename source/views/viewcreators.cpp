#include "views/viewcreators.h"

#include "views/buttonledindicator.h"
#include "views/buttonselectionframe.h"
#include "views/ledmeterview.h"

#include "vstgui/uidescription/uiattributes.h"
#include "vstgui/uidescription/uiviewcreator.h"
#include "vstgui/uidescription/uiviewfactory.h"

#include <span>
#include <string>

namespace Zelvo {
namespace {

using VSTGUI::IViewCreator;

// The description-file attribute names of the three views. Every comparison, lookup and list
// below goes through these.
const std::string kAttrNumSegments = "num-segments";
const std::string kAttrSegmentGap = "segment-gap";
const std::string kAttrHorizontal = "horizontal";
const std::string kAttrButtonIndex = "button-index";
const std::string kAttrActiveColor = "active-color";
const std::string kAttrInactiveColor = "inactive-color";
const std::string kAttrFrameColor = "frame-color";
const std::string kAttrFrameWidth = "frame-width";

struct Attribute
{
	const std::string* name;
	IViewCreator::AttrType type;
};

// A colour attribute resolves only against a description; otherwise, or when the text names no
// colour, the field keeps what it holds.
void applyColor (const VSTGUI::UIAttributes& attributes, const std::string& name,
                 const VSTGUI::IUIDescription* description, VSTGUI::CColor& field)
{
	const std::string* text = attributes.getAttributeValue (name);
	if (!text || !description)
		return;
	VSTGUI::CColor color;
	if (VSTGUI::UIViewCreator::stringToColor (text, color, description))
		field = color;
}

// What differs between the creators, one row per view class: the view's names, the rectangle
// that create makes it with, and its attributes in the order they are listed.
struct CustomViewClass
{
	VSTGUI::IdStringPtr viewName;
	VSTGUI::IdStringPtr baseViewName;
	VSTGUI::UTF8StringPtr displayName;
	VSTGUI::CRect size;
	std::span<const Attribute> attributes;
};

// Defined for the three view classes below only.
template <typename View>
extern const CustomViewClass kCustomViewClass;

constexpr Attribute kLEDMeterViewAttributes[] = {
    {&kAttrNumSegments, IViewCreator::kIntegerType},
    {&kAttrSegmentGap, IViewCreator::kFloatType},
    {&kAttrHorizontal, IViewCreator::kBooleanType},
};
constexpr Attribute kButtonLEDIndicatorAttributes[] = {
    {&kAttrButtonIndex, IViewCreator::kIntegerType},
    {&kAttrActiveColor, IViewCreator::kColorType},
    {&kAttrInactiveColor, IViewCreator::kColorType},
};
constexpr Attribute kButtonSelectionFrameAttributes[] = {
    {&kAttrFrameColor, IViewCreator::kColorType},
    {&kAttrFrameWidth, IViewCreator::kFloatType},
};

template <>
constexpr CustomViewClass kCustomViewClass<LEDMeterView> {
    .viewName = "LEDMeterView",
    .baseViewName = "CControl",
    .displayName = "LED Meter View",
    .size = {0, 0, 200, 20},
    .attributes = kLEDMeterViewAttributes,
};
template <>
constexpr CustomViewClass kCustomViewClass<ButtonLEDIndicator> {
    .viewName = "ButtonLEDIndicator",
    .baseViewName = "CView",
    .displayName = "Button LED Indicator",
    .size = {0, 0, 60, 8},
    .attributes = kButtonLEDIndicatorAttributes,
};
template <>
constexpr CustomViewClass kCustomViewClass<ButtonSelectionFrame> {
    .viewName = "ButtonSelectionFrame",
    .baseViewName = "CControl",
    .displayName = "Button Selection Frame",
    .size = {0, 0, 606, 88},
    .attributes = kButtonSelectionFrameAttributes,
};

// Each view's own attributes, applied to a view of its class: a value is stored only when it
// parses (or, for a colour, resolves).

void applyAttributes (LEDMeterView& meter, const VSTGUI::UIAttributes& attributes,
                      const VSTGUI::IUIDescription*)
{
	int32_t count;
	if (attributes.getIntegerAttribute (kAttrNumSegments, count))
		meter.numSegments = count;
	double gap;
	if (attributes.getDoubleAttribute (kAttrSegmentGap, gap))
		meter.segmentGap = gap;
	bool horizontal;
	if (attributes.getBooleanAttribute (kAttrHorizontal, horizontal))
		meter.horizontal = horizontal;
}

void applyAttributes (ButtonLEDIndicator& indicator, const VSTGUI::UIAttributes& attributes,
                      const VSTGUI::IUIDescription* description)
{
	int32_t index;
	if (attributes.getIntegerAttribute (kAttrButtonIndex, index))
		indicator.buttonIndex = index;
	applyColor (attributes, kAttrActiveColor, description, indicator.activeColor);
	applyColor (attributes, kAttrInactiveColor, description, indicator.inactiveColor);
}

void applyAttributes (ButtonSelectionFrame& frame, const VSTGUI::UIAttributes& attributes,
                      const VSTGUI::IUIDescription* description)
{
	applyColor (attributes, kAttrFrameColor, description, frame.frameColor);
	// "frame-width" is accepted and listed, but nothing the view draws depends on it.
}

// What getAttributeValue reports for a view of each class: the value is written only when one is
// reported.

// The meter's defaults, whatever its fields hold.
bool reportAttribute (const LEDMeterView&, const std::string& name, std::string& value)
{
	if (name == kAttrNumSegments)
		value = "9";
	else if (name == kAttrSegmentGap)
		value = "2";
	else if (name == kAttrHorizontal)
		value = "true";
	else
		return false;
	return true;
}

// The colours are not reported.
bool reportAttribute (const ButtonLEDIndicator& indicator, const std::string& name,
                      std::string& value)
{
	if (name != kAttrButtonIndex)
		return false;
	value = std::to_string (indicator.buttonIndex);
	return true;
}

// "frame-width" only, as "3"; the frame colour is not reported.
bool reportAttribute (const ButtonSelectionFrame&, const std::string& name, std::string& value)
{
	if (name != kAttrFrameWidth)
		return false;
	value = "3";
	return true;
}

} // namespace

void registerCustomViews ()
{
	static LEDMeterViewCreator ledMeterViewCreator;
	static ButtonLEDIndicatorCreator buttonLEDIndicatorCreator;
	static ButtonSelectionFrameCreator buttonSelectionFrameCreator;
}

template <typename View>
CustomViewCreator<View>::CustomViewCreator ()
{
	VSTGUI::UIViewFactory::registerViewCreator (*this);
}

template <typename View>
VSTGUI::IdStringPtr CustomViewCreator<View>::getViewName () const
{
	return kCustomViewClass<View>.viewName;
}

template <typename View>
VSTGUI::IdStringPtr CustomViewCreator<View>::getBaseViewName () const
{
	return kCustomViewClass<View>.baseViewName;
}

template <typename View>
VSTGUI::UTF8StringPtr CustomViewCreator<View>::getDisplayName () const
{
	return kCustomViewClass<View>.displayName;
}

template <typename View>
VSTGUI::CView* CustomViewCreator<View>::create (const VSTGUI::UIAttributes&,
                                                const VSTGUI::IUIDescription*) const
{
	return new View (kCustomViewClass<View>.size);
}

template <typename View>
bool CustomViewCreator<View>::apply (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
                                     const VSTGUI::IUIDescription* description) const
{
	auto* ownView = dynamic_cast<View*> (view);
	if (!ownView)
		return false;
	applyAttributes (*ownView, attributes, description);
	return true;
}

template <typename View>
bool CustomViewCreator<View>::getAttributeNames (StringList& attributeNames) const
{
	for (const auto& attribute : kCustomViewClass<View>.attributes)
		attributeNames.push_back (*attribute.name);
	return true;
}

template <typename View>
IViewCreator::AttrType CustomViewCreator<View>::getAttributeType (const string& attributeName) const
{
	for (const auto& attribute : kCustomViewClass<View>.attributes)
	{
		if (*attribute.name == attributeName)
			return attribute.type;
	}
	return kUnknownType;
}

template <typename View>
bool CustomViewCreator<View>::getAttributeValue (VSTGUI::CView* view, const string& attributeName,
                                                 string& stringValue,
                                                 const VSTGUI::IUIDescription*) const
{
	const auto* ownView = dynamic_cast<const View*> (view);
	return ownView && reportAttribute (*ownView, attributeName, stringValue);
}

template class CustomViewCreator<LEDMeterView>;
template class CustomViewCreator<ButtonLEDIndicator>;
template class CustomViewCreator<ButtonSelectionFrame>;

} // namespace Zelvo
