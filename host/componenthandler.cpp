/*
 * Records each call that a controller makes on its component handler as a HandlerCall, in call
 * order, and passes every performEdit value on to the listener when one is set. createContextMenu
 * keeps one request per menu and finds it by index when that menu pops up. queryInterface offers
 * IComponentHandler3 only while offersContextMenus is set.
 */
#include "host/componenthandler.h"

#include <ostream>

namespace Zelvo::Host {

using namespace Steinberg;
using namespace Steinberg::Vst;

// Writes a call as one line, such as "performEdit 5 0.5"; the final return is reached only for a
// kind outside the enum.
std::ostream& operator<< (std::ostream& stream, const HandlerCall& call)
{
	switch (call.kind)
	{
		case HandlerCall::Kind::beginEdit: return stream << "beginEdit " << call.id;
		case HandlerCall::Kind::performEdit:
			return stream << "performEdit " << call.id << " " << call.value;
		case HandlerCall::Kind::endEdit: return stream << "endEdit " << call.id;
		case HandlerCall::Kind::restartComponent:
			return stream << "restartComponent " << call.flags;
	}
	return stream;
}

tresult PLUGIN_API ComponentHandler::beginEdit (ParamID id)
{
	recorded.push_back ({HandlerCall::Kind::beginEdit, id});
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit (ParamID id, ParamValue valueNormalized)
{
	recorded.push_back ({HandlerCall::Kind::performEdit, id, valueNormalized});
	if (editListener)
		editListener (id, valueNormalized);
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::endEdit (ParamID id)
{
	recorded.push_back ({HandlerCall::Kind::endEdit, id});
	return kResultOk;
}

tresult PLUGIN_API ComponentHandler::restartComponent (int32 flags)
{
	// restartComponent names no parameter, so id 0 and value 0.0 fill the fields before flags.
	recorded.push_back ({HandlerCall::Kind::restartComponent, 0, 0.0, flags});
	return kResultOk;
}

IContextMenu* PLUGIN_API ComponentHandler::createContextMenu (IPlugView* /*plugView*/,
                                                              const ParamID* paramID)
{
	ContextMenuRequest request;
	if (paramID)
		request.parameter = *paramID;
	// The callback captures the index rather than a pointer, because later push_back calls can
	// move the requests.
	const auto index = menus.size ();
	menus.push_back (request);
	// Until its popup the host holds no reference: the menu lives on what it was handed over
	// with, if anything, and on what the plug-in adds.
	return new ContextMenu (menuHandOver,
	                        [this, index] (ContextMenu& shown) { menus[index].menu = &shown; });
}

tresult PLUGIN_API ComponentHandler::queryInterface (const TUID iid, void** obj)
{
	if (offersContextMenus)
		QUERY_INTERFACE (iid, obj, IComponentHandler3::iid, IComponentHandler3)
	QUERY_INTERFACE (iid, obj, IComponentHandler::iid, IComponentHandler)
	return FObject::queryInterface (iid, obj);
}

} // namespace Zelvo::Host
