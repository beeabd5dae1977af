#pragma once

#include "vstgui/uidescription/iviewcreator.h"

namespace Zelvo {

/** Registers the creators of LEDMeterView, ButtonLEDIndicator and ButtonSelectionFrame with
    VSTGUI's view factory on the first call in the process; later calls do nothing. The creators
    stay registered until the module is unloaded. Safe to call from several threads. */
void registerCustomViews ();

// The view creators. Each registers itself with the view factory when it is constructed; the
// only instances are the ones registerCustomViews makes.

/** "LEDMeterView": attributes "num-segments", "segment-gap" and "horizontal". */
class LEDMeterViewCreator : public VSTGUI::ViewCreatorAdapter
{
public:
	LEDMeterViewCreator ();
	LEDMeterViewCreator (const LEDMeterViewCreator&) = delete;
	LEDMeterViewCreator& operator= (const LEDMeterViewCreator&) = delete;

	VSTGUI::IdStringPtr getViewName () const override;
	VSTGUI::IdStringPtr getBaseViewName () const override;
	VSTGUI::CView* create (const VSTGUI::UIAttributes& attributes,
	                       const VSTGUI::IUIDescription* description) const override;
	bool apply (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
	            const VSTGUI::IUIDescription* description) const override;
	bool getAttributeNames (StringList& attributeNames) const override;
	AttrType getAttributeType (const string& attributeName) const override;
	/** Reports the view's defaults ("9", "2", "true"), whatever its fields hold. */
	bool getAttributeValue (VSTGUI::CView* view, const string& attributeName, string& stringValue,
	                        const VSTGUI::IUIDescription* desc) const override;
	VSTGUI::UTF8StringPtr getDisplayName () const override;
};

/** "ButtonLEDIndicator": attributes "button-index", "active-color" and "inactive-color". */
class ButtonLEDIndicatorCreator : public VSTGUI::ViewCreatorAdapter
{
public:
	ButtonLEDIndicatorCreator ();
	ButtonLEDIndicatorCreator (const ButtonLEDIndicatorCreator&) = delete;
	ButtonLEDIndicatorCreator& operator= (const ButtonLEDIndicatorCreator&) = delete;

	VSTGUI::IdStringPtr getViewName () const override;
	VSTGUI::IdStringPtr getBaseViewName () const override;
	VSTGUI::CView* create (const VSTGUI::UIAttributes& attributes,
	                       const VSTGUI::IUIDescription* description) const override;
	bool apply (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
	            const VSTGUI::IUIDescription* description) const override;
	bool getAttributeNames (StringList& attributeNames) const override;
	AttrType getAttributeType (const string& attributeName) const override;
	/** Reports "button-index" only; the colours are not reported. */
	bool getAttributeValue (VSTGUI::CView* view, const string& attributeName, string& stringValue,
	                        const VSTGUI::IUIDescription* desc) const override;
	VSTGUI::UTF8StringPtr getDisplayName () const override;
};

/** "ButtonSelectionFrame": attributes "frame-color" and "frame-width" (accepted, no effect). */
class ButtonSelectionFrameCreator : public VSTGUI::ViewCreatorAdapter
{
public:
	ButtonSelectionFrameCreator ();
	ButtonSelectionFrameCreator (const ButtonSelectionFrameCreator&) = delete;
	ButtonSelectionFrameCreator& operator= (const ButtonSelectionFrameCreator&) = delete;

	VSTGUI::IdStringPtr getViewName () const override;
	VSTGUI::IdStringPtr getBaseViewName () const override;
	VSTGUI::CView* create (const VSTGUI::UIAttributes& attributes,
	                       const VSTGUI::IUIDescription* description) const override;
	bool apply (VSTGUI::CView* view, const VSTGUI::UIAttributes& attributes,
	            const VSTGUI::IUIDescription* description) const override;
	bool getAttributeNames (StringList& attributeNames) const override;
	AttrType getAttributeType (const string& attributeName) const override;
	/** Reports "frame-width" as "3" only; the frame colour is not reported. */
	bool getAttributeValue (VSTGUI::CView* view, const string& attributeName, string& stringValue,
	                        const VSTGUI::IUIDescription* desc) const override;
	VSTGUI::UTF8StringPtr getDisplayName () const override;
};

} // namespace Zelvo
