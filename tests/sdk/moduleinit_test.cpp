/*
 * Checks how the module runs its initialisers and terminators and how it finds its resource
 * folder. Six file-scope objects register initialisers and terminators with priorities, in an
 * order that differs from the priority order. The first test drives enterModule and leaveModule
 * and compares what was recorded. The other tests feed module paths through
 * resourcesPathFromModulePath and compare getBundleResourcesPath with the same derivation of
 * getModulePath.
 */
#include "public.sdk/source/main/moduleinit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A function-local static is built on first use, so any initialiser or terminator can record into
// it whenever it runs.
std::vector<std::string>& calls ()
{
	static std::vector<std::string> list;
	return list;
}

// Registered in an order that differs from the priority order.
const Steinberg::ModuleInitializer lateInit ([] { calls ().push_back ("init 200"); }, 200);
const Steinberg::ModuleInitializer earlyInit ([] { calls ().push_back ("init 10"); }, 10);
const Steinberg::ModuleInitializer defaultInitA ([] { calls ().push_back ("init default A"); });
const Steinberg::ModuleInitializer defaultInitB ([] { calls ().push_back ("init default B"); });
const Steinberg::ModuleTerminator lateExit ([] { calls ().push_back ("exit 300"); }, 300);
const Steinberg::ModuleTerminator earlyExit ([] { calls ().push_back ("exit 5"); }, 5);

TEST (ModuleInit, FirstEntryRunsInitialisersAndBalancingExitRunsTerminators)
{
	// Starts from an empty record; leaving before any entry must return false and run no
	// terminator.
	calls ().clear ();
	EXPECT_FALSE (Steinberg::leaveModule ()) << "leaving a module that was not entered";
	EXPECT_TRUE (calls ().empty ());

	EXPECT_TRUE (Steinberg::enterModule ());
	// Lower priority numbers run first; the two without a priority fall between 10 and 200 and
	// keep their registration order, A before B.
	const std::vector<std::string> afterFirstEntry {"init 10", "init default A", "init default B",
	                                                "init 200"};
	EXPECT_EQ (calls (), afterFirstEntry);

	// A nested entry and its balancing leave both return true but add nothing to the record.
	EXPECT_TRUE (Steinberg::enterModule ());
	EXPECT_TRUE (Steinberg::leaveModule ());
	EXPECT_EQ (calls (), afterFirstEntry) << "nested entries run nothing";

	EXPECT_TRUE (Steinberg::leaveModule ());
	std::vector<std::string> afterLastExit = afterFirstEntry;
	// Terminators also run lowest number first, 5 before 300, and only on the leave that balances
	// the first entry.
	afterLastExit.insert (afterLastExit.end (), {"exit 5", "exit 300"});
	EXPECT_EQ (calls (), afterLastExit);
	// Once entries and leaves are balanced, a further leave is refused again.
	EXPECT_FALSE (Steinberg::leaveModule ());
}

TEST (ModuleInit, ResourcesFolderIsBesideTheArchitectureFolder)
{
	struct Case
	{
		const char* modulePath;
		const char* expected;
	};
	// The file name and the folder holding it are dropped and "Resources" is appended, so
	// ".../Contents/x86_64-linux/Quorlmont.so" gives ".../Contents/Resources". A path with fewer
	// than two separators gives an empty string. On Windows either slash splits the path, and the
	// result is always joined with a backslash.
	const Case cases[] = {
#ifdef _WIN32
	    {"C:\\Program Files\\Common Files\\VST3\\Q.vst3\\Contents\\x86_64-win\\Q.vst3",
	     "C:\\Program Files\\Common Files\\VST3\\Q.vst3\\Contents\\Resources"},
	    {"C:/mixed\\Contents/x86_64-win\\Q.vst3", "C:/mixed\\Contents\\Resources"},
	    {"relative/Contents/arch/m.vst3", "relative/Contents\\Resources"},
	    {"\\arch\\m.vst3", "\\Resources"},
#else
	    {"/home/u/.vst3/Quorlmont.vst3/Contents/x86_64-linux/Quorlmont.so",
	     "/home/u/.vst3/Quorlmont.vst3/Contents/Resources"},
	    {"relative/Contents/arch/m.so", "relative/Contents/Resources"},
	    {"/arch/m.so", "/Resources"},
#endif
	    {"arch/m.so", ""},
	    {"m.so", ""},
	    {"", ""},
	};
	for (const Case& c : cases)
		EXPECT_EQ (Steinberg::resourcesPathFromModulePath (c.modulePath), c.expected)
		    << "module path: " << c.modulePath;
}

TEST (ModuleInit, ModulePathNamesTheFileThatHoldsThisCode)
{
	// Only non-emptiness is checked here; the bundle resources path must equal the same derivation
	// applied to this path.
	const std::string path = Steinberg::getModulePath ();
	EXPECT_FALSE (path.empty ());
	EXPECT_EQ (Steinberg::getBundleResourcesPath (), Steinberg::resourcesPathFromModulePath (path));
}

} // namespace
