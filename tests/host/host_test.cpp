// The host's own objects: pooled messages and the host connection that records them.

#include "host/hostapplication.h"
#include "host/hostconnection.h"
#include "host/messagepool.h"

#include "pluginterfaces/base/fstrdefs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Zelvo::Host;

namespace {

TEST (MessagePool, MessagesGoBackOnTheirLastRelease)
{
	// A pool of two hands out two messages and then null, rather than making a third.
	MessagePool pool (2);
	IMessage* first = pool.acquire ();
	IMessage* second = pool.acquire ();
	ASSERT_TRUE (first && second);
	EXPECT_EQ (pool.acquire (), nullptr) << "all messages are out";
	EXPECT_EQ (pool.messagesInUse (), 2u);

	// The extra reference from addRef means the first release leaves the message out of the pool;
	// only the second release, the last one, returns it.
	first->addRef ();
	first->release ();
	EXPECT_EQ (pool.messagesInUse (), 2u) << "one reference is still held";
	// An ID and an attribute are set before the last release so that the reuse below can show both
	// are cleared.
	first->setMessageID ("Used");
	first->getAttributes ()->setInt ("n", 1);
	first->release ();
	EXPECT_EQ (pool.messagesInUse (), 1u);

	// With second still out, first is the only free message, so acquire has to hand the same
	// object back.
	IMessage* again = pool.acquire ();
	ASSERT_EQ (again, first);
	EXPECT_EQ (again->getMessageID (), nullptr) << "a message comes back empty";
	int64 value = 0;
	EXPECT_EQ (again->getAttributes ()->getInt ("n", value), kResultFalse);
	again->release ();
	second->release ();
	EXPECT_EQ (pool.messagesInUse (), 0u);
}

// Each value type is stored under its own key. A second set under the same key replaces the value.
// Reading through another type's getter, or reading a missing key, gives kResultFalse.
TEST (MessagePool, AttributesKeepTheirValuesAndTypes)
{
	MessagePool pool (1);
	IMessage* message = pool.acquire ();
	ASSERT_NE (message, nullptr);
	IAttributeList& attributes = *message->getAttributes ();

	EXPECT_EQ (attributes.setInt ("int", -5), kResultOk);
	EXPECT_EQ (attributes.setFloat ("float", 0.25), kResultOk);
	EXPECT_EQ (attributes.setString ("text", STR16 ("Hello")), kResultOk);
	const std::uint8_t bytes[] = {1, 2, 3};
	EXPECT_EQ (attributes.setBinary ("data", bytes, sizeof (bytes)), kResultOk);
	EXPECT_EQ (attributes.setInt ("int", 7), kResultOk) << "setting again replaces";

	int64 integer = 0;
	double floating = 0.0;
	TChar text[16] = {};
	const void* data = nullptr;
	uint32 size = 0;
	EXPECT_EQ (attributes.getInt ("int", integer), kResultOk);
	EXPECT_EQ (integer, 7);
	EXPECT_EQ (attributes.getFloat ("float", floating), kResultOk);
	EXPECT_EQ (floating, 0.25);
	// getString takes the buffer size in bytes: 16 TChars here, room for "Hello" and its
	// terminator.
	EXPECT_EQ (attributes.getString ("text", text, sizeof (text)), kResultOk);
	EXPECT_EQ (std::u16string (reinterpret_cast<const char16_t*> (text)), u"Hello");
	EXPECT_EQ (attributes.getBinary ("data", data, size), kResultOk);
	ASSERT_EQ (size, 3u);
	EXPECT_EQ (std::memcmp (data, bytes, 3), 0);

	EXPECT_EQ (attributes.getFloat ("int", floating), kResultFalse) << "another type";
	EXPECT_EQ (attributes.getInt ("missing", integer), kResultFalse);
	// sizeof (small) is 6 bytes, three 16-bit characters, so the copy keeps "He" plus the
	// terminator instead of failing.
	TChar small[3] = {};
	EXPECT_EQ (attributes.getString ("text", small, sizeof (small)), kResultOk);
	EXPECT_EQ (std::u16string (reinterpret_cast<const char16_t*> (small)), u"He")
	    << "a short buffer gets a terminated prefix";
	message->release ();
}

// One past each limit is refused with kOutOfMemory: the attribute ID length, the value size and
// the number of attributes in one list.
TEST (MessagePool, RefusesWhatDoesNotFit)
{
	MessagePool pool (1);
	IMessage* message = pool.acquire ();
	ASSERT_NE (message, nullptr);
	IAttributeList& attributes = *message->getAttributes ();

	const std::string longId (PooledAttributeList::kMaxIdLength + 1, 'x');
	EXPECT_EQ (attributes.setInt (longId.c_str (), 1), kOutOfMemory);
	const std::string bigValue (PooledAttributeList::kMaxValueBytes + 1, 'x');
	EXPECT_EQ (
	    attributes.setBinary ("big", bigValue.data (), static_cast<uint32> (bigValue.size ())),
	    kOutOfMemory);
	// Keys "0", "1", ... are all distinct, so this fills the list to exactly kMaxAttributes
	// entries, and the next distinct key is the first one refused.
	for (std::size_t i = 0; i < PooledAttributeList::kMaxAttributes; ++i)
		EXPECT_EQ (attributes.setInt (std::to_string (i).c_str (), 1), kResultOk);
	EXPECT_EQ (attributes.setInt ("one more", 1), kOutOfMemory);

	// The message ID has its own limit; an ID one character too long leaves the message with no ID
	// at all.
	message->setMessageID (std::string (PooledMessage::kMaxIdLength + 1, 'x').c_str ());
	EXPECT_EQ (message->getMessageID (), nullptr) << "an ID that does not fit is not cut short";
	message->release ();
}

// Without a pool, allocateMessage still returns a message. Once a pool is installed, messages come
// from it, and an empty pool yields null instead of falling back.
TEST (PluginHostApplication, MessagesFromThePoolWhenOneIsInstalled)
{
	PluginHostApplication host;
	MessagePool pool (1);
	IMessage* fromSdk = allocateMessage (&host);
	ASSERT_NE (fromSdk, nullptr);
	fromSdk->release ();

	host.useMessagePool (&pool);
	IMessage* pooled = allocateMessage (&host);
	ASSERT_NE (pooled, nullptr);
	EXPECT_EQ (pool.messagesInUse (), 1u);
	EXPECT_EQ (allocateMessage (&host), nullptr) << "the pool is empty";
	pooled->release ();
}

// VST 3 interfaces have no virtual destructor by design: objects are destroyed through release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
/** A component's connection point: remembers its peer and answers messages with a result. */
class ConnectionPoint : public FObject, public IConnectionPoint
{
public:
	// The peer is kept in an IPtr, so a reference is held until disconnect or destruction; a later
	// connect replaces the earlier peer.
	tresult PLUGIN_API connect (IConnectionPoint* other) override
	{
		peer = other;
		return kResultOk;
	}
	// Only the current peer can be disconnected; any other pointer leaves the peer in place and
	// gives kResultFalse.
	tresult PLUGIN_API disconnect (IConnectionPoint* other) override
	{
		if (peer != other)
			return kResultFalse;
		peer = nullptr;
		return kResultOk;
	}
	// Counts deliveries and answers kResultTrue, so a test can check that a proxy passes the
	// receiver's result back.
	tresult PLUGIN_API notify (IMessage*) override
	{
		++received;
		return kResultTrue;
	}

