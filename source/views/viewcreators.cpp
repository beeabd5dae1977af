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

bool appendNames (std::span<const Attribute> attributes, IViewCreator::StringList& names)
{
	for (const auto& attribute : attributes)
		names.push_back (*attribute.name);
	return true;
}

IViewCreator::AttrType typeOf (std::span<const Attribute> attributes, const std::string& name)
{
	for (const auto& attribute : attributes)
	{
		if (*attribute.name == name)
			return attribute.type;
	}
	return IViewCreator::kUnknownType;
}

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

} // namespace

void registerCustomViews ()
{
	static LEDMeterViewCreator ledMeterViewCreator;
	static ButtonLEDIndicatorCreator buttonLEDIndicatorCreator;
	static ButtonSelectionFrameCreator buttonSelectionFrameCreator;
}

// LEDMeterViewCreator

LEDMeterViewCreator::LEDMeterViewCreator ()
{
	VSTGUI::UIViewFactory::registerViewCreator (*this);
}

VSTGUI::IdStringPtr LEDMeterViewCreator::getViewName () const
{
	return "LEDMeterView";
}

VSTGUI::IdStringPtr LEDMeterViewCreator::getBaseViewName () const
{
	return "CControl";
}

VSTGUI::UTF8StringPtr LEDMeterViewCreator::getDisplayName () const
{
	return "LED Meter View";
}

VSTGUI::CView* LEDMeterViewCreator::create (const VSTGUI::UIAttributes&,
                                            const VSTGUI::IUIDescription*) const
{
	return new LEDMeterView (VSTGUI::CRect (0, 0, 200, 20));
}

bool LEDMeterViewCreator::apply (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
                                 const VSTGUI::IUIDescription*) const
{
	auto* meter = dynamic_cast<LEDMeterView*> (view);
	if (!meter)
		return false;
	int32_t count;
	if (attributes.getIntegerAttribute (kAttrNumSegments, count))
		meter->numSegments = count;
	double gap;
	if (attributes.getDoubleAttribute (kAttrSegmentGap, gap))
		meter->segmentGap = gap;
	bool horizontal;
	if (attributes.getBooleanAttribute (kAttrHorizontal, horizontal))
		meter->horizontal = horizontal;
	return true;
}

bool LEDMeterViewCreator::getAttributeNames (StringList& attributeNames) const
{
	return appendNames (kLEDMeterViewAttributes, attributeNames);
}

IViewCreator::AttrType LEDMeterViewCreator::getAttributeType (const string& attributeName) const
{
	return typeOf (kLEDMeterViewAttributes, attributeName);
}

bool LEDMeterViewCreator::getAttributeValue (VSTGUI::CView* view, const string& attributeName,
                                             string& stringValue, const VSTGUI::IUIDescription*) const
{
	if (!dynamic_cast<LEDMeterView*> (view))
		return false;
	if (attributeName == kAttrNumSegments)
		stringValue = "9";
	else if (attributeName == kAttrSegmentGap)
		stringValue = "2";
	else if (attributeName == kAttrHorizontal)
		stringValue = "true";
	else
		return false;
	return true;
}

// ButtonLEDIndicatorCreator

ButtonLEDIndicatorCreator::ButtonLEDIndicatorCreator ()
{
	VSTGUI::UIViewFactory::registerViewCreator (*this);
}

VSTGUI::IdStringPtr ButtonLEDIndicatorCreator::getViewName () const
{
	return "ButtonLEDIndicator";
}

VSTGUI::IdStringPtr ButtonLEDIndicatorCreator::getBaseViewName () const
{
	return "CView";
}

VSTGUI::UTF8StringPtr ButtonLEDIndicatorCreator::getDisplayName () const
{
	return "Button LED Indicator";
}

VSTGUI::CView* ButtonLEDIndicatorCreator::create (const VSTGUI::UIAttributes&,
                                                  const VSTGUI::IUIDescription*) const
{
	return new ButtonLEDIndicator (VSTGUI::CRect (0, 0, 60, 8));
}

bool ButtonLEDIndicatorCreator::apply (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
                                       const VSTGUI::IUIDescription* description) const
{
	auto* indicator = dynamic_cast<ButtonLEDIndicator*> (view);
	if (!indicator)
		return false;
	int32_t index;
	if (attributes.getIntegerAttribute (kAttrButtonIndex, index))
		indicator->buttonIndex = index;
	applyColor (attributes, kAttrActiveColor, description, indicator->activeColor);
	applyColor (attributes, kAttrInactiveColor, description, indicator->inactiveColor);
	return true;
}

bool ButtonLEDIndicatorCreator::getAttributeNames (StringList& attributeNames) const
{
	return appendNames (kButtonLEDIndicatorAttributes, attributeNames);
}

IViewCreator::AttrType ButtonLEDIndicatorCreator::getAttributeType (const string& attributeName) const
{
	return typeOf (kButtonLEDIndicatorAttributes, attributeName);
}

bool ButtonLEDIndicatorCreator::getAttributeValue (VSTGUI::CView* view, const string& attributeName,
                                                   string& stringValue,
                                                   const VSTGUI::IUIDescription*) const
{
	auto* indicator = dynamic_cast<ButtonLEDIndicator*> (view);
	if (!indicator || attributeName != kAttrButtonIndex)
		return false;
	stringValue = std::to_string (indicator->buttonIndex);
	return true;
}

// ButtonSelectionFrameCreator

ButtonSelectionFrameCreator::ButtonSelectionFrameCreator ()
{
	VSTGUI::UIViewFactory::registerViewCreator (*this);
}

VSTGUI::IdStringPtr ButtonSelectionFrameCreator::getViewName () const
{
	return "ButtonSelectionFrame";
}

VSTGUI::IdStringPtr ButtonSelectionFrameCreator::getBaseViewName () const
{
	return "CControl";
}

VSTGUI::UTF8StringPtr ButtonSelectionFrameCreator::getDisplayName () const
{
	return "Button Selection Frame";
}

VSTGUI::CView* ButtonSelectionFrameCreator::create (const VSTGUI::UIAttributes&,
                                                    const VSTGUI::IUIDescription*) const
{
	return new ButtonSelectionFrame (VSTGUI::CRect (0, 0, 606, 88));
}

bool ButtonSelectionFrameCreator::apply (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
                                         const VSTGUI::IUIDescription* description) const
{
	auto* frame = dynamic_cast<ButtonSelectionFrame*> (view);
	if (!frame)
		return false;
	applyColor (attributes, kAttrFrameColor, description, frame->frameColor);
	// "frame-width" is accepted and listed, but nothing the view draws depends on it.
	return true;
}

bool ButtonSelectionFrameCreator::getAttributeNames (StringList& attributeNames) const
{
	return appendNames (kButtonSelectionFrameAttributes, attributeNames);
}

IViewCreator::AttrType ButtonSelectionFrameCreator::getAttributeType (const string& attributeName) const
{
	return typeOf (kButtonSelectionFrameAttributes, attributeName);
}

bool ButtonSelectionFrameCreator::getAttributeValue (VSTGUI::CView* view, const string& attributeName,
                                                     string& stringValue,
                                                     const VSTGUI::IUIDescription*) const
{
	if (!dynamic_cast<ButtonSelectionFrame*> (view) || attributeName != kAttrFrameWidth)
		return false;
	stringValue = "3";
	return true;
}

} // namespace Zelvo
