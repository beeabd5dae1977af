#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <atomic>
#include <cstddef>
#include <vector>

namespace Steinberg {

// VST 3 interfaces have no virtual destructor by design: objects are destroyed through release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
/** The module's class factory: holds the factory information and the registered classes,
    answers the host's class queries and creates instances by class ID. */
class CPluginFactory : public IPluginFactory3
{
public:
	/** Signature of the function that makes a new instance of a registered class. */
	using CreateFunction = FUnknown* (*)(void* context);

	explicit CPluginFactory (const PFactoryInfo& info);
	virtual ~CPluginFactory ();

	CPluginFactory (const CPluginFactory&) = delete;
	CPluginFactory& operator= (const CPluginFactory&) = delete;

	/** Non-throwing allocation: `new CPluginFactory` gives null when memory runs out, so
	    GetPluginFactory can answer null instead of letting an exception leave the module. */
	static void* operator new (std::size_t size) noexcept;
	static void operator delete (void* memory) noexcept;

	/** Registers a class; the factory keeps its own copy of the record. False when the record
	    or the create function is missing or the copy could not be allocated. */
	bool registerClass (const PClassInfo2* info, CreateFunction createFunction,
	                    void* context = nullptr);
	bool isClassRegistered (const FUID& cid) const;

	//---FUnknown---------
	tresult PLUGIN_API queryInterface (const TUID interfaceId, void** obj) SMTG_OVERRIDE;
	uint32 PLUGIN_API addRef () SMTG_OVERRIDE;
	uint32 PLUGIN_API release () SMTG_OVERRIDE;

	//---IPluginFactory---------
	tresult PLUGIN_API getFactoryInfo (PFactoryInfo* info) SMTG_OVERRIDE;
	int32 PLUGIN_API countClasses () SMTG_OVERRIDE;
	tresult PLUGIN_API getClassInfo (int32 index, PClassInfo* info) SMTG_OVERRIDE;
	tresult PLUGIN_API createInstance (FIDString cid, FIDString interfaceId,
	                                   void** obj) SMTG_OVERRIDE;

	//---IPluginFactory2---------
	tresult PLUGIN_API getClassInfo2 (int32 index, PClassInfo2* info) SMTG_OVERRIDE;

	//---IPluginFactory3---------
	tresult PLUGIN_API getClassInfoUnicode (int32 index, PClassInfoW* info) SMTG_OVERRIDE;
	tresult PLUGIN_API setHostContext (FUnknown* context) SMTG_OVERRIDE;

private:
	struct ClassEntry
	{
		PClassInfo2 info;
		CreateFunction createFunction;
		void* context;
	};
#pragma GCC diagnostic pop

	const ClassEntry* findEntry (int32 index) const;

	PFactoryInfo factoryInfo;
	std::vector<ClassEntry> classes;
	std::atomic<uint32> refCount {1};
};

/** The module's one factory: null until GetPluginFactory makes it; the factory clears it
    when it is destroyed. */
extern CPluginFactory* gPluginFactory;

} // namespace Steinberg

/* The factory definition of a module reads as a table:

       BEGIN_FACTORY_DEF (vendor, url, email)
           DEF_CLASS2 (INLINE_UID_FROM_FUID (classId), cardinality, category, name, classFlags,
                       subCategories, version, sdkVersion, createFunction)
           ...
       END_FACTORY

   BEGIN_FACTORY_DEF (from ivstcomponent.h) opens GetPluginFactory and, when no factory
   exists, creates one from function-local factory information. Each DEF_CLASS2 builds its
   class record once per process, as a function-local static, and registers it with every new
   factory. END_FACTORY adds a reference when the factory already existed and returns it. */

#define DEF_CLASS2(cid, cardinality, category, name, classFlags, subCategories, version,           \
                   sdkVersion, createFunction)                                                     \
	if (gPluginFactory)                                                                            \
	{                                                                                              \
		const ::Steinberg::TUID classId = cid;                                                     \
		static const ::Steinberg::PClassInfo2 classInfo (classId, cardinality, category, name,     \
		                                                 classFlags, subCategories, nullptr,       \
		                                                 version, sdkVersion);                     \
		gPluginFactory->registerClass (&classInfo, createFunction);                                \
	}

#define END_FACTORY                                                                                \
	}                                                                                              \
	else gPluginFactory->addRef ();                                                                \
	return gPluginFactory;                                                                         \
	}
