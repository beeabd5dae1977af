/*
 * Connects the VST 3 view lifecycle to a VSTGUI frame. attached checks the host's platform type
 * and maps it to a VSTGUI platform type and config. It then calls the subclass's open, followed by
 * the base class's attached. removed calls the subclass's close before the base class's removed.
 */
#include "vst3guieditor.h"
#include <cstring>
#ifdef __linux__
#include "linuxrunloop.h"
#endif

namespace VSTGUI {

using namespace Steinberg;

VSTGUIEditor::VSTGUIEditor (Vst::EditController* editController, ViewRect* size)
: EditorView (editController, size)
{}

VSTGUIEditor::~VSTGUIEditor () = default;

tresult PLUGIN_API VSTGUIEditor::isPlatformTypeSupported (FIDString type)
{
	// A null type is refused before any strcmp, which needs a valid string.
	if (!type)
		return kResultFalse;
#ifdef __linux__
	if (std::strcmp (type, kPlatformTypeX11EmbedWindowID) == 0)
		return kResultTrue;
#endif
#ifdef _WIN32
	if (std::strcmp (type, kPlatformTypeHWND) == 0)
		return kResultTrue;
#endif
	return std::strcmp (type, kPlatformTypeOffscreen) == 0 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::attached (void* parent, FIDString type)
{
	// Unsupported types return here, so open is never called for them.
	if (isPlatformTypeSupported (type) != kResultTrue)
		return kResultFalse;
#ifdef __linux__
	if (std::strcmp (type, kPlatformTypeX11EmbedWindowID) == 0)
	{
		X11::FrameConfig config;
		// The host's run loop is looked up on plugFrame at attach time and handed to the frame
		// through config.
		config.runLoop = LinuxRunLoop::fromPlugFrame (plugFrame);
		open (parent, PlatformType::kX11EmbedWindowID, &config);
		return EditorView::attached (parent, type);
	}
#endif
#ifdef _WIN32
	if (std::strcmp (type, kPlatformTypeHWND) == 0)
	{
		open (parent, PlatformType::kHWND, nullptr);
		return EditorView::attached (parent, type);
	}
#endif
	// Only the offscreen type reaches this point, because the platform types and unsupported types
	// have already returned.
	open (parent, PlatformType::kOffscreen, nullptr);
	return EditorView::attached (parent, type);
}

tresult PLUGIN_API VSTGUIEditor::removed ()
{
	close ();
	return EditorView::removed ();
}

} // namespace VSTGUI
