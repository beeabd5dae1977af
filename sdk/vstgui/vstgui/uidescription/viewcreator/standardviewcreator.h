#pragma once

#include "../../lib/ccolor.h"
#include "../iviewcreator.h"
#include "../uiattributes.h"
#include <vector>

namespace VSTGUI {
namespace UIViewCreator {

/** Common part of the standard creators: names and a table of attribute names and types. */
class StandardViewCreator : public ViewCreatorAdapter
{
public:
	struct Attribute
	{
		std::string name;
		AttrType type;
	};

	StandardViewCreator (IdStringPtr name, IdStringPtr baseName, UTF8StringPtr display,
	                     std::vector<Attribute> table);

	IdStringPtr getViewName () const override { return viewName; }
	IdStringPtr getBaseViewName () const override { return baseViewName; }
	UTF8StringPtr getDisplayName () const override { return displayName; }
	bool getAttributeNames (StringList& attributeNames) const override;
	AttrType getAttributeType (const string& attributeName) const override;

private:
	IdStringPtr viewName;
	IdStringPtr baseViewName;
	UTF8StringPtr displayName;
	std::vector<Attribute> attributeTable;
};

/** Reads a colour attribute (a colour name of the description or colour text). */
bool getColorAttribute (const UIAttributes& attributes, const std::string& name,
                        const IUIDescription* description, CColor& color);
/** Reads a font attribute: a font name of the description. */
CFontDesc* getFontAttribute (const UIAttributes& attributes, const std::string& name,
                             const IUIDescription* description);
/** A point as attribute text: "x, y". */
std::string pointToString (const CPoint& p);

// The standard creators; the view factory files them all.
const IViewCreator& viewCreator ();
const IViewCreator& controlCreator ();
const IViewCreator& viewContainerCreator ();
const IViewCreator& paramDisplayCreator ();
const IViewCreator& textLabelCreator ();
const IViewCreator& segmentButtonCreator ();

} // namespace UIViewCreator
} // namespace VSTGUI
