// The module's exports, factory information and class records, as a host reads them.

#include "loadedplugin.h"

#include "processor/quorlmontids.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

using namespace Steinberg;
using namespace Steinberg::Vst;
using Zelvo::EndToEnd::kBundlePath;
using Zelvo::EndToEnd::kModuleFile;
using Zelvo::EndToEnd::loadBundle;

namespace {

/** Where a bundle holds this platform's module: Contents/<kArchitecture>/<name><extension>. */
#ifdef _WIN32
constexpr const char* kArchitecture = "x86_64-win";
// On Windows the module file keeps the .vst3 extension itself, while on Linux it is a .so.
// IsLaidOutAsHostsExpect adds this extension to the bundle's stem.
constexpr const char* kModuleExtension = ".vst3";
#else
constexpr const char* kArchitecture = "x86_64-linux";
constexpr const char* kModuleExtension = ".so";
#endif

/** The names of a folder's entries, sorted. */
std::vector<std::string> namesIn (const std::filesystem::path& folder)
{
	// The names are sorted so that comparing them with an expected list does not depend on the
	// order the directory iterator gives.
	std::vector<std::string> names;
	for (const auto& entry : std::filesystem::directory_iterator (folder))
		names.push_back (entry.path ().filename ().string ());
	std::sort (names.begin (), names.end ());
	return names;
}

/** The module file opened directly, with no factory reference held on the test's behalf. */
class RawModule
{
public:
	// Opens the module file directly rather than through the bundle loader. On Linux, RTLD_LOCAL
	// keeps its symbols out of the global lookup. If opening fails, library stays null, and the
	// tests check for that through handle().
	RawModule ()
	{
#ifdef _WIN32
		library = LoadLibraryA (kModuleFile.c_str ());
#else
		library = dlopen (kModuleFile.c_str (), RTLD_NOW | RTLD_LOCAL);
#endif
	}
	~RawModule ()
	{
#ifdef _WIN32
		FreeLibrary (static_cast<HMODULE> (library));
#else
		dlclose (library);
#endif
	}
	// Looks the name up in the open module and casts its address to the requested type. The
	// Windows branch goes through void* because GetProcAddress returns a function pointer type. A
	// name the module does not export gives null.
	template <typename Function>
	Function exported (const char* name) const
	{
#ifdef _WIN32
		return reinterpret_cast<Function> (
		    reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (library), name)));
#else
		return reinterpret_cast<Function> (dlsym (library, name));
#endif
	}
	void* handle () const
	{
		return library;
	}

private:
	void* library = nullptr;
};

TEST (ModuleExports, EntryFunctionsResolve)
{
	RawModule raw;
	ASSERT_NE (raw.handle (), nullptr);
	// InitDll and ExitDll are the Windows entry pair, and ModuleEntry and ModuleExit are the Linux
	// pair. Off Windows, the module must export both pairs.
	const char* names[] = {"GetPluginFactory", "InitDll", "ExitDll",
#ifndef _WIN32
	                       "ModuleEntry", "ModuleExit"
#endif
	};
	for (const char* name : names)
		EXPECT_NE (raw.exported<void*> (name), nullptr) << name;
	// A name outside the entry functions must resolve to nothing, so the export table holds the
	// entries and no other code of the module.
	EXPECT_EQ (raw.exported<void*> ("_ZN5Zelvo27QuorlmontProcessorProcessor14createInstanceEPv"),
	           nullptr)
	    << "the module exports its entry functions only";
}

TEST (ModuleExports, EntriesAreCountedAndBalanced)
{
	RawModule raw;
	auto initDll = raw.exported<bool (*) ()> ("InitDll");
	auto exitDll = raw.exported<bool (*) ()> ("ExitDll");
	ASSERT_TRUE (initDll && exitDll);
	// Entries nest. Two InitDll calls need two ExitDll calls, and a third exit, made with the
	// count back at zero, returns false.
	EXPECT_TRUE (initDll ());
	EXPECT_TRUE (initDll ());
	EXPECT_TRUE (exitDll ());
	EXPECT_TRUE (exitDll ());
	EXPECT_FALSE (exitDll ()) << "an exit without an entry";
}

