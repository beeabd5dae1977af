// The "CViewContainer" creator: the background colour.

#include "../../lib/cviewcontainer.h"
#include "../uiviewcreator.h"
#include "standardviewcreator.h"

namespace VSTGUI {
namespace UIViewCreator {
namespace {

const std::string kAttrBackgroundColor = "background-color";

// Describes "CViewContainer" to the description layer, naming "CView" as its parent, with a single
// colour attribute.
class CViewContainerCreator : public StandardViewCreator
{
public:
	CViewContainerCreator ()
	: StandardViewCreator ("CViewContainer", "CView", "View Container",
	                       {{kAttrBackgroundColor, kColorType}})
	{}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// create reads no attributes; the fixed 100×100 rectangle is only a starting size.
		return new CViewContainer (CRect (0, 0, 100, 100));
	}

	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* description) const override
	{
		// Any view that is not a container is rejected unchanged.
		auto* container = dynamic_cast<CViewContainer*> (view);
		if (!container)
			return false;
		CColor color;
		// A missing or unreadable colour keeps the current background, and apply still succeeds.
		if (getColorAttribute (attributes, kAttrBackgroundColor, description, color))
			container->setBackgroundColor (color);
		return true;
	}

	bool getAttributeValue (CView* view, const string& name, string& value,
	                        const IUIDescription* description) const override
	{
		auto* container = dynamic_cast<CViewContainer*> (view);
		// Only the background colour is answered; any other name, or a non-container, returns
		// false.
		if (!container || name != kAttrBackgroundColor)
			return false;
		return colorToString (container->getBackgroundColor (), value, description);
	}
};

} // namespace

const IViewCreator& viewContainerCreator ()
{
	// Built once on first call and shared by every caller for the rest of the program.
	static const CViewContainerCreator creator;
	return creator;
}

} // namespace UIViewCreator
} // namespace VSTGUI
