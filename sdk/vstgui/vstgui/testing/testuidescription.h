#pragma once

// A description for tests of view creators: colours, control tags and fonts set by the test.

#include "../lib/cfont.h"
#include "../uidescription/iuidescription.h"
#include <map>
#include <string>

namespace VSTGUI {
namespace Testing {

class TestUIDescription : public IUIDescription
{
public:
	CBitmap* getBitmap (UTF8StringPtr) const override { return nullptr; }
	CFontDesc* getFont (UTF8StringPtr name) const override
	{
		const auto it = fonts.find (name ? name : "");
		return it == fonts.end () ? nullptr : it->second.get ();
	}
	/** A named colour of the table, else colour text. */
	bool getColor (UTF8StringPtr name, CColor& color) const override
	{
		if (!name)
			return false;
		const auto it = colors.find (name);
		if (it != colors.end ())
		{
			color = it->second;
			return true;
		}
		return color.fromString (name);
	}
	int32_t getTagForName (UTF8StringPtr name) const override
	{
		const auto it = tags.find (name ? name : "");
		return it == tags.end () ? -1 : it->second;
	}
	IControlListener* getControlListener (UTF8StringPtr) const override { return listener; }
	IController* getController () const override { return nullptr; }

	std::map<std::string, CColor> colors;
	std::map<std::string, int32_t> tags;
	std::map<std::string, SharedPointer<CFontDesc>> fonts;
	IControlListener* listener {nullptr};
};

} // namespace Testing
} // namespace VSTGUI
