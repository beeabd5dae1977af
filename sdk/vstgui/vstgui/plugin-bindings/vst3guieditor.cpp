#include "vst3guieditor.h"
#include <cstring>

namespace VSTGUI {

using namespace Steinberg;

VSTGUIEditor::VSTGUIEditor (Vst::EditController* editController, ViewRect* size)
: EditorView (editController, size)
{
}

VSTGUIEditor::~VSTGUIEditor () = default;

tresult PLUGIN_API VSTGUIEditor::isPlatformTypeSupported (FIDString type)
{
	return type && std::strcmp (type, kPlatformTypeOffscreen) == 0 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API VSTGUIEditor::attached (void* parent, FIDString type)
{
	if (isPlatformTypeSupported (type) != kResultTrue)
		return kResultFalse;
	open (parent, PlatformType::kOffscreen);
	return EditorView::attached (parent, type);
}

tresult PLUGIN_API VSTGUIEditor::removed ()
{
	close ();
	return EditorView::removed ();
}

} // VSTGUI
