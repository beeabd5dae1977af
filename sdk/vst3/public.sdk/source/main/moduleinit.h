#pragma once

#include "pluginterfaces/base/ftypes.h"

#include <functional>
#include <string>
#include <string_view>

namespace Steinberg {

using ModuleInitFunction = std::function<void ()>;
using ModuleInitPriority = uint32;

/** Functions of lower priority run first; equal priorities keep their registration order. */
constexpr ModuleInitPriority kDefaultModuleInitPriority = 100;

/** A static object of this type registers a function that runs when the host enters the
    module for the first time (InitDll, or ModuleEntry on Linux). */
struct ModuleInitializer
{
	explicit ModuleInitializer (ModuleInitFunction function,
	                            ModuleInitPriority priority = kDefaultModuleInitPriority);
};

/** A static object of this type registers a function that runs when the host leaves the
    module for the last time (the ExitDll or ModuleExit that balances the first entry). */
struct ModuleTerminator
{
	explicit ModuleTerminator (ModuleInitFunction function,
	                           ModuleInitPriority priority = kDefaultModuleInitPriority);
};

/** Counts an entry into the module; the first runs the registered initialisers. */
bool enterModule ();
/** Counts an exit; the one that balances the first entry runs the registered terminators.
    False when the module was not entered. */
bool leaveModule ();

/** The handle the platform gave the module: the HINSTANCE from DllMain on Windows, the handle
    that the host passed to ModuleEntry on Linux; null until then. */
void* getPlatformModuleHandle ();
void setPlatformModuleHandle (void* handle);

/** The full path of this module's file, UTF-8; empty when the platform does not tell. */
std::string getModulePath ();

/** The bundle's resource folder for a module file inside a bundle: the module's folder is the
    architecture folder, its parent "Contents" holds "Resources". Empty when the path has
    fewer than two folders above the file. */
std::string resourcesPathFromModulePath (std::string_view modulePath);

/** The resource folder of the bundle that holds this module. */
std::string getBundleResourcesPath ();

} // namespace Steinberg
