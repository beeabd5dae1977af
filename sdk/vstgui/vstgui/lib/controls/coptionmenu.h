#pragma once

#include "../cstring.h"
#include "../icommandmenuitemtarget.h"
#include "ccontrol.h"
#include <functional>
#include <vector>

namespace VSTGUI {

/** One entry of a menu: a title, a tag, flags (disabled, checked, separator, title) and
    optionally a submenu. */
class CMenuItem : public CBaseObject
{
public:
	enum Flags
	{
		kNoFlags = 0,
		kDisabled = 1 << 0,
		kTitle = 1 << 1,
		kChecked = 1 << 2,
		kSeparator = 1 << 3
	};

	CMenuItem (const UTF8String& title, const UTF8String& keycode = "", int32_t keyModifiers = 0,
	           CBitmap* icon = nullptr, int32_t flags = kNoFlags);
	CMenuItem (const UTF8String& title, COptionMenu* submenu, CBitmap* icon = nullptr);
	CMenuItem (const UTF8String& title, int32_t tag);
	CMenuItem (const CMenuItem& item);
	~CMenuItem () noexcept override;

	virtual void setTitle (const UTF8String& title);
	virtual void setSubmenu (COptionMenu* submenu);
	virtual void setKey (const UTF8String& keyCode, int32_t keyModifiers = 0);
	virtual void setEnabled (bool state = true);
	virtual void setChecked (bool state = true);
	virtual void setIsTitle (bool state = true);
	virtual void setIsSeparator (bool state = true);
	virtual void setIcon (CBitmap* icon);
	virtual void setTag (int32_t tag);

	bool isEnabled () const;
	bool isChecked () const;
	bool isTitle () const;
	bool isSeparator () const;
	const UTF8String& getTitle () const;
	COptionMenu* getSubmenu () const;
	const UTF8String& getKeycode () const;
	int32_t getKeyModifiers () const;
	CBitmap* getIcon () const;
	int32_t getTag () const;

private:
	struct Impl;
	std::unique_ptr<Impl> itemImpl;
};

/** A menu item that hands its choice to a command target, named by category and name. */
class CCommandMenuItem : public CMenuItem
{
public:
	struct Desc
	{
		UTF8String title;
		UTF8String keycode;
		UTF8String commandCategory;
		UTF8String commandName;
		ICommandMenuItemTarget* target {nullptr};
		CBitmap* icon {nullptr};
		int32_t keyModifiers {0};
		int32_t flags {CMenuItem::kNoFlags};
		int32_t tag {-1};

		Desc () = default;
		Desc (const UTF8String& inTitle, const UTF8String& inKeycode = nullptr,
		      int32_t inKeyModifiers = 0, CBitmap* inIcon = nullptr,
		      int32_t inFlags = CMenuItem::kNoFlags, ICommandMenuItemTarget* inTarget = nullptr,
		      const UTF8String& inCommandCategory = nullptr,
		      const UTF8String& inCommandName = nullptr)
		: title (inTitle)
		, keycode (inKeycode)
		, commandCategory (inCommandCategory)
		, commandName (inCommandName)
		, target (inTarget)
		, icon (inIcon)
		, keyModifiers (inKeyModifiers)
		, flags (inFlags)
		{}
		Desc (const UTF8String& inTitle, int32_t inTag, ICommandMenuItemTarget* inTarget = nullptr,
		      const UTF8String& inCommandCategory = nullptr,
		      const UTF8String& inCommandName = nullptr)
		: title (inTitle)
		, commandCategory (inCommandCategory)
		, commandName (inCommandName)
		, target (inTarget)
		, tag (inTag)
		{}
		Desc (const UTF8String& inTitle, ICommandMenuItemTarget* inTarget,
		      const UTF8String& inCommandCategory = nullptr,
		      const UTF8String& inCommandName = nullptr)
		: title (inTitle)
		, commandCategory (inCommandCategory)
		, commandName (inCommandName)
		, target (inTarget)
		{}
	};

