/*
 * Implements the module's class factory that the host reaches through GetPluginFactory. Classes
 * are registered as copied records in a vector. Queries by index go through findEntry's bounds
 * check, while createInstance searches the records by class ID. The object is reference counted
 * from one and frees itself when the count reaches zero. On the way out it clears gPluginFactory,
 * so the next GetPluginFactory call builds a new factory.
 */
#include "public.sdk/source/main/pluginfactory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace Steinberg {

CPluginFactory* gPluginFactory = nullptr;

CPluginFactory::CPluginFactory (const PFactoryInfo& info) : factoryInfo (info)
{}

CPluginFactory::~CPluginFactory ()
{
	// Compared with this so that destroying a factory other than the global one leaves the global
	// pointer alone.
	if (gPluginFactory == this)
		gPluginFactory = nullptr;
}

void* CPluginFactory::operator new (std::size_t size) noexcept
{
	// A noexcept allocation function makes the new-expression yield null and skip the constructor
	// when malloc fails.
	return std::malloc (size);
}

void CPluginFactory::operator delete (void* memory) noexcept
{
	std::free (memory);
}

bool CPluginFactory::registerClass (const PClassInfo2* info, CreateFunction createFunction,
                                    void* context)
{
	if (!info || !createFunction)
		return false;
	try
	{
		// The record is copied, so the caller's PClassInfo2 need not outlive the call. A later
		// record with a class ID already present is stored too, but createInstance only ever
		// reaches the first.
		classes.push_back ({*info, createFunction, context});
		return true;
	}
	catch (const std::bad_alloc&)
	{
		return false;
	}
}

bool CPluginFactory::isClassRegistered (const FUID& cid) const
{
	for (const ClassEntry& entry : classes)
	{
		if (FUID::fromTUID (entry.info.cid) == cid)
			return true;
	}
	return false;
}

tresult PLUGIN_API CPluginFactory::queryInterface (const TUID interfaceId, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	// IPluginFactory3 extends IPluginFactory2, which extends IPluginFactory and FUnknown, so the
	// one pointer answers all four IDs.
	if (FUnknownPrivate::iidEqual (interfaceId, FUnknown::iid) ||
	    FUnknownPrivate::iidEqual (interfaceId, IPluginFactory::iid) ||
	    FUnknownPrivate::iidEqual (interfaceId, IPluginFactory2::iid) ||
	    FUnknownPrivate::iidEqual (interfaceId, IPluginFactory3::iid))
	{
		addRef ();
		*obj = static_cast<IPluginFactory3*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef ()
{
	return ++refCount;
}

uint32 PLUGIN_API CPluginFactory::release ()
{
	// The decremented value is kept in a local because the object may already be gone after
	// delete.
	const uint32 remaining = --refCount;
	if (remaining == 0)
		delete this;
	return remaining;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo (PFactoryInfo* info)
{
	if (!info)
		return kInvalidArgument;
	*info = factoryInfo;
	return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses ()
{
	return static_cast<int32> (classes.size ());
}

const CPluginFactory::ClassEntry* CPluginFactory::findEntry (int32 index) const
{
	// Negative indexes and indexes at or past the count give null, which the getClassInfo methods
	// turn into kInvalidArgument.
	if (index < 0 || index >= static_cast<int32> (classes.size ()))
		return nullptr;
	return &classes[static_cast<size_t> (index)];
}

tresult PLUGIN_API CPluginFactory::getClassInfo (int32 index, PClassInfo* info)
{
	const ClassEntry* entry = findEntry (index);
	if (!entry || !info)
		return kInvalidArgument;
	*info = PClassInfo (entry->info.cid, entry->info.cardinality, entry->info.category,
	                    entry->info.name);
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2 (int32 index, PClassInfo2* info)
{
	const ClassEntry* entry = findEntry (index);
	if (!entry || !info)
		return kInvalidArgument;
	*info = entry->info;
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode (int32 index, PClassInfoW* info)
{
	const ClassEntry* entry = findEntry (index);
	if (!entry || !info)
		return kInvalidArgument;
	info->fromAscii (entry->info);
	return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance (FIDString cid, FIDString interfaceId, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	*obj = nullptr;
	if (!cid || !interfaceId)
		return kInvalidArgument;

	for (const ClassEntry& entry : classes)
	{
		// Compares the raw bytes of a TUID, so cid must point to at least sizeof (TUID) bytes.
		if (std::memcmp (entry.info.cid, cid, sizeof (TUID)) != 0)
			continue;
		FUnknown* instance = entry.createFunction (entry.context);
		if (!instance)
			return kOutOfMemory;
		// The host keeps only the reference that queryInterface adds.
		const tresult result = instance->queryInterface (interfaceId, obj);
		instance->release ();
		if (result != kResultOk)
		{
			*obj = nullptr;
			return kNoInterface;
		}
		return kResultOk;
	}
	// Reached when no registered class has this ID.
	return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext (FUnknown* /*context*/)
{
	return kNotImplemented;
}

} // namespace Steinberg
