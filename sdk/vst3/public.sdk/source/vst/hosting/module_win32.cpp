/*
 * Provides the Windows backend of Module through LoadLibraryW and GetProcAddress. Paths arrive as
 * UTF-8 and are widened for the wide-character API. As on Linux, a failed load makes create return
 * null while the destructor's unload cleans up.
 */
#include "public.sdk/source/vst/hosting/module.h"

#include <windows.h>

namespace VST3 {
namespace Hosting {
namespace {

std::wstring widen (const std::string& utf8)
{
	// The first pass, with a null buffer, only measures the result in wide characters; the second
	// fills the string. The size is passed explicitly, so no terminator is counted and c_str
	// supplies one.
	const int length =
	    MultiByteToWideChar (CP_UTF8, 0, utf8.data (), static_cast<int> (utf8.size ()), nullptr, 0);
	std::wstring wide (static_cast<size_t> (length), L'\0');
	MultiByteToWideChar (CP_UTF8, 0, utf8.data (), static_cast<int> (utf8.size ()), wide.data (),
	                     length);
	return wide;
}

class Win32Module : public Module
{
public:
	~Win32Module () override { unload (); }

	void* getExport (const char* name) const override
	{
		return library ? reinterpret_cast<void*> (GetProcAddress (library, name)) : nullptr;
	}

private:
	std::string moduleFileInBundle (const std::string& bundleOrFile) const override
	{
		return bundleModuleFile (bundleOrFile, "x86_64-win", ".vst3");
	}

	bool openLibrary (std::string& errorDescription) override
	{
		library = LoadLibraryW (widen (path).c_str ());
		if (library)
			return true;
		// Reports the numeric GetLastError code as it is.
		errorDescription = "Cannot open " + path + ": error " + std::to_string (GetLastError ());
		return false;
	}

	void closeLibrary () override
	{
		if (library)
			FreeLibrary (library);
		// Reset so that getExport answers null and a repeated close does nothing.
		library = nullptr;
	}

	const char* entryName () const override { return "InitDll"; }
	bool callEntry (void* entryFunction) override
	{
		// InitDll takes no argument, unlike ModuleEntry on Linux.
		return reinterpret_cast<bool (*) ()> (entryFunction) ();
	}
	const char* exitName () const override { return "ExitDll"; }

	HMODULE library = nullptr;
};

} // namespace

Module::Ptr Module::create (const std::string& path, std::string& errorDescription)
{
	auto module = std::make_shared<Win32Module> ();
	if (!module->load (path, errorDescription))
		return nullptr;
	return module;
}

} // namespace Hosting
} // namespace VST3
