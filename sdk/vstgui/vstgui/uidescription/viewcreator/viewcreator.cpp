// The "CView" creator: position, size and the mouse, focus and transparency switches.

#include "../../lib/cview.h"
#include "standardviewcreator.h"

namespace VSTGUI {
namespace UIViewCreator {
namespace {

const std::string kAttrOrigin = "origin";
const std::string kAttrSize = "size";
const std::string kAttrTransparent = "transparent";
const std::string kAttrMouseEnabled = "mouse-enabled";
const std::string kAttrWantsFocus = "wants-focus";

// Handles the plain "CView", which has no parent name, covering position, size and three boolean
// switches.
class CViewCreator : public StandardViewCreator
{
public:
	CViewCreator ()
	: StandardViewCreator ("CView", nullptr, "View",
	                       {{kAttrOrigin, kPointType},
	                        {kAttrSize, kPointType},
	                        {kAttrTransparent, kBooleanType},
	                        {kAttrMouseEnabled, kBooleanType},
	                        {kAttrWantsFocus, kBooleanType}})
	{}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// An empty rectangle; apply supplies the origin and size.
		return new CView (CRect (0, 0, 0, 0));
	}

	bool apply (CView* view, const UIAttributes& attributes, const IUIDescription*) const override
	{
		if (!view)
			return false;
		// Starts from the current rectangle, so an absent origin or size keeps its old value:
		// origin (10, 20) alone on a 100×50 view gives (10, 20)–(110, 70).
		CRect rect = view->getViewSize ();
		CPoint point;
		if (attributes.getPointAttribute (kAttrOrigin, point))
			rect.moveTo (point);
		// The size is applied after the origin and keeps the new top-left corner.
		if (attributes.getPointAttribute (kAttrSize, point))
			rect.setSize (point);
		// The false argument sets the size without invalidating the view.
		view->setViewSize (rect, false);

		// Each switch changes only when its attribute is present; absent ones keep the view's
		// current setting.
		bool state;
		if (attributes.getBooleanAttribute (kAttrTransparent, state))
			view->setTransparency (state);
		if (attributes.getBooleanAttribute (kAttrMouseEnabled, state))
			view->setMouseEnabled (state);
		if (attributes.getBooleanAttribute (kAttrWantsFocus, state))
			view->setWantsFocus (state);
		return true;
	}

	bool getAttributeValue (CView* view, const string& name, string& value,
	                        const IUIDescription*) const override
	{
		if (!view)
			return false;
		// Booleans are written as "true" or "false".
		auto boolText = [] (bool state) { return state ? "true" : "false"; };
		if (name == kAttrOrigin)
			value = pointToString (view->getViewSize ().getTopLeft ());
		else if (name == kAttrSize)
			value = pointToString (view->getViewSize ().getSize ());
		else if (name == kAttrTransparent)
			value = boolText (view->getTransparency ());
		else if (name == kAttrMouseEnabled)
			value = boolText (view->getMouseEnabled ());
		else if (name == kAttrWantsFocus)
			value = boolText (view->wantsFocus ());
		else
			return false;
		return true;
	}
};

} // namespace

const IViewCreator& viewCreator ()
{
	// One shared instance, built on first call.
	static const CViewCreator creator;
	return creator;
}

} // namespace UIViewCreator
} // namespace VSTGUI
