/*
 * Provides the Linux backend of Module through dlopen and dlsym. create returns null when any load
 * step fails. Even then, the destructor's unload leaves the module and closes whatever had been
 * opened.
 */
#include "public.sdk/source/vst/hosting/module.h"

#include <dlfcn.h>

namespace VST3 {
namespace Hosting {
namespace {

class LinuxModule : public Module
{
public:
	~LinuxModule () override { unload (); }

	void* getExport (const char* name) const override
	{
		// Null before openLibrary succeeds and after closeLibrary.
		return library ? dlsym (library, name) : nullptr;
	}

private:
	std::string moduleFileInBundle (const std::string& bundleOrFile) const override
	{
		return bundleModuleFile (bundleOrFile, "x86_64-linux", ".so");
	}

	bool openLibrary (std::string& errorDescription) override
	{
		// RTLD_LAZY resolves functions on first call; RTLD_LOCAL keeps the plug-in's symbols from
		// resolving references of libraries loaded later.
		library = dlopen (path.c_str (), RTLD_LAZY | RTLD_LOCAL);
		if (library)
			return true;
		const char* reason = dlerror ();
		// dlerror can return null, hence the fallback text.
		errorDescription = "Cannot open " + path + ": " + (reason ? reason : "unknown error");
		return false;
	}

	void closeLibrary () override
	{
		if (library)
			dlclose (library);
		// Reset so that getExport answers null and a repeated close does nothing.
		library = nullptr;
	}

	const char* entryName () const override { return "ModuleEntry"; }
	bool callEntry (void* entryFunction) override
	{
		// ModuleEntry receives the dlopen handle as its argument.
		return reinterpret_cast<bool (*) (void*)> (entryFunction) (library);
	}
	const char* exitName () const override { return "ModuleExit"; }

	void* library = nullptr;
};

} // namespace

Module::Ptr Module::create (const std::string& path, std::string& errorDescription)
{
	auto module = std::make_shared<LinuxModule> ();
	if (!module->load (path, errorDescription))
		return nullptr;
	return module;
}

} // namespace Hosting
} // namespace VST3
