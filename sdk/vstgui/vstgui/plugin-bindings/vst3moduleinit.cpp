// Sets up the VSTGUI layer when the host enters a plug-in module: VSTGUI gets the module's
// handle, and editors read their description files from the bundle's resource folder. Built
// into the module as an object file, so that these initialisers are part of it.

#include "public.sdk/source/main/moduleinit.h"
#include "vstgui/lib/vstguiinit.h"

namespace {

const Steinberg::ModuleInitializer setUpVSTGUI ([] {
	VSTGUI::init (Steinberg::getPlatformModuleHandle ());
	VSTGUI::setResourceFolder (Steinberg::getBundleResourcesPath ());
});

const Steinberg::ModuleTerminator shutDownVSTGUI ([] {
	VSTGUI::setResourceFolder ({});
	VSTGUI::exit ();
});

} // namespace
