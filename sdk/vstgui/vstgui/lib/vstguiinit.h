#pragma once

// Set-up of the VSTGUI layer for a module: the module's handle and its resource folder, from
// which editors read their description files.

#include <string>

namespace VSTGUI {

using PlatformInstanceHandle = void*;

/** Records the module's handle; the module's initialisation calls it once. */
void init (PlatformInstanceHandle instance);
/** Undoes init and releases what the platform's drawing keeps; the module's shutdown calls it. */
void exit ();
PlatformInstanceHandle getPlatformInstanceHandle ();

/** The folder that holds the module's resources (a bundle's "Resources" folder). */
void setResourceFolder (const std::string& folder);
const std::string& getResourceFolder ();
/** The path of a resource: an absolute path stays as it is; any other name is looked up in the
    resource folder (or taken as it is when no folder was set). */
std::string getResourcePath (const std::string& name);

} // namespace VSTGUI
