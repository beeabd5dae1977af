/*
 * Loads a plug-in module and then reads what a host needs before it creates anything: the factory
 * information and one PClassInfo2 record per class, read through IPluginFactory2. If any read is
 * refused, load fails and the reason names the path. findClass searches the stored records.
 */
#include "host/pluginmodule.h"

#include "pluginterfaces/base/smartpointer.h"

#include <cstring>

namespace Zelvo::Host {

using namespace Steinberg;

std::unique_ptr<PluginModule> PluginModule::load (const std::string& path, std::string& error)
{
	VST3::Hosting::Module::Ptr module = VST3::Hosting::Module::create (path, error);
	if (!module)
		return nullptr;
	// From here the PluginModule owns the loaded module, so each early return below releases it
	// through the unique_ptr.
	std::unique_ptr<PluginModule> plugin (new PluginModule (std::move (module)));

	IPluginFactory& factory = plugin->factory ();
	if (factory.getFactoryInfo (&plugin->info) != kResultOk)
	{
		error = "The factory gives no factory information: " + path;
		return nullptr;
	}
	FUnknownPtr<IPluginFactory2> factory2 (&factory);
	if (!factory2)
	{
		error = "The factory does not serve IPluginFactory2: " + path;
		return nullptr;
	}
	// One refused record fails the whole load, so the records kept always match the factory's
	// indices one for one.
	const int32 count = factory.countClasses ();
	for (int32 index = 0; index < count; ++index)
	{
		PClassInfo2 record;
		if (factory2->getClassInfo2 (index, &record) != kResultOk)
		{
			error = "The factory gives no record for class " + std::to_string (index) + ": " + path;
			return nullptr;
		}
		plugin->classRecords.push_back (record);
	}
	return plugin;
}

const PClassInfo2* PluginModule::findClass (const char* category) const
{
	for (const PClassInfo2& record : classRecords)
	{
		// At most kCategorySize bytes are compared, the size of the record's category field. The
		// first match in factory order wins.
		if (std::strncmp (record.category, category, PClassInfo::kCategorySize) == 0)
			return &record;
	}
	return nullptr;
}

} // namespace Zelvo::Host
