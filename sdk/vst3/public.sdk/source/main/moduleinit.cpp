/*
 * Runs the functions that static ModuleInitializer and ModuleTerminator objects register, and
 * finds where the module file and its bundle's Resources folder lie. Registrations go into two
 * lists that are kept sorted by priority. enterModule and leaveModule share one entry count under
 * a mutex, so initializers run only on the first entry and terminators only when a leave brings
 * the count back to zero. setPlatformModuleHandle stores the handle that getModulePath uses on
 * Windows; on other systems the path comes from dladdr instead.
 */
#include "public.sdk/source/main/moduleinit.h"

#include <algorithm>
#include <mutex>
#include <vector>

#if SMTG_OS_WINDOWS
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace Steinberg {
namespace {

struct RegisteredFunction
{
	ModuleInitFunction function;
	ModuleInitPriority priority;
};

using FunctionList = std::vector<RegisteredFunction>;

// Function-local statics: registrations come from static objects of other translation units,
// whose construction order relative to this file is unspecified.
FunctionList& initializers ()
{
	static FunctionList list;
	return list;
}

FunctionList& terminators ()
{
	static FunctionList list;
	return list;
}

void addFunction (FunctionList& list, ModuleInitFunction function, ModuleInitPriority priority)
{
	// upper_bound inserts after every entry of equal priority, so lower priorities run first and
	// ties run in registration order: priority 1 added to 0, 1, 1 becomes the fourth entry.
	const auto position = std::upper_bound (
	    list.begin (), list.end (), priority,
	    [] (ModuleInitPriority p, const RegisteredFunction& entry) { return p < entry.priority; });
	list.insert (position, {std::move (function), priority});
}

void runAll (const FunctionList& list)
{
	for (const RegisteredFunction& entry : list)
		entry.function ();
}

// Guards entryCount. The functions run while it is held, so a concurrent entry waits until the
// initializers have finished.
std::mutex entryMutex;
int32 entryCount = 0;
void* platformModuleHandle = nullptr;

#if SMTG_OS_WINDOWS
constexpr char kPreferredSeparator = '\\';
#else
constexpr char kPreferredSeparator = '/';
#endif

bool isSeparator (char c)
{
	// SMTG_OS_WINDOWS is a 0 or 1 macro, so a backslash counts as a separator only on Windows.
	return c == '/' || (SMTG_OS_WINDOWS && c == '\\');
}

/** The path without its last component and the separator before it; npos when none. */
std::string_view::size_type parentEnd (std::string_view path)
{
	// The scan runs from the end, so the last separator wins: for a/b/c.so the result is 3.
	for (auto i = path.size (); i > 0; --i)
	{
		if (isSeparator (path[i - 1]))
			return i - 1;
	}
	return std::string_view::npos;
}

} // namespace

ModuleInitializer::ModuleInitializer (ModuleInitFunction function, ModuleInitPriority priority)
{
	addFunction (initializers (), std::move (function), priority);
}

ModuleTerminator::ModuleTerminator (ModuleInitFunction function, ModuleInitPriority priority)
{
	addFunction (terminators (), std::move (function), priority);
}

bool enterModule ()
{
	const std::lock_guard<std::mutex> lock (entryMutex);
	// Only the first entry runs the initializers; later entries only raise the count.
	if (++entryCount == 1)
		runAll (initializers ());
	return true;
}

bool leaveModule ()
{
	const std::lock_guard<std::mutex> lock (entryMutex);
	// An unmatched leave is refused and runs nothing, so the count never drops below zero.
	if (entryCount == 0)
		return false;
	if (--entryCount == 0)
		runAll (terminators ());
	return true;
}

void* getPlatformModuleHandle ()
{
	return platformModuleHandle;
}

void setPlatformModuleHandle (void* handle)
{
	platformModuleHandle = handle;
}

std::string resourcesPathFromModulePath (std::string_view modulePath)
{
	// For /p/P.vst3/Contents/x86_64-linux/P.so the first cut leaves
	// /p/P.vst3/Contents/x86_64-linux and the second leaves /p/P.vst3/Contents, giving
	// /p/P.vst3/Contents/Resources. A path such as dir/P.so, with fewer than two separators, gives
	// an empty string.
	const auto fileStart = parentEnd (modulePath);
	if (fileStart == std::string_view::npos)
		return {};
	const std::string_view architectureFolder = modulePath.substr (0, fileStart);
	const auto architectureStart = parentEnd (architectureFolder);
	if (architectureStart == std::string_view::npos)
		return {};
	std::string result (architectureFolder.substr (0, architectureStart));
	result += kPreferredSeparator;
	result += "Resources";
	return result;
}

std::string getModulePath ()
{
#if SMTG_OS_WINDOWS
	std::wstring wide (MAX_PATH, L'\0');
	for (;;)
	{
		// A path too long for the buffer comes back cut to the buffer's size with that size as its
		// length. So only a shorter length means the whole path fit; otherwise the buffer doubles
		// and the call repeats.
		const DWORD length = GetModuleFileNameW (static_cast<HMODULE> (platformModuleHandle),
		                                         wide.data (), static_cast<DWORD> (wide.size ()));
		if (length == 0)
			return {};
		if (length < wide.size ())
		{
			wide.resize (length);
			break;
		}
		wide.resize (wide.size () * 2);
	}
	// The first call only measures the UTF-8 length. Passing the wide length explicitly keeps a
	// terminating null out of the result.
	const int utf8Length = WideCharToMultiByte (
	    CP_UTF8, 0, wide.data (), static_cast<int> (wide.size ()), nullptr, 0, nullptr, nullptr);
	std::string path (static_cast<size_t> (utf8Length), '\0');
	WideCharToMultiByte (CP_UTF8, 0, wide.data (), static_cast<int> (wide.size ()), path.data (),
	                     utf8Length, nullptr, nullptr);
	return path;
#else
	Dl_info info {};
	// Asking about a function defined here names the shared object that contains it, which gives
	// the module's own file rather than the host's executable.
	if (dladdr (reinterpret_cast<void*> (&getModulePath), &info) == 0 || !info.dli_fname)
		return {};
	return info.dli_fname;
#endif
}

std::string getBundleResourcesPath ()
{
	return resourcesPathFromModulePath (getModulePath ());
}

} // namespace Steinberg
