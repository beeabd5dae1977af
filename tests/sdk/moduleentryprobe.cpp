// A module made of the module entry and an empty factory. It tells the tests what its entry
// recorded: the module handle, and the resource folder that an initialiser found when the host
// entered the module.

#include "public.sdk/source/main/moduleinit.h"
#include "public.sdk/source/main/pluginfactory.h"

#include "pluginterfaces/base/fplatform.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <string>

namespace {

std::string resourcesPathAtEntry;

const Steinberg::ModuleInitializer recordResourcesPath ([] {
	resourcesPathAtEntry = Steinberg::getBundleResourcesPath ();
});

} // namespace

extern "C" {

SMTG_EXPORT_SYMBOL void* probeModuleHandle ()
{
	return Steinberg::getPlatformModuleHandle ();
}

SMTG_EXPORT_SYMBOL const char* probeResourcesPathAtEntry ()
{
	return resourcesPathAtEntry.c_str ();
}

} // extern "C"

BEGIN_FACTORY_DEF ("Zelvo Audio",                        // vendor
                   "https://zelvo-audio.example",        // url
                   "mailto:support@zelvo-audio.example") // email
END_FACTORY
