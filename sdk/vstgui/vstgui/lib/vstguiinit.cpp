/*
 * Keeps the module's handle and resource folder in one function-local static, and resolves
 * resource names against that folder. exit clears the handle and also frees the platform's drawing
 * resources.
 */
#include "vstguiinit.h"
#include "platform/platformresources.h"
#include <filesystem>

namespace VSTGUI {
namespace {

struct ModuleSetup
{
	PlatformInstanceHandle instance {nullptr};
	std::string resourceFolder;
};

ModuleSetup& setup ()
{
	static ModuleSetup instance;
	return instance;
}

// Absolute on either platform: "/x", "\\server\x", "C:\x" or "C:/x".
bool isAbsolute (const std::string& path)
{
	if (path.empty ())
		return false;
	if (path[0] == '/' || path[0] == '\\')
		return true;
	// The third character is required: "C:x" is relative to drive C's current folder, so it does
	// not count as absolute.
	return path.size () > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/');
}

} // namespace

void init (PlatformInstanceHandle instance)
{
	setup ().instance = instance;
}

void exit ()
{
	setup ().instance = nullptr;
	releasePlatformResources ();
}

PlatformInstanceHandle getPlatformInstanceHandle ()
{
	return setup ().instance;
}

void setResourceFolder (const std::string& folder)
{
	setup ().resourceFolder = folder;
}

const std::string& getResourceFolder ()
{
	return setup ().resourceFolder;
}

std::string getResourcePath (const std::string& name)
{
	const auto& folder = setup ().resourceFolder;
	// A folder of "/res" with the name "a.uidesc" gives "/res/a.uidesc". The folder is not checked
	// for existence.
	if (isAbsolute (name) || folder.empty ())
		return name;
	return (std::filesystem::path (folder) / name).string ();
}

} // namespace VSTGUI