TEST (ModuleExports, OneFactoryAtATimeAndANewOneAfterTheLastRelease)
{
	RawModule raw;
	auto initDll = raw.exported<bool (*) ()> ("InitDll");
	auto exitDll = raw.exported<bool (*) ()> ("ExitDll");
	auto getFactory = raw.exported<GetFactoryProc> ("GetPluginFactory");
	ASSERT_TRUE (initDll && exitDll && getFactory);
	ASSERT_TRUE (initDll ());

	// Each call hands back the same factory and adds a reference. Two calls plus the addRef make
	// 3, and the three releases that follow bring the count back to zero.
	IPluginFactory* first = getFactory ();
	ASSERT_NE (first, nullptr);
	IPluginFactory* second = getFactory ();
	EXPECT_EQ (second, first);
	EXPECT_EQ (first->addRef (), 3u) << "each call adds one reference";
	first->release ();
	first->release ();
	second->release ();

	// Once the count has reached zero, the next call builds a new factory holding one reference
	// from that call, so addRef returns 2. countClasses then shows that the class records were
	// registered again for it.
	IPluginFactory* renewed = getFactory ();
	ASSERT_NE (renewed, nullptr);
	EXPECT_EQ (renewed->addRef (), 2u) << "a new factory after the last release";
	renewed->release ();
	ASSERT_EQ (renewed->countClasses (), 2) << "both classes are registered again";
	PClassInfo info;
	ASSERT_EQ (renewed->getClassInfo (0, &info), kResultOk);
	EXPECT_STREQ (info.name, "Quorlmont");
	ASSERT_EQ (renewed->getClassInfo (1, &info), kResultOk);
	EXPECT_STREQ (info.name, "QuorlmontController");
	// This second release balances the reference taken by getFactory, before ExitDll closes the
	// entry opened above.
	renewed->release ();
	EXPECT_TRUE (exitDll ());
}

TEST (ModuleBundle, IsLaidOutAsHostsExpect)
{
	namespace fs = std::filesystem;
	const fs::path contents = fs::path (kBundlePath) / "Contents";
	const fs::path resources = contents / "Resources";
	for (const char* resource : {"quorlmonteditor.uidesc", "Fonts/DejaVuSans.ttf",
	                             "Fonts/DejaVuSans-Bold.ttf", "Fonts/LICENSE-DejaVu.txt"})
		EXPECT_TRUE (fs::is_regular_file (resources / resource)) << resource;
	const fs::path moduleFolder = contents / kArchitecture;
	// Contents must hold exactly two entries: the resource folder and this platform's architecture
	// folder.
	EXPECT_EQ (namesIn (contents), (std::vector<std::string> {"Resources", kArchitecture}))
	    << "only what this platform loads: hosts that look inside bundles report any other module";
	// The module's file name is the bundle folder's stem plus the platform extension. For a folder
	// named Name.vst3 on Linux, that is Name.so.
	fs::path moduleName = fs::path (kBundlePath).stem ();
	moduleName += kModuleExtension;
	EXPECT_EQ (namesIn (moduleFolder), std::vector<std::string> {moduleName.string ()});

	auto module = loadBundle ();
	ASSERT_TRUE (module);
	// equivalent compares files, not path spellings. So both the path the host loaded and the path
	// built from the layout must be the build's module file.
	EXPECT_TRUE (fs::equivalent (module->loadedModule ().getPath (), kModuleFile));
	EXPECT_TRUE (fs::equivalent (moduleFolder / moduleName, kModuleFile));
}

TEST (ModuleFactory, FactoryInformation)
{
	auto module = loadBundle ();
	ASSERT_TRUE (module);
	const PFactoryInfo& info = module->factoryInfo ();
	EXPECT_GT (std::strlen (info.vendor), 0u);
	// rfind from position 0 can only match at the start, so each check passes exactly when the
	// string begins with that scheme.
	EXPECT_EQ (std::string (info.url).rfind ("https://", 0), 0u) << info.url;
	EXPECT_EQ (std::string (info.email).rfind ("mailto:", 0), 0u) << info.email;
	EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
}