	explicit CCommandMenuItem (const Desc& args);
	CCommandMenuItem (const CCommandMenuItem& item);
	~CCommandMenuItem () noexcept override;

	void setCommandCategory (const UTF8String& category);
	const UTF8String& getCommandCategory () const;
	bool isCommandCategory (const UTF8String& category) const;
	void setCommandName (const UTF8String& name);
	const UTF8String& getCommandName () const;
	bool isCommandName (const UTF8String& name) const;
	/** The item remembers its target while it holds it. */
	void setItemTarget (ICommandMenuItemTarget* target);
	ICommandMenuItemTarget* getItemTarget () const;

	/** Lets the target adjust the item before it is shown. */
	virtual void validate ();
	/** Hands the choice to the target. */
	virtual void execute ();

private:
	struct Impl;
	std::unique_ptr<Impl> commandImpl;
};

using CMenuItemList = std::vector<SharedPointer<CMenuItem>>;

/** A menu of items, and a control whose value is the index of the item chosen last. The menu
    owns its items. popup shows it through the frame's platform (a window, or the offscreen
    frame, which keeps it open until a test or tool chooses an entry). */
class COptionMenu : public CControl
{
public:
	enum Style : int32_t
	{
		kPopupStyle = 1 << 0,
		kCheckStyle = 1 << 1,
		kMultipleCheckStyle = 1 << 2
	};
	/** Called once an entry was chosen, with the menu. */
	using Callback = std::function<void (COptionMenu* menu)>;

	COptionMenu ();
	COptionMenu (const CRect& size, IControlListener* listener, int32_t tag,
	             CBitmap* background = nullptr, CBitmap* bgWhenClick = nullptr,
	             const int32_t style = 0);
	COptionMenu (const COptionMenu& menu);
	~COptionMenu () noexcept override;

	/** Takes over the caller's reference to the item; index -1 appends. Null on failure. */
	virtual CMenuItem* addEntry (CMenuItem* item, int32_t index = -1);
	/** Adds an item that opens the submenu (the item remembers the submenu). */
	virtual CMenuItem* addEntry (COptionMenu* submenu, const UTF8String& title);
	virtual CMenuItem* addEntry (const UTF8String& title, int32_t index = -1,
	                             int32_t itemFlags = CMenuItem::kNoFlags);
	virtual CMenuItem* addSeparator (int32_t index = -1);
	virtual bool removeEntry (int32_t index);
	virtual bool removeAllEntry ();
	int32_t getNbEntries () const;
	CMenuItem* getEntry (int32_t index) const;
	CMenuItemList* getItems () const;
	/** Whether the item may be chosen (enabled, no separator or title). */
	bool isCheckEntry (int32_t index) const;

	int32_t getCurrentIndex (bool countSeparator = false) const;
	CMenuItem* getCurrent () const;
	virtual bool setCurrent (int32_t index, bool countSeparator = true);
	int32_t getStyle () const;
	void setStyle (int32_t newStyle);

	/** Shows the menu at a point of the frame; false when it cannot be shown. The callback runs
	    after an entry was chosen. */
	bool popup (CFrame* frame, const CPoint& frameLocation, const Callback& callback = {});

	/** The entry chosen last (index within its menu, and that menu), or -1 and null. */
	int32_t getLastResult () const;
	COptionMenu* getLastItemMenu (int32_t& idxInMenu) const;

	/** Chooses an entry as the person using the menu does: the item's target or the menu's
	    listener hears of it, then the popup's callback runs. path: the index in this menu, then
	    in each submenu on the way. False when the path names no entry that may be chosen. */
	bool chooseEntry (const std::vector<int32_t>& path);
	/** Closes a shown menu without a choice. */
	void dismiss ();
	/** Whether the menu is shown and waits for a choice. */
	bool isOpen () const;

	CView* newCopy () const override { return new COptionMenu (*this); }

private:
	struct Impl;
	std::unique_ptr<Impl> menuImpl;
};

} // namespace VSTGUI
