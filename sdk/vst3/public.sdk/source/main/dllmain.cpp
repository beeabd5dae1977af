// Module entry of a Windows VST 3 module: DllMain records the module handle when the module is
// attached to a process; hosts then call InitDll after loading and ExitDll before unloading.

#include "public.sdk/source/main/moduleinit.h"

#include "pluginterfaces/base/fplatform.h"

#include <windows.h>

extern "C" {

BOOL WINAPI DllMain (HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
{
	if (reason == DLL_PROCESS_ATTACH)
		Steinberg::setPlatformModuleHandle (instance);
	return TRUE;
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
