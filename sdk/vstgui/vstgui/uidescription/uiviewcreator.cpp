/*
 * Converts between colour attribute text and CColor. stringToColor asks the description first and
 * then parses the text itself. colorToString always writes the colour's text and answers true.
 */
#include "uiviewcreator.h"
#include "iuidescription.h"

namespace VSTGUI {
namespace UIViewCreator {

bool stringToColor (const std::string* value, CColor& color, const IUIDescription* desc)
{
	if (!value)
		return false;
	if (desc && desc->getColor (value->c_str (), color))
		return true;
	return color.fromString (value->c_str ());
}

bool colorToString (const CColor& color, std::string& string, const IUIDescription*)
{
	string = color.toString ();
	return true;
}

} // namespace UIViewCreator
} // namespace VSTGUI
