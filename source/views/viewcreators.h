#pragma once

#include "vstgui/uidescription/iviewcreator.h"

namespace Zelvo {

class ButtonLEDIndicator;
class ButtonSelectionFrame;
class LEDMeterView;

/** Registers the creators of LEDMeterView, ButtonLEDIndicator and ButtonSelectionFrame with
    VSTGUI's view factory on the first call in the process; later calls do nothing. The creators
    stay registered until the module is unloaded. Safe to call from several threads. */
void registerCustomViews ();

/** What the creators of the custom views share: each registers itself with the view factory
    when it is constructed, makes its view at a fixed size, and applies, lists and reports the
    view's description-file attributes for views of its class only. What differs per view (its
    names, size and attributes) is defined beside the creators in viewcreators.cpp, where the
    three creators are instantiated. They keep no state. */
template <typename View>
class CustomViewCreator : public VSTGUI::ViewCreatorAdapter
{
public:
	CustomViewCreator ();
	CustomViewCreator (const CustomViewCreator&) = delete;
	CustomViewCreator& operator= (const CustomViewCreator&) = delete;

	VSTGUI::IdStringPtr getViewName () const override;
	VSTGUI::IdStringPtr getBaseViewName () const override;
	VSTGUI::CView* create (const VSTGUI::UIAttributes& attributes,
	                       const VSTGUI::IUIDescription* description) const override;
	bool apply (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
	            const VSTGUI::IUIDescription* description) const override;
	bool getAttributeNames (StringList& attributeNames) const override;
	AttrType getAttributeType (const string& attributeName) const override;
	bool getAttributeValue (VSTGUI::CView* view, const string& attributeName, string& stringValue,
	                        const VSTGUI::IUIDescription* desc) const override;
	VSTGUI::UTF8StringPtr getDisplayName () const override;
};

extern template class CustomViewCreator<LEDMeterView>;
extern template class CustomViewCreator<ButtonLEDIndicator>;
extern template class CustomViewCreator<ButtonSelectionFrame>;

// The view creators. The only instances are the ones registerCustomViews makes.

/** "LEDMeterView": attributes "num-segments", "segment-gap" and "horizontal"; reports the
    view's defaults ("9", "2", "true"), whatever its fields hold. */
class LEDMeterViewCreator : public CustomViewCreator<LEDMeterView>
{};

/** "ButtonLEDIndicator": attributes "button-index", "active-color" and "inactive-color";
    reports "button-index" only. */
class ButtonLEDIndicatorCreator : public CustomViewCreator<ButtonLEDIndicator>
{};

/** "ButtonSelectionFrame": attributes "frame-color" and "frame-width" (accepted, no effect);
    reports "frame-width" as "3" only. */
class ButtonSelectionFrameCreator : public CustomViewCreator<ButtonSelectionFrame>
{};

} // namespace Zelvo
