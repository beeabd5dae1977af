// The "CParamDisplay" creator (font, colours, alignment, frame) and the "CTextLabel" creator
// (its title).

#include "../../lib/controls/ctextlabel.h"
#include "../iuidescription.h"
#include "../uiviewcreator.h"
#include "standardviewcreator.h"

namespace VSTGUI {
namespace UIViewCreator {
namespace {

const std::string kAttrFont = "font";
const std::string kAttrFontColor = "font-color";
const std::string kAttrBackColor = "back-color";
const std::string kAttrFrameColor = "frame-color";
const std::string kAttrTextAlignment = "text-alignment";
const std::string kAttrStyleNoFrame = "style-no-frame";
const std::string kAttrTitle = "title";

const std::string kAlignLeft = "left";
const std::string kAlignCenter = "center";
const std::string kAlignRight = "right";

// Files CParamDisplay with base CControl. CTextLabel below names this creator as its base, so a
// label gets its title first, then the display attributes, then the control attributes.
class CParamDisplayCreator : public StandardViewCreator
{
public:
	CParamDisplayCreator ()
	: StandardViewCreator ("CParamDisplay", "CControl", "Parameter Display",
	                       {{kAttrFont, kFontType},
	                        {kAttrFontColor, kColorType},
	                        {kAttrBackColor, kColorType},
	                        {kAttrFrameColor, kColorType},
	                        {kAttrTextAlignment, kListType},
	                        {kAttrStyleNoFrame, kBooleanType}})
	{}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// A new display starts at 100 by 20.
		return new CParamDisplay (CRect (0, 0, 100, 20));
	}

	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* description) const override
	{
		auto* display = dynamic_cast<CParamDisplay*> (view);
		if (!display)
			return false;
		if (auto* font = getFontAttribute (attributes, kAttrFont, description))
			display->setFont (font);
		CColor color;
		if (getColorAttribute (attributes, kAttrFontColor, description, color))
			display->setFontColor (color);
		if (getColorAttribute (attributes, kAttrBackColor, description, color))
			display->setBackColor (color);
		if (getColorAttribute (attributes, kAttrFrameColor, description, color))
			display->setFrameColor (color);
		// Alignment text other than left, center or right is ignored.
		if (const auto* align = attributes.getAttributeValue (kAttrTextAlignment))
		{
			if (*align == kAlignLeft)
				display->setHoriAlign (kLeftText);
			else if (*align == kAlignCenter)
				display->setHoriAlign (kCenterText);
			else if (*align == kAlignRight)
				display->setHoriAlign (kRightText);
		}
		bool noFrame;
		// Only the kNoFrame bit changes, and the other style bits are kept. For example, true on a
		// style with no bits set gives kNoFrame alone, and false clears just that bit.
		if (attributes.getBooleanAttribute (kAttrStyleNoFrame, noFrame))
		{
			const int32_t style = display->getStyle ();
			display->setStyle (noFrame ? (style | CParamDisplay::kNoFrame)
			                           : (style & ~CParamDisplay::kNoFrame));
		}
		return true;
	}

	// The choices offered for text-alignment, as pointers to this file's constants.
	bool getPossibleListValues (const string& name, ConstStringPtrList& values) const override
	{
		if (name != kAttrTextAlignment)
			return false;
		values.push_back (&kAlignLeft);
		values.push_back (&kAlignCenter);
		values.push_back (&kAlignRight);
		return true;
	}

	bool getAttributeValue (CView* view, const string& name, string& value,
	                        const IUIDescription* description) const override
	{
		auto* display = dynamic_cast<CParamDisplay*> (view);
		if (!display)
			return false;
		if (name == kAttrFontColor)
			return colorToString (display->getFontColor (), value, description);
		if (name == kAttrBackColor)
			return colorToString (display->getBackColor (), value, description);
		if (name == kAttrFrameColor)
			return colorToString (display->getFrameColor (), value, description);
		if (name == kAttrTextAlignment)
		{
			const auto align = display->getHoriAlign ();
			// Any alignment other than left or right reads back as center.
			value = align == kLeftText    ? kAlignLeft
			        : align == kRightText ? kAlignRight
			                              : kAlignCenter;
			return true;
		}
		if (name == kAttrStyleNoFrame)
		{
			value = (display->getStyle () & CParamDisplay::kNoFrame) ? "true" : "false";
			return true;
		}
		// The font is not reported back, so it answers false like any unknown name.
		return false;
	}
};

// Files CTextLabel with base CParamDisplay; this creator handles only the title.
class CTextLabelCreator : public StandardViewCreator
{
public:
	CTextLabelCreator ()
	: StandardViewCreator ("CTextLabel", "CParamDisplay", "Label", {{kAttrTitle, kStringType}})
	{}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		return new CTextLabel (CRect (0, 0, 100, 20));
	}

	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription*) const override
	{
		auto* label = dynamic_cast<CTextLabel*> (view);
		if (!label)
			return false;
		// An absent title keeps the label's current text, while an empty one sets empty text.
		if (const auto* title = attributes.getAttributeValue (kAttrTitle))
			label->setText (*title);
		return true;
	}

	bool getAttributeValue (CView* view, const string& name, string& value,
	                        const IUIDescription*) const override
	{
		auto* label = dynamic_cast<CTextLabel*> (view);
		// Only title is answered here; every other name answers false.
		if (!label || name != kAttrTitle)
			return false;
		value = label->getText ().getString ();
		return true;
	}
};

} // namespace

// Each creator is a function-local static, built on the first call and alive for the rest of the
// program. The registry needs that, because it stores their addresses.
const IViewCreator& paramDisplayCreator ()
{
	static const CParamDisplayCreator creator;
	return creator;
}

const IViewCreator& textLabelCreator ()
{
	static const CTextLabelCreator creator;
	return creator;
}

} // namespace UIViewCreator
} // namespace VSTGUI
