/*
 * Holds what the standard creators share: their view, base and display names, and a table of
 * attribute names with types that answers the attribute queries. The free helpers read colour and
 * font attributes through the description and write points as attribute text.
 */
#include "standardviewcreator.h"
#include "../iuidescription.h"
#include "../uiviewcreator.h"

namespace VSTGUI {
namespace UIViewCreator {

// The three names are kept as pointers, not copied; the creators in this program pass string
// literals.
StandardViewCreator::StandardViewCreator (IdStringPtr name, IdStringPtr baseName,
                                          UTF8StringPtr display, std::vector<Attribute> table)
: viewName (name)
, baseViewName (baseName)
, displayName (display)
, attributeTable (std::move (table))
{}

bool StandardViewCreator::getAttributeNames (StringList& attributeNames) const
{
	for (const auto& attribute : attributeTable)
		attributeNames.push_back (attribute.name);
	return true;
}

IViewCreator::AttrType StandardViewCreator::getAttributeType (const string& attributeName) const
{
	// Linear search. The first entry with the name gives the type, and an unknown name gives
	// kUnknownType.
	for (const auto& attribute : attributeTable)
	{
		if (attribute.name == attributeName)
			return attribute.type;
	}
	return kUnknownType;
}

bool getColorAttribute (const UIAttributes& attributes, const std::string& name,
                        const IUIDescription* description, CColor& color)
{
	return stringToColor (attributes.getAttributeValue (name), color, description);
}

CFontDesc* getFontAttribute (const UIAttributes& attributes, const std::string& name,
                             const IUIDescription* description)
{
	const auto* fontName = attributes.getAttributeValue (name);
	// Without a description no font is found, even for a standard font name.
	return fontName && description ? description->getFont (fontName->c_str ()) : nullptr;
}

std::string pointToString (const CPoint& p)
{
	return UIAttributes::doubleToString (p.x) + ", " + UIAttributes::doubleToString (p.y);
}

} // namespace UIViewCreator
} // namespace VSTGUI
