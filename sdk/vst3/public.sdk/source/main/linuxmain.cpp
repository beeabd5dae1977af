// Module entry of a Linux VST 3 module. Linux hosts call ModuleEntry with the handle that
// dlopen gave them and ModuleExit before dlclose; InitDll and ExitDll are exported as well for
// hosts that use the Windows names. All four share one entry count.

#include "public.sdk/source/main/moduleinit.h"

#include "pluginterfaces/base/fplatform.h"

extern "C" {

SMTG_EXPORT_SYMBOL bool ModuleEntry (void* sharedLibraryHandle)
{
	Steinberg::setPlatformModuleHandle (sharedLibraryHandle);
	return Steinberg::enterModule ();
}

SMTG_EXPORT_SYMBOL bool ModuleExit ()
{
	return Steinberg::leaveModule ();
}

SMTG_EXPORT_SYMBOL bool InitDll ()
{
	return Steinberg::enterModule ();
}

SMTG_EXPORT_SYMBOL bool ExitDll ()
{
	return Steinberg::leaveModule ();
}

} // extern "C"
