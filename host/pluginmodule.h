#pragma once

#include "public.sdk/source/vst/hosting/module.h"

#include "pluginterfaces/base/ipluginbase.h"

#include <memory>
#include <string>
#include <vector>

namespace Zelvo::Host {

/** A loaded plug-in module with the factory information and class records that a host reads
    before it creates anything. */
class PluginModule
{
public:
	/** Loads a bundle ("Name.vst3") or module file; null with the reason on failure. */
	static std::unique_ptr<PluginModule> load (const std::string& path, std::string& error);

	Steinberg::IPluginFactory& factory () const { return *module->getFactory (); }
	const Steinberg::PFactoryInfo& factoryInfo () const { return info; }
	/** The class records in the factory's order, read through IPluginFactory2. */
	const std::vector<Steinberg::PClassInfo2>& classes () const { return classRecords; }
	/** The first class of a category (e.g. kVstAudioEffectClass), or null. */
	const Steinberg::PClassInfo2* findClass (const char* category) const;
	VST3::Hosting::Module& loadedModule () const { return *module; }

private:
	explicit PluginModule (VST3::Hosting::Module::Ptr loaded) : module (std::move (loaded)) {}

	VST3::Hosting::Module::Ptr module;
	Steinberg::PFactoryInfo info;
	std::vector<Steinberg::PClassInfo2> classRecords;
};

} // namespace Zelvo::Host
