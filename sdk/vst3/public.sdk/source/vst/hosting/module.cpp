/*
 * Holds the platform-independent half of hosting a module. load runs its steps in a fixed order:
 * resolve the file in the bundle, open the library, call the entry function, fetch the factory.
 * Each failure is reported through errorDescription, and unload undoes the steps in reverse. The
 * platform subclass supplies the library operations through virtual methods, and the entered flag
 * makes the exit function run only after a successful entry.
 */
#include "public.sdk/source/vst/hosting/module.h"

#include <filesystem>
#include <system_error>

namespace VST3 {
namespace Hosting {
namespace {

std::filesystem::path pathFromUtf8 (const std::string& utf8)
{
	// Going through u8string makes the path read the bytes as UTF-8 whatever the locale.
	return std::filesystem::path (std::u8string (utf8.begin (), utf8.end ()));
}

std::string utf8FromPath (const std::filesystem::path& path)
{
	const std::u8string utf8 = path.u8string ();
	return std::string (utf8.begin (), utf8.end ());
}

} // namespace

std::string Module::bundleModuleFile (const std::string& bundleOrFile, const char* architecture,
                                      const char* extension)
{
	namespace fs = std::filesystem;
	const fs::path bundle = pathFromUtf8 (bundleOrFile);
	std::error_code error;
	// This overload does not throw; a missing path and a plain file both come back unchanged.
	// Example: "/p/Gain.vst3" with "x86_64-linux" and ".so" gives
	// "/p/Gain.vst3/Contents/x86_64-linux/Gain.so".
	if (!fs::is_directory (bundle, error))
		return bundleOrFile;
	fs::path file = bundle / "Contents" / architecture / bundle.stem ();
	file += extension;
	return utf8FromPath (file);
}

bool Module::load (const std::string& bundleOrFile, std::string& errorDescription)
{
	path = moduleFileInBundle (bundleOrFile);
	if (!openLibrary (errorDescription))
		return false;
	void* entry = getExport (entryName ());
	if (!entry)
	{
		errorDescription = std::string ("The module exports no ") + entryName () + ": " + path;
		return false;
	}
	if (!callEntry (entry))
	{
		errorDescription = std::string (entryName ()) + " failed: " + path;
		return false;
	}
	// Set as soon as the entry succeeds, so the destructor's unload still calls the exit function
	// when fetching the factory fails below.
	entered = true;

	auto getFactory = reinterpret_cast<GetFactoryProc> (getExport ("GetPluginFactory"));
	if (!getFactory)
	{
		errorDescription = "The module exports no GetPluginFactory: " + path;
		return false;
	}
	// owned takes over the reference that GetPluginFactory returned without adding another.
	factory = Steinberg::owned (getFactory ());
	if (!factory)
	{
		errorDescription = "GetPluginFactory returned no factory: " + path;
		return false;
	}
	return true;
}

void Module::unload ()
{
	// Released before the exit function and closeLibrary, because the factory's code lives in the
	// library.
	factory = nullptr;
	if (entered)
	{
		if (auto exitFunction = reinterpret_cast<bool (*) ()> (getExport (exitName ())))
			exitFunction ();
		entered = false;
	}
	closeLibrary ();
}

} // namespace Hosting
} // namespace VST3
