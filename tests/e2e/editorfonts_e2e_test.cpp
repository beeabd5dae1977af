// The built module's editor looks the same whatever fonts the host's system has: the module
// draws its text with the fonts that its bundle carries, not with the host's fontconfig set-up.

#include "loadedplugin.h"

#include "host/plugineditor.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <memory>
#include <string>

using Zelvo::EndToEnd::loadBundle;
using Zelvo::EndToEnd::openOffscreenEditor;
using Zelvo::Host::EditorImage;
using Zelvo::Host::PluginHostApplication;
using Zelvo::Host::PluginInstance;

namespace {

// For its lifetime, the process's fontconfig set-up, which cairo finds the system's fonts
// through, is one with no font but DejaVu Sans Mono, as a host may set up its own.
class OtherHostFonts
{
public:
	OtherHostFonts () : previous (FcConfigReference (nullptr)), other (FcConfigCreate ())
	{
		FcConfigAppFontAddFile (other, reinterpret_cast<const FcChar8*> (DEJAVU_SANS_MONO_FILE));
		FcConfigSetCurrent (other);
	}
	~OtherHostFonts () noexcept
	{
		FcConfigSetCurrent (previous);
		FcConfigDestroy (previous);
		FcConfigDestroy (other);
	}
	OtherHostFonts (const OtherHostFonts&) = delete;
	OtherHostFonts& operator= (const OtherHostFonts&) = delete;

private:
	FcConfig* previous;
	FcConfig* other;
};

// Loads the bundle, draws a new editor of a new instance and unloads the bundle again. cairo
// then forgets every font it found, as a process started afresh would have none.
EditorImage renderInFreshModule ()
{
	EditorImage image;
	{
		PluginHostApplication host;
		const auto module = loadBundle ();
		if (!module)
			return image;
		std::string error;
		const auto instance = PluginInstance::create (*module, host, error);
		EXPECT_TRUE (instance) << error;
		if (!instance)
			return image;
		const auto editor = openOffscreenEditor (*instance->controller ());
		if (editor)
			image = editor->render ();
	}
	cairo_debug_reset_static_data ();
	return image;
}

TEST (EditorFontsTest, TheEditorLooksTheSameWhateverFontsTheHostHas)
{
	const EditorImage usual = renderInFreshModule ();
	ASSERT_GT (usual.width, 0);
	EditorImage withOtherFonts;
	{
		const OtherHostFonts otherFonts;
		withOtherFonts = renderInFreshModule ();
	}
	ASSERT_EQ (withOtherFonts.width, usual.width);
	ASSERT_EQ (withOtherFonts.height, usual.height);
	EXPECT_TRUE (withOtherFonts.rgba == usual.rgba) << "the text changed with the host's fonts";
}

} // namespace
