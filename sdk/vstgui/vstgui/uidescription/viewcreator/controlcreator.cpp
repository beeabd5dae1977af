// The "CControl" creator: the control tag (and with it the listener) and the value range.

#include "../../lib/controls/ccontrol.h"
#include "../iuidescription.h"
#include "standardviewcreator.h"

namespace VSTGUI {
namespace UIViewCreator {
namespace {

const std::string kAttrControlTag = "control-tag";
const std::string kAttrDefaultValue = "default-value";
const std::string kAttrMinValue = "min-value";
const std::string kAttrMaxValue = "max-value";

// Files CControl with base CView. apply handles the value range and the control tag, and
// getAttributeValue reads the same four attributes back.
class CControlCreator : public StandardViewCreator
{
public:
	CControlCreator ()
	: StandardViewCreator ("CControl", "CView", "Control",
	                       {{kAttrControlTag, kTagType},
	                        {kAttrDefaultValue, kFloatType},
	                        {kAttrMinValue, kFloatType},
	                        {kAttrMaxValue, kFloatType}})
	{}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		return new CControl (CRect (0, 0, 0, 0));
	}

	bool apply (CView* view, const UIAttributes& attributes,
	            const IUIDescription* description) const override
	{
		auto* control = dynamic_cast<CControl*> (view);
		if (!control)
			return false;

		double number;
		// Min and max are set before the default value. Each is set only when its attribute reads
		// as a number, and it is narrowed to float.
		if (attributes.getDoubleAttribute (kAttrMinValue, number))
			control->setMin (static_cast<float> (number));
		if (attributes.getDoubleAttribute (kAttrMaxValue, number))
			control->setMax (static_cast<float> (number));
		if (attributes.getDoubleAttribute (kAttrDefaultValue, number))
			control->setDefaultValue (static_cast<float> (number));

		if (const auto* tagName = attributes.getAttributeValue (kAttrControlTag))
			applyControlTag (*control, *tagName, description);
		return true;
	}

	bool getAttributeValue (CView* view, const string& name, string& value,
	                        const IUIDescription*) const override
	{
		auto* control = dynamic_cast<CControl*> (view);
		if (!control)
			return false;
		if (name == kAttrControlTag)
			value = std::to_string (control->getTag ());
		else if (name == kAttrDefaultValue)
			value = UIAttributes::doubleToString (control->getDefaultValue ());
		else if (name == kAttrMinValue)
			value = UIAttributes::doubleToString (control->getMin ());
		else if (name == kAttrMaxValue)
			value = UIAttributes::doubleToString (control->getMax ());
		else
			return false;
		return true;
	}

private:
	// A tag is named by the description's control tags, or written as a number. The control
	// listens to whoever the description names for that tag.
	static void applyControlTag (CControl& control, const std::string& tagName,
	                             const IUIDescription* description)
	{
		if (tagName.empty ())
			return;
		// A named tag is looked up first; through UIDescription, that lookup also passes through
		// the controller. Only when it gives -1 is the text read as a number, so "42" that is not
		// among the tags becomes tag 42. Without a description, only numeric tags work.
		int32_t tag = description ? description->getTagForName (tagName.c_str ()) : -1;
		if (tag == -1)
			UIAttributes::stringToInteger (tagName, tag);
		if (tag == -1)
			return;
		control.setTag (tag);
		// The listener is the description's answer for the tag name, which may be null.
		if (description)
			control.setListener (description->getControlListener (tagName.c_str ()));
	}
};

} // namespace

const IViewCreator& controlCreator ()
{
	static const CControlCreator creator;
	return creator;
}

} // namespace UIViewCreator
} // namespace VSTGUI