TEST (ModuleFactory, ClassRecords)
{
	auto module = loadBundle ();
	ASSERT_TRUE (module);
	ASSERT_EQ (module->classes ().size (), 2u);
	struct Expected
	{
		const FUID& cid;
		const char* category;
		const char* name;
		uint32 classFlags;
		const char* subCategories;
		std::u16string unicodeName;
	};
	const Expected expected[] = {
	    {Zelvo::kQuorlmontProcessorUID, "Audio Module Class", "Quorlmont", 1u, "Fx|Reverb",
	     u"Quorlmont"},
	    {Zelvo::kQuorlmontControllerUID, "Component Controller Class", "QuorlmontController", 0u,
	     "", u"QuorlmontController"},
	};
	// The Unicode records come from IPluginFactory3, queried on the same factory the module read
	// its plain class records from.
	FUnknownPtr<IPluginFactory3> factory3 (&module->factory ());
	ASSERT_TRUE (factory3);
	for (int32 index = 0; index < 2; ++index)
	{
		const Expected& e = expected[index];
		const PClassInfo2& record = module->classes ()[static_cast<std::size_t> (index)];
		SCOPED_TRACE (e.name);
		EXPECT_EQ (FUID::fromTUID (record.cid), e.cid);
		// 2147483647 is the largest int32, which the SDK uses to mean any number of instances.
		EXPECT_EQ (record.cardinality, 2147483647);
		EXPECT_STREQ (record.category, e.category);
		EXPECT_STREQ (record.name, e.name);
		EXPECT_EQ (record.classFlags, e.classFlags);
		EXPECT_STREQ (record.subCategories, e.subCategories);
		EXPECT_STREQ (record.vendor, "");
		// Both classes carry the same version and SDK version strings, and their vendor fields are
		// empty.
		EXPECT_STREQ (record.version, "1.3.0.0");
		EXPECT_STREQ (record.sdkVersion, "VST 3.8.1");

		PClassInfoW unicode;
		ASSERT_EQ (factory3->getClassInfoUnicode (index, &unicode), kResultOk);
		EXPECT_EQ (std::u16string (reinterpret_cast<const char16_t*> (unicode.name)),
		           e.unicodeName);
		EXPECT_EQ (std::u16string (reinterpret_cast<const char16_t*> (unicode.version)),
		           u"1.3.0.0");
		// The Unicode record must carry the same 16-byte class ID as the plain record at the same
		// index.
		EXPECT_EQ (std::memcmp (unicode.cid, record.cid, sizeof (TUID)), 0);
	}
}

TEST (ModuleFactory, CreatesBothClassesByClassId)
{
	auto module = loadBundle ();
	ASSERT_TRUE (module);
	struct Case
	{
		const char* name;
		const FUID& cid;
		const FUID& iid;
		tresult expected;
	};
	const FUID unknownClass (0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10);
	const Case cases[] = {
	    {"IComponent", Zelvo::kQuorlmontProcessorUID, IComponent::iid, kResultOk},
	    {"IAudioProcessor", Zelvo::kQuorlmontProcessorUID, IAudioProcessor::iid, kResultOk},
	    {"unknown class ID", unknownClass, IComponent::iid, kNoInterface},
	    {"IEditController", Zelvo::kQuorlmontControllerUID, IEditController::iid, kResultOk},
	    {"the controller is no component", Zelvo::kQuorlmontControllerUID, IComponent::iid,
	     kNoInterface},
	    {"interface the processor lacks", Zelvo::kQuorlmontProcessorUID, IPluginFactory::iid,
	     kNoInterface},
	};
	for (const Case& c : cases)
	{
		// The out pointer starts as a non-null sentinel. That way a failing call is seen to write
		// null into it, rather than just leaving it untouched.
		FUnknown* object = reinterpret_cast<FUnknown*> (0x1);
		EXPECT_EQ (module->factory ().createInstance (c.cid.toTUID (), c.iid.toTUID (),
		                                              reinterpret_cast<void**> (&object)),
		           c.expected)
		    << c.name;
		if (c.expected == kResultOk)
		{
			ASSERT_NE (object, nullptr) << c.name;
			// A release that returns 0 shows that the created object held exactly one reference:
			// the one handed to the caller.
			EXPECT_EQ (object->release (), 0u) << c.name << ": the host holds the only reference";
		}
		else
		{
			EXPECT_EQ (object, nullptr) << c.name;
		}
	}
}

} // namespace
