#pragma once

#include "../lib/cframe.h"
#include "../lib/controls/coptionmenu.h"
#include "../lib/icommandmenuitemtarget.h"
#include "../uidescription/icontroller.h"
#include "../uidescription/uidescription.h"
#include "offscreenplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "pluginterfaces/vst/vsttypes.h"
#include "vst3guieditor.h"
#include <memory>
#include <vector>

namespace VSTGUI {

class VST3Editor;

/** What a VST3Editor asks of its delegate (the edit controller, when it implements this). */
class IVST3EditorDelegate
{
public:
	virtual ~IVST3EditorDelegate () = default;

	/** A view for a description element with a "custom-view-name" attribute, or null. */
	virtual CView* createCustomView (UTF8StringPtr name, const UIAttributes& attributes,
	                                 const IUIDescription* description, VST3Editor* editor) = 0;
	/** Called with each view built; the answer replaces it. */
	virtual CView* verifyView (CView* view, const UIAttributes& attributes,
	                           const IUIDescription* description, VST3Editor* editor) = 0;
	/** The parameter under a point of the frame, for the host's context menu. */
	virtual bool findParameter (const CPoint& pos, Steinberg::Vst::ParamID& paramID,
	                            VST3Editor* editor) = 0;
	/** A parameter that is not to be shown to the host. */
	virtual bool isPrivateParameter (const Steinberg::Vst::ParamID paramID) = 0;
	virtual void didOpen (VST3Editor* editor) = 0;
	virtual void willClose (VST3Editor* editor) = 0;
	/** Entries for the context menu at a point of the frame; the caller takes the reference. */
	virtual COptionMenu* createContextMenu (const CPoint& pos, VST3Editor* editor) = 0;
	virtual IController* createSubController (UTF8StringPtr name, const IUIDescription* description,
	                                          VST3Editor* editor) = 0;
	virtual void onZoomChanged (VST3Editor* editor, double newZoom) = 0;
};

/** IVST3EditorDelegate answering "nothing": no views, no menu, no parameter. */
class VST3EditorDelegate : public IVST3EditorDelegate
{
public:
	CView* createCustomView (UTF8StringPtr, const UIAttributes&, const IUIDescription*,
	                         VST3Editor*) override
	{
		return nullptr;
	}
	CView* verifyView (CView* view, const UIAttributes&, const IUIDescription*,
	                   VST3Editor*) override
	{
		return view;
	}
	bool findParameter (const CPoint&, Steinberg::Vst::ParamID&, VST3Editor*) override
	{
		return false;
	}
	bool isPrivateParameter (const Steinberg::Vst::ParamID) override { return false; }
	void didOpen (VST3Editor*) override {}
	void willClose (VST3Editor*) override {}
	COptionMenu* createContextMenu (const CPoint&, VST3Editor*) override { return nullptr; }
	IController* createSubController (UTF8StringPtr, const IUIDescription*, VST3Editor*) override
	{
		return nullptr;
	}
	void onZoomChanged (VST3Editor*, double) override {}
};

// VST 3 interfaces are released through release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** A VST 3 editor built from a description file: the template's views in a frame, controls bound
    to the controller's parameters by tag, zoom steps and a right-click context menu (put into the
    host's menu when the host offers one). Opened offscreen, it is drawn and operated through
    IOffscreenPlugView. */
class VST3Editor : public VSTGUIEditor,
                   public IController,
                   public IMouseObserver,
                   public CommandMenuItemTargetAdapter,
                   public Steinberg::IPlugViewContentScaleSupport,
                   public IOffscreenPlugView
{
public:
	/** Reads the description file at once: an absolute path, or a name in the module's resource
	    folder (see setResourceFolder). The template's "size", "minSize" and "maxSize" give the
	    editor's size and limits. The delegate is the controller when it is an
	    IVST3EditorDelegate. */
	VST3Editor (Steinberg::Vst::EditController* editController, UTF8StringPtr templateName,
	            UTF8StringPtr xmlFile);
	~VST3Editor () override;

	double getZoomFactor () const;
	/** Applies a zoom factor: the frame (when open) is scaled and the host is asked to resize
	    the window to the template's size times the factor; the delegate hears of it. */
	void setZoomFactor (double factor);
	/** The zoom steps of the context menu's "UI Zoom" submenu (none when empty). */
	void setAllowedZoomFactors (std::vector<double> zoomFactors);
	UIDescription* getUIDescription () const;
	void getEditorSizeConstrains (CPoint& minimumSize, CPoint& maximumSize) const;

	// VSTGUIEditorInterface
	CFrame* getFrame () const override;
	bool requestResize (const CPoint& newSize) override;
	/** Bound controls take the parameter values that changed on other threads. */
	void doIdleStuff () override;

	// IController
	void valueChanged (CControl* control) override;
	void controlBeginEdit (CControl* control) override;
	void controlEndEdit (CControl* control) override;
	CView* createView (const UIAttributes& attributes, const IUIDescription* description) override;
	CView* verifyView (CView* view, const UIAttributes& attributes,
	                   const IUIDescription* description) override;

	// IMouseObserver
	void onMouseEntered (CView*, CFrame*) override {}
	void onMouseExited (CView*, CFrame*) override {}
	/** A mouse-down of exactly the right button opens the context menu (after the event). */
	void onMouseEvent (MouseEvent& event, CFrame* frame) override;

	// ICommandMenuItemTarget
	bool validateCommandMenuItem (CCommandMenuItem* item) override;
	/** Category "Zoom": the item's tag indexes the zoom steps. */
	bool onCommandMenuItemSelected (CCommandMenuItem* item) override;
	void remember () override { addRef (); }
	void forget () override { release (); }

	// IPlugView
	/** The host's size for the view. An editor that the host may not resize (canResize not
	    kResultTrue) accepts only its own size and answers kResultFalse to any other. */
	Steinberg::tresult PLUGIN_API onSize (Steinberg::ViewRect* newSize) override;
	/** kResultTrue: the zoom factor can always change the size. */
	Steinberg::tresult PLUGIN_API canResize () override;
	Steinberg::tresult PLUGIN_API checkSizeConstraint (Steinberg::ViewRect* rect) override;

	// IPlugViewContentScaleSupport
	Steinberg::tresult PLUGIN_API setContentScaleFactor (ScaleFactor factor) override;

	// IOffscreenPlugView
	Steinberg::tresult PLUGIN_API renderRGBA (Steinberg::uint8* pixels, Steinberg::int32 width,
	                                          Steinberg::int32 height) override;
	Steinberg::tresult PLUGIN_API writePNG (Steinberg::FIDString path) override;
	Steinberg::tresult PLUGIN_API mouseEvent (Steinberg::int32 action, double x, double y,
	                                          Steinberg::uint32 buttons) override;
	Steinberg::int32 PLUGIN_API getControlCount () override;
	Steinberg::tresult PLUGIN_API getControlInfo (Steinberg::int32 index,
	                                              OffscreenControlInfo& info) override;
	Steinberg::int32 PLUGIN_API getMenuEntryCount () override;
	Steinberg::tresult PLUGIN_API getMenuEntry (Steinberg::int32 index,
	                                            OffscreenMenuEntry& entry) override;
	Steinberg::tresult PLUGIN_API chooseMenuEntry (Steinberg::int32 index) override;

	DEFINE_INTERFACES
		DEF_INTERFACE (Steinberg::IPlugViewContentScaleSupport)
		DEF_INTERFACE (IOffscreenPlugView)
	END_DEFINE_INTERFACES (VSTGUIEditor)
	REFCOUNT_METHODS (VSTGUIEditor)

protected:
	bool open (void* parent, const PlatformType& type, IPlatformFrameConfig* config) override;
	void close () override;

	IVST3EditorDelegate* delegate;
	std::vector<double> allowedZoomFactors;

private:
	struct Impl;
	std::unique_ptr<Impl> editorImpl;
};

#pragma GCC diagnostic pop

} // namespace VSTGUI
