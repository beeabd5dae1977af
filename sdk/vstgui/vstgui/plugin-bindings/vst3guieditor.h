#pragma once

#include "../lib/cframe.h"
#include "offscreenplugview.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

namespace VSTGUI {

/** A VST 3 plug-in view whose content is a VSTGUI frame: attached opens the frame in the host's
    parent, removed closes it. Subclasses build the frame in open. */
class VSTGUIEditor : public Steinberg::Vst::EditorView, public VSTGUIEditorInterface
{
public:
	explicit VSTGUIEditor (Steinberg::Vst::EditController* editController,
	                       Steinberg::ViewRect* size = nullptr);
	~VSTGUIEditor () override;

	/** Only kPlatformTypeOffscreen until a window platform joins. */
	Steinberg::tresult PLUGIN_API isPlatformTypeSupported (Steinberg::FIDString type) override;
	/** Opens the frame. A supported type answers kResultOk even when the frame could not be
	    built (the editor then stays empty); any other type answers kResultFalse. */
	Steinberg::tresult PLUGIN_API attached (void* parent, Steinberg::FIDString type) override;
	Steinberg::tresult PLUGIN_API removed () override;

protected:
	virtual bool open (void* parent, const PlatformType& type) = 0;
	virtual void close () = 0;
};

} // VSTGUI
