/*
 * Hands out messages made ahead of time, so a plug-in can fill one without allocating. The pool's
 * acquire looks for a message whose atomic inUse flag it can flip from false to true. That message
 * resets itself and starts with one reference. The release that brings its count to zero clears
 * the flag and lowers the pool's count of messages out. Each message embeds an attribute list of
 * fixed slots into which values are copied, and that list counts references on the message itself.
 */
#include "host/messagepool.h"

#include "pluginterfaces/base/ustring.h"

#include <algorithm>
#include <cstring>

namespace Zelvo::Host {

using namespace Steinberg;

namespace {

// Null fails, while an ID of exactly maxLength characters passes, since the array has maxLength +
// 1 bytes and so still has room for the terminator.
bool fitsId (const char* id, std::size_t maxLength)
{
	return id && std::strlen (id) <= maxLength;
}

} // namespace

void PooledAttributeList::clear ()
{
	// Only the count resets, and the old slots stay in memory. find stops scanning before them,
	// findOrAdd rewrites the ID of a reused slot, and every setter writes the type.
	count = 0;
}

PooledAttributeList::Attribute* PooledAttributeList::find (AttrID id)
{
	if (!id)
		return nullptr;
	for (std::size_t i = 0; i < count; ++i)
	{
		if (std::strcmp (attributes[i].id.data (), id) == 0)
			return &attributes[i];
	}
	return nullptr;
}

PooledAttributeList::Attribute* PooledAttributeList::findOrAdd (AttrID id)
{
	if (!fitsId (id, kMaxIdLength))
		return nullptr;
	if (Attribute* existing = find (id))
		return existing;
	if (count == kMaxAttributes)
		return nullptr;
	Attribute& added = attributes[count++];
	std::strcpy (added.id.data (), id);
	return &added;
}

template <typename Number>
tresult PooledAttributeList::setNumber (AttrID id, Type type, Number Attribute::*field,
                                        Number value)
{
	Attribute* attribute = findOrAdd (id);
	if (!attribute)
		return kOutOfMemory;
	// Setting an existing ID with another type overwrites its type, so a later get of the old type
	// returns kResultFalse.
	attribute->type = type;
	attribute->*field = value;
	return kResultOk;
}

template <typename Number>
tresult PooledAttributeList::getNumber (AttrID id, Type type, Number Attribute::*field,
                                        Number& value)
{
	const Attribute* attribute = find (id);
	if (!attribute || attribute->type != type)
		return kResultFalse;
	value = attribute->*field;
	return kResultOk;
}

tresult PLUGIN_API PooledAttributeList::setInt (AttrID id, int64 value)
{
	return setNumber (id, Type::kInteger, &Attribute::integer, value);
}

tresult PLUGIN_API PooledAttributeList::getInt (AttrID id, int64& value)
{
	return getNumber (id, Type::kInteger, &Attribute::integer, value);
}

tresult PLUGIN_API PooledAttributeList::setFloat (AttrID id, double value)
{
	return setNumber (id, Type::kFloat, &Attribute::floating, value);
}

tresult PLUGIN_API PooledAttributeList::getFloat (AttrID id, double& value)
{
	return getNumber (id, Type::kFloat, &Attribute::floating, value);
}

tresult PLUGIN_API PooledAttributeList::setString (AttrID id, const Vst::TChar* string)
{
	if (!string)
		return kInvalidArgument;
	// The size includes the terminator: "abc" in two-byte TChar takes (3 + 1) * 2 = 8 bytes.
	// Checking the size before findOrAdd keeps a string that is too long from taking a slot.
	const auto bytes = (static_cast<std::size_t> (strlen16 (string)) + 1) * sizeof (Vst::TChar);
	if (bytes > kMaxValueBytes)
		return kOutOfMemory;
	Attribute* attribute = findOrAdd (id);
	if (!attribute)
		return kOutOfMemory;
	attribute->type = Type::kString;
	attribute->size = static_cast<uint32> (bytes);
	std::memcpy (attribute->bytes.data (), string, bytes);
	return kResultOk;
}

tresult PLUGIN_API PooledAttributeList::getString (AttrID id, Vst::TChar* string,
                                                   uint32 sizeInBytes)
{
	const Attribute* attribute = find (id);
	if (!attribute || attribute->type != Type::kString || !string)
		return kResultFalse;
	const std::size_t units = sizeInBytes / sizeof (Vst::TChar);
	if (units == 0)
		return kResultFalse;
	// Leaves room for one terminator unit. With "abc" stored (8 bytes) and sizeInBytes 6, units is
	// 3 and copied is 4 bytes, then string[2] = 0 yields "ab".
	const std::size_t copied =
	    std::min<std::size_t> (attribute->size, (units - 1) * sizeof (Vst::TChar));
	std::memcpy (string, attribute->bytes.data (), copied);
	string[copied / sizeof (Vst::TChar)] = 0;
	return kResultOk;
}

tresult PLUGIN_API PooledAttributeList::setBinary (AttrID id, const void* data, uint32 sizeInBytes)
{
	if (!data && sizeInBytes > 0)
		return kInvalidArgument;
	if (sizeInBytes > kMaxValueBytes)
		return kOutOfMemory;
	Attribute* attribute = findOrAdd (id);
	if (!attribute)
		return kOutOfMemory;
	attribute->type = Type::kBinary;
	attribute->size = sizeInBytes;
	if (sizeInBytes > 0)
		std::memcpy (attribute->bytes.data (), data, sizeInBytes);
	return kResultOk;
}

tresult PLUGIN_API PooledAttributeList::getBinary (AttrID id, const void*& data,
                                                   uint32& sizeInBytes)
{
	const Attribute* attribute = find (id);
	if (!attribute || attribute->type != Type::kBinary)
		return kResultFalse;
	// The pointer aims into the slot's own storage, so the bytes it shows change when the ID is
	// set again or the message is taken out again.
	data = attribute->bytes.data ();
	sizeInBytes = attribute->size;
	return kResultOk;
}

tresult PLUGIN_API PooledAttributeList::queryInterface (const TUID interfaceId, void** obj)
{
	if (FUnknownPrivate::iidEqual (interfaceId, FUnknown::iid) ||
	    FUnknownPrivate::iidEqual (interfaceId, Vst::IAttributeList::iid))
	{
		addRef ();
		*obj = this;
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

bool PooledMessage::tryAcquire ()
{
	bool expected = false;
	// The exchange succeeds only for a caller that finds the flag false, so two callers cannot
	// both take one message. The reset runs only after the claim.
	if (!inUse.compare_exchange_strong (expected, true))
		return false;
	hasId = false;
	attributes.clear ();
	refCount.store (1);
	return true;
}

FIDString PLUGIN_API PooledMessage::getMessageID ()
{
	return hasId ? id.data () : nullptr;
}

void PLUGIN_API PooledMessage::setMessageID (FIDString newId)
{
	// A null or too-long ID clears hasId but leaves the old characters in the array, where
	// getMessageID no longer reports them.
	hasId = fitsId (newId, kMaxIdLength);
	if (hasId)
		std::strcpy (id.data (), newId);
}

tresult PLUGIN_API PooledMessage::queryInterface (const TUID interfaceId, void** obj)
{
	if (FUnknownPrivate::iidEqual (interfaceId, FUnknown::iid) ||
	    FUnknownPrivate::iidEqual (interfaceId, Vst::IMessage::iid))
	{
		addRef ();
		*obj = this;
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

uint32 PLUGIN_API PooledMessage::addRef ()
{
	return ++refCount;
}

uint32 PLUGIN_API PooledMessage::release ()
{
	const uint32 remaining = --refCount;
	if (remaining == 0)
	{
		// Clearing the flag is what returns the message: a later acquire that scans past it can
		// claim it.
		inUse.store (false);
		--pool.inUse;
	}
	return remaining;
}

MessagePool::MessagePool (std::size_t capacity)
{
	messages.reserve (capacity);
	for (std::size_t i = 0; i < capacity; ++i)
		messages.push_back (std::make_unique<PooledMessage> (*this));
}

Vst::IMessage* MessagePool::acquire ()
{
	// Takes the first free message in creation order; when all are out, the scan touches every
	// message before returning null.
	for (const std::unique_ptr<PooledMessage>& message : messages)
	{
		if (message->tryAcquire ())
		{
			++inUse;
			return message.get ();
		}
	}
	return nullptr;
}

} // namespace Zelvo::Host
