#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/vst/ivstcontextmenu.h"

#include <functional>
#include <string>
#include <vector>

namespace Zelvo::Host {

// VST 3 interfaces have no virtual destructor by design: objects are destroyed through release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** How a host hands a new context menu over to the plug-in. */
enum class MenuHandOver
{
	/** With one reference, which the plug-in releases when it is done (IComponentHandler3 asks
	    this). */
	withReference,
	/** With none, as hosts built on JUCE 7 do: the count starts at 0, and the menu is deleted
	    when it returns to 0. */
	withoutReference
};

/** The host's context menu, as a plug-in's editor fills it: keeps the items in order, records
    where it was shown, and chooses an item as the person at the host's menu does. */
class ContextMenu : public Steinberg::FObject, public Steinberg::Vst::IContextMenu
{
public:
	/** Told of each popup. */
	using PopupListener = std::function<void (ContextMenu&)>;

	explicit ContextMenu (MenuHandOver handOver = MenuHandOver::withReference,
	                      PopupListener popupListener = {});

	struct Entry
	{
		/** The item's name, UTF-8. */
		std::string name;
		Steinberg::Vst::IContextMenuItem item;
		Steinberg::IPtr<Steinberg::Vst::IContextMenuTarget> target;
	};

	const std::vector<Entry>& entries () const { return items; }
	/** How many times popup was called. */
	int popups () const { return popupCount; }
	/** Executes the first item of that name through its target; false when there is none or
	    it has no target. */
	bool choose (const std::string& name);

	Steinberg::int32 PLUGIN_API getItemCount () SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API getItem (Steinberg::int32 index, Item& item,
	                                       Steinberg::Vst::IContextMenuTarget** target)
	    SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API
	addItem (const Item& item, Steinberg::Vst::IContextMenuTarget* target) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API
	removeItem (const Item& item, Steinberg::Vst::IContextMenuTarget* target) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API popup (Steinberg::UCoord x, Steinberg::UCoord y) SMTG_OVERRIDE;

	OBJ_METHODS (ContextMenu, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IContextMenu)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	PopupListener onPopup;
	std::vector<Entry> items;
	int popupCount = 0;
};

#pragma GCC diagnostic pop

} // namespace Zelvo::Host
