#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"

#include <memory>
#include <string>

namespace VST3 {
namespace Hosting {

/** A loaded VST 3 module, as a host loads it: the library is opened, entered through its
    entry function (ModuleEntry on Linux, InitDll on Windows), and its factory fetched with
    GetPluginFactory. Destroying the module releases the factory, leaves the module
    (ModuleExit / ExitDll) and closes the library. */
class Module
{
public:
	using Ptr = std::shared_ptr<Module>;

	/** Loads a bundle folder ("Name.vst3", whose Contents/<architecture>/ holds the module
	    file) or a module file. Null on failure, with the reason in errorDescription. */
	static Ptr create (const std::string& path, std::string& errorDescription);

	virtual ~Module () = default;
	Module (const Module&) = delete;
	Module& operator= (const Module&) = delete;

	/** The module file that was opened. */
	const std::string& getPath () const { return path; }
	/** The module's factory; the module holds one reference for as long as it lives. */
	Steinberg::IPluginFactory* getFactory () const { return factory.get (); }
	/** The address of an exported function, or null when the module exports no such name. */
	virtual void* getExport (const char* name) const = 0;

protected:
	Module () = default;

	/** Opens the module file, enters the module and fetches its factory. */
	bool load (const std::string& bundleOrFile, std::string& errorDescription);
	/** Releases the factory, leaves the module and closes the library. Platform classes call
	    it from their destructors, while their library operations still exist. */
	void unload ();

	//---The platform's part---------
	/** The module file inside a bundle folder, named by the platform's architecture folder and
	    file extension; a path that is no folder is returned as it is. */
	virtual std::string moduleFileInBundle (const std::string& bundleOrFile) const = 0;
	virtual bool openLibrary (std::string& errorDescription) = 0;
	virtual void closeLibrary () = 0;
	/** The name of the entry function and the call of it (ModuleEntry gets the library handle
	    on Linux, InitDll nothing on Windows). */
	virtual const char* entryName () const = 0;
	virtual bool callEntry (void* entryFunction) = 0;
	virtual const char* exitName () const = 0;

	static std::string bundleModuleFile (const std::string& bundleOrFile, const char* architecture,
	                                     const char* extension);

	std::string path;

private:
	Steinberg::IPtr<Steinberg::IPluginFactory> factory;
	bool entered = false;
};

} // namespace Hosting
} // namespace VST3
