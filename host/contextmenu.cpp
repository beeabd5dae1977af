/*
 * Keeps the items that a plug-in adds, in order, each with its name converted to UTF-8 so that
 * choose can find it by name; choose calls executeMenuItem on the item's target with the item's
 * tag. popup only counts its calls and tells the listener.
 */
#include "host/contextmenu.h"

#include "base/source/fstring.h"

#include <algorithm>
#include <utility>

namespace Zelvo::Host {

using namespace Steinberg;
using namespace Steinberg::Vst;

ContextMenu::ContextMenu (MenuHandOver handOver, PopupListener popupListener)
: onPopup (std::move (popupListener))
{
	// An FObject starts with one reference; at 0, the plug-in's first addRef makes it 1 and its
	// matching release deletes the menu.
	if (handOver == MenuHandOver::withoutReference)
		refCount = 0;
}

bool ContextMenu::choose (const std::string& name)
{
	const auto found = std::find_if (items.begin (), items.end (),
	                                 [&name] (const Entry& entry) { return entry.name == name; });
	if (found == items.end () || !found->target)
		return false;
	return found->target->executeMenuItem (found->item.tag) == kResultOk;
}

int32 PLUGIN_API ContextMenu::getItemCount ()
{
	return static_cast<int32> (items.size ());
}

tresult PLUGIN_API ContextMenu::getItem (int32 index, Item& item, IContextMenuTarget** target)
{
	if (index < 0 || static_cast<std::size_t> (index) >= items.size ())
		return kInvalidArgument;
	const Entry& entry = items[static_cast<std::size_t> (index)];
	item = entry.item;
	if (target)
		*target = entry.target;
	return kResultOk;
}

tresult PLUGIN_API ContextMenu::addItem (const Item& item, IContextMenuTarget* target)
{
	String name (item.name);
	name.toMultiByte (kCP_Utf8);
	items.push_back ({name.text8 (), item, target});
	return kResultOk;
}

tresult PLUGIN_API ContextMenu::removeItem (const Item& item, IContextMenuTarget* target)
{
	// Only the first item whose tag and target both match is removed.
	const auto found = std::find_if (items.begin (), items.end (), [&] (const Entry& entry) {
		return entry.item.tag == item.tag && entry.target == target;
	});
	if (found == items.end ())
		return kResultFalse;
	items.erase (found);
	return kResultOk;
}

tresult PLUGIN_API ContextMenu::popup (UCoord /*x*/, UCoord /*y*/)
{
	++popupCount;
	if (onPopup)
		onPopup (*this);
	return kResultOk;
}

} // namespace Zelvo::Host
