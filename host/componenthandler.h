#pragma once

#include "host/contextmenu.h"

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstcontextmenu.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <vector>

namespace Zelvo::Host {

/** One call that a controller made on its component handler. */
struct HandlerCall
{
	enum class Kind
	{
		beginEdit,
		performEdit,
		endEdit,
		restartComponent
	};

	Kind kind;
	/** The parameter; 0 for restartComponent. */
	Steinberg::Vst::ParamID id = 0;
	/** performEdit's normalized value. */
	Steinberg::Vst::ParamValue value = 0.0;
	/** restartComponent's flags. */
	Steinberg::int32 flags = 0;

	bool operator== (const HandlerCall&) const = default;
};

std::ostream& operator<< (std::ostream& stream, const HandlerCall& call);

/** A context menu that the controller's editor asked the host for. */
struct ContextMenuRequest
{
	/** The parameter the menu is for, when the editor named one. */
	std::optional<Steinberg::Vst::ParamID> parameter;
	/** The menu once it has been shown: the host holds it from its popup on, as a host whose
	    menu stays open after popup returns does. Null before. */
	Steinberg::IPtr<ContextMenu> menu;
};

// VST 3 interfaces have no virtual destructor by design: objects are destroyed through release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** The host's component handler for a controller: records every call, hands each performEdit
    to a listener (the host delivers it to the processor with the next block), and, when asked
    to, offers context menus through IComponentHandler3. */
class ComponentHandler : public Steinberg::FObject,
                         public Steinberg::Vst::IComponentHandler,
                         public Steinberg::Vst::IComponentHandler3
{
public:
	using EditListener = std::function<void (Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue)>;

	void setEditListener (EditListener listener) { editListener = std::move (listener); }
	/** Whether the handler serves IComponentHandler3 (off at first: a host without menus of its
	    own, so that the editor shows its own), and how it hands its menus over. */
	void offerContextMenus (bool state, MenuHandOver handOver = MenuHandOver::withReference)
	{
		offersContextMenus = state;
		menuHandOver = handOver;
	}

	const std::vector<HandlerCall>& calls () const { return recorded; }
	void clearCalls () { recorded.clear (); }
	const std::vector<ContextMenuRequest>& contextMenus () const { return menus; }

	Steinberg::tresult PLUGIN_API beginEdit (Steinberg::Vst::ParamID id) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API performEdit (
	    Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue valueNormalized) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API endEdit (Steinberg::Vst::ParamID id) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API restartComponent (Steinberg::int32 flags) SMTG_OVERRIDE;
	Steinberg::Vst::IContextMenu* PLUGIN_API createContextMenu (
	    Steinberg::IPlugView* plugView, const Steinberg::Vst::ParamID* paramID) SMTG_OVERRIDE;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid,
	                                              void** obj) SMTG_OVERRIDE;
	REFCOUNT_METHODS (FObject)

private:
	EditListener editListener;
	bool offersContextMenus = false;
	MenuHandOver menuHandOver = MenuHandOver::withReference;
	std::vector<HandlerCall> recorded;
	std::vector<ContextMenuRequest> menus;
};

#pragma GCC diagnostic pop

} // namespace Zelvo::Host
