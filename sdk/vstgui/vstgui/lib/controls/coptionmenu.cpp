/*
 * Builds menus of items (plain, command, separator or submenu), each menu keeping its items as
 * shared pointers in a list. The menu is also a control whose value is the index of its current
 * entry, with max kept at the last index. popup validates every command item down the submenu
 * tree, marks the menu open and hands it to the frame's platform. chooseEntry then works only on
 * an open menu: it follows a path of indices to an item, records it as the last result, updates
 * this menu's value and listener, runs the command target and finally the callback. dismiss closes
 * the menu without a choice.
 */
#include "coptionmenu.h"
#include "../cframe.h"
#include "../platform/iplatformframe.h"
#include <algorithm>

namespace VSTGUI {

//------------------------------------------------------------------------
struct CMenuItem::Impl
{
	UTF8String title;
	UTF8String keycode;
	int32_t keyModifiers {0};
	int32_t flags {kNoFlags};
	// -1 until the tag constructor or setTag sets it.
	int32_t tag {-1};
	SharedPointer<COptionMenu> submenu;
	SharedPointer<CBitmap> icon;
};

CMenuItem::CMenuItem (const UTF8String& title, const UTF8String& keycode, int32_t keyModifiers,
                      CBitmap* icon, int32_t flags)
: itemImpl (std::make_unique<Impl> ())
{
	itemImpl->title = title;
	itemImpl->keycode = keycode;
	itemImpl->keyModifiers = keyModifiers;
	itemImpl->icon = icon;
	itemImpl->flags = flags;
}

CMenuItem::CMenuItem (const UTF8String& title, COptionMenu* submenu, CBitmap* icon)
: CMenuItem (title, "", 0, icon)
{
	itemImpl->submenu = submenu;
}

CMenuItem::CMenuItem (const UTF8String& title, int32_t tag) : CMenuItem (title)
{
	itemImpl->tag = tag;
}

CMenuItem::CMenuItem (const CMenuItem& item)
: CBaseObject (item)
, itemImpl (std::make_unique<Impl> (*item.itemImpl))
{}

CMenuItem::~CMenuItem () noexcept = default;

void CMenuItem::setTitle (const UTF8String& title)
{
	itemImpl->title = title;
}

void CMenuItem::setSubmenu (COptionMenu* submenu)
{
	itemImpl->submenu = submenu;
}

void CMenuItem::setKey (const UTF8String& keyCode, int32_t keyModifiers)
{
	itemImpl->keycode = keyCode;
	itemImpl->keyModifiers = keyModifiers;
}

namespace {
void setFlag (int32_t& flags, int32_t flag, bool state)
{
	// Sets or clears only the given bit; clearing kDisabled from kDisabled | kChecked (5) leaves
	// kChecked (4).
	flags = state ? (flags | flag) : (flags & ~flag);
}
} // namespace

void CMenuItem::setEnabled (bool state)
{
	// Enabled is stored inverted as kDisabled, so the default flags of 0 mean enabled.
	setFlag (itemImpl->flags, kDisabled, !state);
}

void CMenuItem::setChecked (bool state)
{
	setFlag (itemImpl->flags, kChecked, state);
}

void CMenuItem::setIsTitle (bool state)
{
	setFlag (itemImpl->flags, kTitle, state);
}

void CMenuItem::setIsSeparator (bool state)
{
	setFlag (itemImpl->flags, kSeparator, state);
}

void CMenuItem::setIcon (CBitmap* icon)
{
	itemImpl->icon = icon;
}

void CMenuItem::setTag (int32_t tag)
{
	itemImpl->tag = tag;
}

bool CMenuItem::isEnabled () const
{
	return !(itemImpl->flags & kDisabled);
}

bool CMenuItem::isChecked () const
{
	return itemImpl->flags & kChecked;
}

bool CMenuItem::isTitle () const
{
	return itemImpl->flags & kTitle;
}

bool CMenuItem::isSeparator () const
{
	return itemImpl->flags & kSeparator;
}

const UTF8String& CMenuItem::getTitle () const
{
	return itemImpl->title;
}

COptionMenu* CMenuItem::getSubmenu () const
{
	return itemImpl->submenu;
}

const UTF8String& CMenuItem::getKeycode () const
{
	return itemImpl->keycode;
}

int32_t CMenuItem::getKeyModifiers () const
{
	return itemImpl->keyModifiers;
}

CBitmap* CMenuItem::getIcon () const
{
	return itemImpl->icon;
}

int32_t CMenuItem::getTag () const
{
	return itemImpl->tag;
}

//------------------------------------------------------------------------
struct CCommandMenuItem::Impl
{
	UTF8String commandCategory;
	UTF8String commandName;
	SharedPointer<ICommandMenuItemTarget> target;
};

CCommandMenuItem::CCommandMenuItem (const Desc& args)
: CMenuItem (args.title, args.keycode, args.keyModifiers, args.icon, args.flags)
, commandImpl (std::make_unique<Impl> ())
{
	// The base constructor takes no tag, so it is set afterwards; Desc defaults it to -1, like a
	// plain item.
	setTag (args.tag);
	commandImpl->commandCategory = args.commandCategory;
	commandImpl->commandName = args.commandName;
	commandImpl->target = args.target;
}

CCommandMenuItem::CCommandMenuItem (const CCommandMenuItem& item)
: CMenuItem (item)
, commandImpl (std::make_unique<Impl> (*item.commandImpl))
{}

CCommandMenuItem::~CCommandMenuItem () noexcept = default;

void CCommandMenuItem::setCommandCategory (const UTF8String& category)
{
	commandImpl->commandCategory = category;
}

const UTF8String& CCommandMenuItem::getCommandCategory () const
{
	return commandImpl->commandCategory;
}

bool CCommandMenuItem::isCommandCategory (const UTF8String& category) const
{
	return commandImpl->commandCategory == category;
}

void CCommandMenuItem::setCommandName (const UTF8String& name)
{
	commandImpl->commandName = name;
}

const UTF8String& CCommandMenuItem::getCommandName () const
{
	return commandImpl->commandName;
}

bool CCommandMenuItem::isCommandName (const UTF8String& name) const
{
	return commandImpl->commandName == name;
}

void CCommandMenuItem::setItemTarget (ICommandMenuItemTarget* target)
{
	commandImpl->target = target;
}

ICommandMenuItemTarget* CCommandMenuItem::getItemTarget () const
{
	return commandImpl->target;
}

void CCommandMenuItem::validate ()
{
	// With no target, validate and execute do nothing.
	if (auto target = commandImpl->target)
		target->validateCommandMenuItem (this);
}

void CCommandMenuItem::execute ()
{
	if (auto target = commandImpl->target)
		target->onCommandMenuItemSelected (this);
}

//------------------------------------------------------------------------
struct COptionMenu::Impl
{
	CMenuItemList items;
	int32_t style {0};
	// -1 means no entry was chosen since the last popup.
	int32_t lastResult {-1};
	/** The submenu of the entry chosen last; null when it was an entry of this menu (a
	    reference to the menu itself would keep it, and its items' targets, alive for ever). */
	SharedPointer<COptionMenu> lastSubmenu;
	// Set by popup and cleared by chooseEntry or dismiss; while it is set, a second popup is
	// refused.
	bool open {false};
	Callback callback;
};

COptionMenu::COptionMenu () : COptionMenu (CRect (0, 0, 0, 0), nullptr, -1)
{}

COptionMenu::COptionMenu (const CRect& size, IControlListener* listener, int32_t tag,
                          CBitmap* background, CBitmap*, const int32_t style)
: CControl (size, listener, tag, background)
, menuImpl (std::make_unique<Impl> ())
{
	menuImpl->style = style;
	// With no entries, the range is 0..0, so the value is held at 0.
	setMax (0.f);
}

// The copy lists the same item objects as the original.
COptionMenu::COptionMenu (const COptionMenu& menu)
: CControl (menu)
, menuImpl (std::make_unique<Impl> ())
{
	menuImpl->style = menu.menuImpl->style;
	// Only the style and the items are carried over; the last result, open state and callback
	// start fresh.
	for (const auto& item : menu.menuImpl->items)
		menuImpl->items.push_back (item);
}

COptionMenu::~COptionMenu () noexcept = default;

CMenuItem* COptionMenu::addEntry (CMenuItem* item, int32_t index)
{
	if (!item)
		return nullptr;
	auto& items = menuImpl->items;
	// A negative index or one past the count appends; with 3 entries, index 5 appends and index 1
	// inserts before the old second entry.
	const auto position =
	    (index < 0 || index > getNbEntries ()) ? items.end () : items.begin () + index;
	items.insert (position, owned (item));
	// Max follows the last index (3 entries give max 2), and setMax re-clamps the value into it.
	setMax (static_cast<float> (std::max (getNbEntries () - 1, 0)));
	return item;
}

CMenuItem* COptionMenu::addEntry (COptionMenu* submenu, const UTF8String& title)
{
	if (!submenu)
		return nullptr;
	return addEntry (new CMenuItem (title, submenu));
}

CMenuItem* COptionMenu::addEntry (const UTF8String& title, int32_t index, int32_t itemFlags)
{
	// A title of a single dash is a separator, as in the description files.
	if (title == "-")
		return addSeparator (index);
	// Any other title becomes a plain item with the given flags.
	return addEntry (new CMenuItem (title, "", 0, nullptr, itemFlags), index);
}

CMenuItem* COptionMenu::addSeparator (int32_t index)
{
	// A separator is a full item with an empty title, so it takes an index like any other entry.
	return addEntry (new CMenuItem ("", "", 0, nullptr, CMenuItem::kSeparator), index);
}

bool COptionMenu::removeEntry (int32_t index)
{
	auto& items = menuImpl->items;
	if (index < 0 || index >= getNbEntries ())
		return false;
	items.erase (items.begin () + index);
	// Once the last entry is removed, std::max keeps max at 0 rather than -1.
	setMax (static_cast<float> (std::max (getNbEntries () - 1, 0)));
	return true;
}

bool COptionMenu::removeAllEntry ()
{
	menuImpl->items.clear ();
	setMax (0.f);
	return true;
}

int32_t COptionMenu::getNbEntries () const
{
	return static_cast<int32_t> (menuImpl->items.size ());
}

CMenuItem* COptionMenu::getEntry (int32_t index) const
{
	if (index < 0 || index >= getNbEntries ())
		return nullptr;
	// The bounds check above keeps the index non-negative for the cast.
	return menuImpl->items[static_cast<size_t> (index)];
}

CMenuItemList* COptionMenu::getItems () const
{
	return &menuImpl->items;
}

bool COptionMenu::isCheckEntry (int32_t index) const
{
	auto* item = getEntry (index);
	// chooseEntry relies on this to refuse disabled entries, separators and titles.
	return item && item->isEnabled () && !item->isSeparator () && !item->isTitle ();
}

int32_t COptionMenu::getCurrentIndex (bool countSeparator) const
{
	// The value is truncated to an index. Without separators counted, entries [A, sep, B, C] and
	// value 3 give 2, since only A and B lie before it.
	const auto current = static_cast<int32_t> (getValue ());
	if (countSeparator)
		return current;
	int32_t index = 0;
	for (int32_t i = 0; i < current && i < getNbEntries (); ++i)
	{
		if (!getEntry (i)->isSeparator ())
			++index;
	}
	return index;
}

CMenuItem* COptionMenu::getCurrent () const
{
	return getEntry (static_cast<int32_t> (getValue ()));
}

bool COptionMenu::setCurrent (int32_t index, bool countSeparator)
{
	int32_t position = index;
	if (!countSeparator)
	{
		// Maps a count that skips separators to a position. Index 2 in [A, sep, B, C] matches at
		// C, position 3; an index beyond the last non-separator leaves -1 and fails.
		int32_t counted = -1;
		position = -1;
		for (int32_t i = 0; i < getNbEntries (); ++i)
		{
			if (!getEntry (i)->isSeparator () && ++counted == index)
			{
				position = i;
				break;
			}
		}
	}
	if (position < 0 || position >= getNbEntries ())
		return false;
	setValue (static_cast<float> (position));
	invalid ();
	return true;
}

int32_t COptionMenu::getStyle () const
{
	return menuImpl->style;
}

void COptionMenu::setStyle (int32_t newStyle)
{
	menuImpl->style = newStyle;
}

namespace {
// Lets every command item's target adjust the item before the menu is shown.
void validateItems (const COptionMenu& menu)
{
	// Recurses into every submenu, so the whole tree is validated.
	for (const auto& item : *menu.getItems ())
	{
		if (auto* command = dynamic_cast<CCommandMenuItem*> (item.get ()))
			command->validate ();
		if (auto* submenu = item->getSubmenu ())
			validateItems (*submenu);
	}
}
} // namespace

bool COptionMenu::popup (CFrame* frame, const CPoint& frameLocation, const Callback& callback)
{
	// An open menu refuses a second popup until it is chosen from or dismissed.
	if (!frame || menuImpl->open)
		return false;
	auto* platform = frame->getPlatformFrame ();
	if (!platform)
		return false;
	// Validation runs before showing, so targets can adjust items first.
	validateItems (*this);
	menuImpl->open = true;
	menuImpl->callback = callback;
	// The previous choice is cleared, so getLastResult reports -1 until a new one is made.
	menuImpl->lastResult = -1;
	menuImpl->lastSubmenu = nullptr;
	if (!platform->showMenu (this, frameLocation))
	{
		// Clears the open state and callback, so a failed show leaves the menu ready to pop up
		// again.
		dismiss ();
		return false;
	}
	return true;
}

int32_t COptionMenu::getLastResult () const
{
	return menuImpl->lastResult;
}

COptionMenu* COptionMenu::getLastItemMenu (int32_t& idxInMenu) const
{
	if (menuImpl->lastResult < 0)
	{
		idxInMenu = -1;
		return nullptr;
	}
	idxInMenu = menuImpl->lastResult;
	// A null submenu means the entry was in this menu itself.
	return menuImpl->lastSubmenu ? menuImpl->lastSubmenu.get () : const_cast<COptionMenu*> (this);
}

bool COptionMenu::chooseEntry (const std::vector<int32_t>& path)
{
	if (!menuImpl->open || path.empty ())
		return false;
	COptionMenu* menu = this;
	// Every index but the last must name an enabled item that opens a submenu. Path {2, 0} opens
	// entry 2's submenu and then chooses its entry 0.
	for (size_t i = 0; i + 1 < path.size (); ++i)
	{
		auto* item = menu->getEntry (path[i]);
		if (!item || !item->isEnabled () || !item->getSubmenu ())
			return false;
		menu = item->getSubmenu ();
	}
	const int32_t index = path.back ();
	// The final entry must be choosable and must not open a submenu itself.
	if (!menu->isCheckEntry (index) || menu->getEntry (index)->getSubmenu ())
		return false;

	// These references keep the menu and item alive if the listener, target or callback removes
	// them.
	SharedPointer<COptionMenu> self (this);
	SharedPointer<CMenuItem> item (menu->getEntry (index));
	// The callback is taken out and the state is updated before anything runs, so the callback
	// runs once, and a popup from inside it starts from a closed menu.
	const Callback callback = std::move (menuImpl->callback);
	menuImpl->callback = nullptr;
	menuImpl->open = false;
	menuImpl->lastResult = index;
	menuImpl->lastSubmenu = menu == this ? nullptr : menu;

	// Only entries of this menu change its value and notify its listener, inside one edit gesture;
	// choices in submenus leave the value alone.
	if (menu == this)
	{
		beginEdit ();
		setCurrent (index);
		valueChanged ();
		endEdit ();
	}
	if (auto* command = dynamic_cast<CCommandMenuItem*> (item.get ()))
		command->execute ();
	// The callback receives this top menu; getLastItemMenu gives the submenu and index actually
	// chosen.
	if (callback)
		callback (this);
	return true;
}

void COptionMenu::dismiss ()
{
	// lastResult is left as it is, which after a popup is -1.
	menuImpl->open = false;
	menuImpl->callback = nullptr;
}

bool COptionMenu::isOpen () const
{
	return menuImpl->open;
}

} // namespace VSTGUI
