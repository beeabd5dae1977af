#pragma once

#include "pluginterfaces/vst/ivstattributes.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace Zelvo::Host {

class MessagePool;

// VST 3 interfaces have no virtual destructor by design: objects are destroyed through release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** An attribute list of fixed capacity: setting a value copies it into storage that was made
    with the pool, so filling a message allocates nothing. */
class PooledAttributeList : public Steinberg::Vst::IAttributeList
{
public:
	static constexpr std::size_t kMaxAttributes = 8;
	static constexpr std::size_t kMaxIdLength = 63;
	static constexpr std::size_t kMaxValueBytes = 256;

	explicit PooledAttributeList (Steinberg::FUnknown& message) : owner (message) {}
	void clear ();

	using AttrID = Steinberg::Vst::IAttributeList::AttrID;
	using tresult = Steinberg::tresult;

	tresult PLUGIN_API setInt (AttrID id, Steinberg::int64 value) SMTG_OVERRIDE;
	tresult PLUGIN_API getInt (AttrID id, Steinberg::int64& value) SMTG_OVERRIDE;
	tresult PLUGIN_API setFloat (AttrID id, double value) SMTG_OVERRIDE;
	tresult PLUGIN_API getFloat (AttrID id, double& value) SMTG_OVERRIDE;
	tresult PLUGIN_API setString (AttrID id, const Steinberg::Vst::TChar* string) SMTG_OVERRIDE;
	tresult PLUGIN_API getString (AttrID id, Steinberg::Vst::TChar* string,
	                              Steinberg::uint32 sizeInBytes) SMTG_OVERRIDE;
	tresult PLUGIN_API setBinary (AttrID id, const void* data,
	                              Steinberg::uint32 sizeInBytes) SMTG_OVERRIDE;
	tresult PLUGIN_API getBinary (AttrID id, const void*& data,
	                              Steinberg::uint32& sizeInBytes) SMTG_OVERRIDE;

	// The list lives and dies with its message: references count on the message.
	tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId, void** obj) SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return owner.addRef (); }
	Steinberg::uint32 PLUGIN_API release () SMTG_OVERRIDE { return owner.release (); }

private:
	enum class Type
	{
		kInteger,
		kFloat,
		kString,
		kBinary
	};

	struct Attribute
	{
		std::array<char, kMaxIdLength + 1> id {};
		Type type = Type::kInteger;
		Steinberg::int64 integer = 0;
		double floating = 0.0;
		Steinberg::uint32 size = 0;
		alignas (8) std::array<std::byte, kMaxValueBytes> bytes {};
	};

	/** The attribute of this ID, or null. */
	Attribute* find (AttrID id);
	template <typename Number>
	tresult setNumber (AttrID id, Type type, Number Attribute::*field, Number value);
	template <typename Number>
	tresult getNumber (AttrID id, Type type, Number Attribute::*field, Number& value);
	/** The attribute of this ID, added when new; null when the ID is too long or the list full. */
	Attribute* findOrAdd (AttrID id);

	Steinberg::FUnknown& owner;
	std::array<Attribute, kMaxAttributes> attributes {};
	std::size_t count = 0;
};

/** A message from a MessagePool; its last release hands it back to the pool. */
class PooledMessage : public Steinberg::Vst::IMessage
{
public:
	static constexpr std::size_t kMaxIdLength = 63;

	explicit PooledMessage (MessagePool& owningPool) : pool (owningPool) {}

	/** Takes the message out of the pool, empty and with one reference; false when it is
	    already out. */
	bool tryAcquire ();

	/** Null when no ID was set, or when the last ID set was longer than kMaxIdLength. */
	Steinberg::FIDString PLUGIN_API getMessageID () SMTG_OVERRIDE;
	void PLUGIN_API setMessageID (Steinberg::FIDString id) SMTG_OVERRIDE;
	Steinberg::Vst::IAttributeList* PLUGIN_API getAttributes () SMTG_OVERRIDE
	{
		return &attributes;
	}

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID interfaceId,
	                                              void** obj) SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API addRef () SMTG_OVERRIDE;
	Steinberg::uint32 PLUGIN_API release () SMTG_OVERRIDE;

private:
	MessagePool& pool;
	std::atomic<bool> inUse {false};
	std::atomic<Steinberg::uint32> refCount {0};
	std::array<char, kMaxIdLength + 1> id {};
	bool hasId = false;
	PooledAttributeList attributes {*this};
};

#pragma GCC diagnostic pop

/** A fixed number of messages made up front, for a host whose audio thread must not allocate:
    a plug-in that allocates a message while processing gets one of these. Taking and returning
    a message is lock-free. The pool must outlive every message taken from it. */
class MessagePool
{
public:
	explicit MessagePool (std::size_t capacity);
	MessagePool (const MessagePool&) = delete;
	MessagePool& operator= (const MessagePool&) = delete;

	/** A message with one reference, or null when all are out. */
	Steinberg::Vst::IMessage* acquire ();
	/** How many messages are out. */
	std::size_t messagesInUse () const { return inUse.load (); }

private:
	friend class PooledMessage;
	std::vector<std::unique_ptr<PooledMessage>> messages;
	std::atomic<std::size_t> inUse {0};
};

} // namespace Zelvo::Host
