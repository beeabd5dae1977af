#include "standardviewcreator.h"

namespace VSTGUI {
namespace UIViewCreator {

StandardViewCreator::StandardViewCreator (IdStringPtr name, IdStringPtr baseName,
                                          UTF8StringPtr display, std::vector<Attribute> table)
: viewName (name), baseViewName (baseName), displayName (display), attributeTable (std::move (table))
{
}

bool StandardViewCreator::getAttributeNames (StringList& attributeNames) const
{
	for (const auto& attribute : attributeTable)
		attributeNames.push_back (attribute.name);
	return true;
}

IViewCreator::AttrType StandardViewCreator::getAttributeType (const string& attributeName) const
{
	for (const auto& attribute : attributeTable)
	{
		if (attribute.name == attributeName)
			return attribute.type;
	}
	return kUnknownType;
}

} // UIViewCreator
} // VSTGUI
