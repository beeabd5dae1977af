// The module entry at work in a loaded module: a probe module, laid out as a bundle, loaded and
// entered as a host does it (InitDll on Windows, ModuleEntry on Linux).

#include "public.sdk/source/vst/hosting/module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

template <typename Function>
Function probeFunction (const VST3::Hosting::Module& module, const char* name)
{
	return reinterpret_cast<Function> (module.getExport (name));
}

TEST (ModuleEntry, RecordsTheModuleHandleAndFindsTheBundleResources)
{
	std::string error;
	const VST3::Hosting::Module::Ptr module =
	    VST3::Hosting::Module::create (MODULE_ENTRY_PROBE_BUNDLE, error);
	ASSERT_TRUE (module) << error;

	const auto moduleHandle = probeFunction<void* (*)()> (*module, "probeModuleHandle");
	const auto resourcesPathAtEntry =
	    probeFunction<const char* (*)()> (*module, "probeResourcesPathAtEntry");
	ASSERT_TRUE (moduleHandle && resourcesPathAtEntry);

	EXPECT_NE (moduleHandle (), nullptr);
	const fs::path expected = fs::path (MODULE_ENTRY_PROBE_BUNDLE) / "Contents" / "Resources";
	const std::string found = resourcesPathAtEntry ();
	ASSERT_FALSE (found.empty ()) << "an initialiser ran on entry and found no resource folder";
	std::error_code failure;
	EXPECT_TRUE (
	    fs::equivalent (fs::path (std::u8string (found.begin (), found.end ())), expected, failure))
	    << "found " << found << ", expected " << expected.string ();
}

} // namespace
