/*
 * Reports the host's name and, while a pool is set, serves IMessage requests from it, returning
 * kOutOfMemory when the pool gives nothing; other classes, or no pool, go to the SDK's
 * HostApplication.
 */
#include "host/hostapplication.h"

#include "pluginterfaces/base/fstrdefs.h"
#include "pluginterfaces/base/ustring.h"

namespace Zelvo::Host {

using namespace Steinberg;

tresult PLUGIN_API PluginHostApplication::getName (Vst::String128 name)
{
	UString (name, str16BufferSize (Vst::String128)).assign (STR16 ("Quorlmont Host"));
	return kResultOk;
}

tresult PLUGIN_API PluginHostApplication::createInstance (TUID cid, TUID interfaceId, void** obj)
{
	if (messagePool && obj && FUnknownPrivate::iidEqual (cid, Vst::IMessage::iid) &&
	    FUnknownPrivate::iidEqual (interfaceId, Vst::IMessage::iid))
	{
		*obj = messagePool->acquire ();
		return *obj ? kResultOk : kOutOfMemory;
	}
	return HostApplication::createInstance (cid, interfaceId, obj);
}

} // namespace Zelvo::Host
