#pragma once

#include "host/messagelog.h"

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstmessage.h"

namespace Zelvo::Host {

// VST 3 interfaces have no virtual destructor by design: objects are destroyed through release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** One side of a host connection: the connection point that a component is given as its peer.
    It passes each message on to the other component, and records it when given a log. */
class ConnectionProxy : public Steinberg::FObject, public Steinberg::Vst::IConnectionPoint
{
public:
	ConnectionProxy (Steinberg::Vst::IConnectionPoint& target, MessageLog* messageLog)
	: destination (&target)
	, log (messageLog)
	{}

	/** Stops passing messages on; the proxy may outlive the connection in a component. */
	void cut () { destination = nullptr; }

	Steinberg::tresult PLUGIN_API connect (Steinberg::Vst::IConnectionPoint* other) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API disconnect (Steinberg::Vst::IConnectionPoint* other)
	    SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) SMTG_OVERRIDE;

	OBJ_METHODS (ConnectionProxy, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IConnectionPoint)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	Steinberg::Vst::IConnectionPoint* destination;
	MessageLog* log;
};

/** A stand-in for the component at the other end of a connection: accepts every message and
    counts them. */
class StandInPeer : public Steinberg::FObject, public Steinberg::Vst::IConnectionPoint
{
public:
	Steinberg::tresult PLUGIN_API connect (Steinberg::Vst::IConnectionPoint*) SMTG_OVERRIDE
	{
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API disconnect (Steinberg::Vst::IConnectionPoint*) SMTG_OVERRIDE
	{
		return Steinberg::kResultOk;
	}
	Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) SMTG_OVERRIDE
	{
		if (!message)
			return Steinberg::kInvalidArgument;
		++received;
		return Steinberg::kResultOk;
	}

	int received = 0;

	OBJ_METHODS (StandInPeer, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IConnectionPoint)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)
};

#pragma GCC diagnostic pop

/** Connects two components as a host does: each is given a proxy of the host's as its peer,
    never the other component itself. Messages from the first to the second are recorded in
    `messagesToSecond`. Destroying the connection disconnects both sides. */
class HostConnection
{
public:
	HostConnection (Steinberg::Vst::IConnectionPoint& first,
	                Steinberg::Vst::IConnectionPoint& second, std::size_t logCapacity);
	~HostConnection ();
	HostConnection (const HostConnection&) = delete;
	HostConnection& operator= (const HostConnection&) = delete;

	/** True when both components accepted their peers. */
	bool isConnected () const { return connected; }
	const MessageLog& messagesToSecond () const { return log; }
	MessageLog& messagesToSecond () { return log; }

private:
	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> first;
	Steinberg::IPtr<Steinberg::Vst::IConnectionPoint> second;
	MessageLog log;
	Steinberg::IPtr<ConnectionProxy> proxyToSecond;
	Steinberg::IPtr<ConnectionProxy> proxyToFirst;
	bool connected = false;
};

} // namespace Zelvo::Host
