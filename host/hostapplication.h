#pragma once

#include "host/messagepool.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

namespace Zelvo::Host {

/** The host context handed to a plug-in's initialize: IHostApplication with the SDK's host
    messages and attribute lists. With a MessagePool installed, messages come from the pool
    instead, so that a plug-in that allocates one while processing makes the host allocate
    nothing. Lives as long as the plug-ins that were given it (its references do not count). */
class PluginHostApplication : public Steinberg::Vst::HostApplication
{
public:
	/** Serves messages from this pool from now on; null returns to the SDK's messages. The pool
	    must outlive every message taken from it. */
	void useMessagePool (MessagePool* pool) { messagePool = pool; }

	Steinberg::tresult PLUGIN_API getName (Steinberg::Vst::String128 name) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API createInstance (Steinberg::TUID cid, Steinberg::TUID interfaceId,
	                                              void** obj) SMTG_OVERRIDE;

private:
	MessagePool* messagePool = nullptr;
};

} // namespace Zelvo::Host
