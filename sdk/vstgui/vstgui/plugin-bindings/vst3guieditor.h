#pragma once

#include "../lib/cframe.h"
#include "offscreenplugview.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

namespace VSTGUI {

/** A VST 3 plug-in view whose content is a VSTGUI frame: attached opens the frame in the host's
    parent, removed closes it. Subclasses build the frame in open.

    On Linux the frame opens in the host's X11 window (kPlatformTypeX11EmbedWindowID) and runs
    on the run loop that the host offers on the IPlugFrame given to setFrame
    (Steinberg::Linux::IRunLoop); without one it still opens and draws. On Windows it opens in
    the host's window (kPlatformTypeHWND) and runs on that window's message loop. */
class VSTGUIEditor : public Steinberg::Vst::EditorView, public VSTGUIEditorInterface
{
public:
	explicit VSTGUIEditor (Steinberg::Vst::EditController* editController,
	                       Steinberg::ViewRect* size = nullptr);
	~VSTGUIEditor () override;

	/** kPlatformTypeOffscreen, on Linux kPlatformTypeX11EmbedWindowID, on Windows
	 * kPlatformTypeHWND. */
	Steinberg::tresult PLUGIN_API isPlatformTypeSupported (Steinberg::FIDString type) override;
	/** Opens the frame. A supported type answers kResultOk even when the frame could not be
	    built (the editor then stays empty); any other type answers kResultFalse. */
	Steinberg::tresult PLUGIN_API attached (void* parent, Steinberg::FIDString type) override;
	Steinberg::tresult PLUGIN_API removed () override;

protected:
	/** config: what the platform needs beyond the parent (null for offscreen frames). */
	virtual bool open (void* parent, const PlatformType& type, IPlatformFrameConfig* config) = 0;
	virtual void close () = 0;
};

} // namespace VSTGUI
