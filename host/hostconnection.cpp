/*
 * Links two components through proxies: each is given a ConnectionProxy aimed at the other, and
 * only the proxy towards the second holds the log, so only messages from the first to the second
 * are recorded before being forwarded.
 */
#include "host/hostconnection.h"

namespace Zelvo::Host {

using namespace Steinberg;

tresult PLUGIN_API ConnectionProxy::connect (Vst::IConnectionPoint* /*other*/)
{
	return kResultOk;
}

tresult PLUGIN_API ConnectionProxy::disconnect (Vst::IConnectionPoint* /*other*/)
{
	return kResultOk;
}

tresult PLUGIN_API ConnectionProxy::notify (Vst::IMessage* message)
{
	if (!message)
		return kInvalidArgument;
	// Once cut, a proxy still held by a component answers kResultFalse instead of calling its
	// former target.
	if (!destination)
		return kResultFalse;
	if (log)
		log->record (*message);
	return destination->notify (message);
}

HostConnection::HostConnection (Vst::IConnectionPoint& firstPoint,
                                Vst::IConnectionPoint& secondPoint, std::size_t logCapacity)
: first (&firstPoint)
, second (&secondPoint)
, log (logCapacity)
, proxyToSecond (owned (new ConnectionProxy (secondPoint, &log)))
, proxyToFirst (owned (new ConnectionProxy (firstPoint, nullptr)))
{
	connected =
	    first->connect (proxyToSecond) == kResultOk && second->connect (proxyToFirst) == kResultOk;
}

HostConnection::~HostConnection ()
{
	first->disconnect (proxyToSecond);
	second->disconnect (proxyToFirst);
	proxyToSecond->cut ();
	proxyToFirst->cut ();
}

} // namespace Zelvo::Host