	// Non-null while connected; the HostConnection test reads it to see both connect and
	// disconnect.
	IPtr<IConnectionPoint> peer;
	int received = 0;

	OBJ_METHODS (ConnectionPoint, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IConnectionPoint)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};
#pragma GCC diagnostic pop

// A HostConnection with a log capacity of 1 gives each point a host proxy as its peer. It forwards
// notify to the other side, records only messages bound for the second point, and disconnects both
// points when it is destroyed.
TEST (HostConnection, EachSideTalksToAProxyAndMessagesToTheSecondAreRecorded)
{
	IPtr<ConnectionPoint> processor = owned (new ConnectionPoint);
	IPtr<ConnectionPoint> controller = owned (new ConnectionPoint);
	// The pool holds one message, so each pass must release its message before the next acquire.
	MessagePool pool (1);
	{
		HostConnection connection (*processor, *controller, 1);
		ASSERT_TRUE (connection.isConnected ());
		ASSERT_TRUE (processor->peer && controller->peer);
		EXPECT_NE (processor->peer.get (), static_cast<IConnectionPoint*> (controller))
		    << "a host connects through its own proxies";

		for (int i = 0; i < 3; ++i)
		{
			IMessage* message = pool.acquire ();
			message->setMessageID ("MeterData");
			// The last value is the pass number, which lets the kept record be identified: after
			// three passes it holds 2.
			const float values[4] = {0.5f, 0.25f, 1.0f, static_cast<float> (i)};
			message->getAttributes ()->setBinary ("data", values, sizeof (values));
			EXPECT_EQ (processor->peer->notify (message), kResultTrue)
			    << "the receiver's answer comes back";
			message->release ();
		}
		EXPECT_EQ (controller->received, 3);
		const MessageLog& log = connection.messagesToSecond ();
		EXPECT_EQ (log.totalCount (), 3u);
		// totalCount counts every recorded message, while messages () keeps at most the capacity,
		// here only the latest.
		EXPECT_EQ (log.messages ().size (), 1u) << "kept up to the capacity";
		ASSERT_NE (log.last (), nullptr);
		EXPECT_STREQ (log.last ()->id.data (), "MeterData");
		// Four floats of four bytes each give 16 bytes.
		EXPECT_EQ (log.last ()->dataSize, 16u);
		float last[4];
		// The message has already gone back to the pool, so these bytes come from the log's own
		// copy.
		std::memcpy (last, log.last ()->data.data (), sizeof (last));
		EXPECT_EQ (last[3], 2.0f);

		// The single pooled message is free again, so this acquire succeeds; it travels from
		// controller to processor, a direction the log does not record.
		IMessage* reply = pool.acquire ();
		controller->peer->notify (reply);
		reply->release ();
		EXPECT_EQ (processor->received, 1);
		EXPECT_EQ (log.totalCount (), 3u) << "the other direction is not recorded";
	}
	// The connection's scope has ended, so its destructor must have disconnected both points.
	EXPECT_FALSE (processor->peer) << "the connection disconnects both sides when it ends";
	EXPECT_FALSE (controller->peer);
}

} // namespace
