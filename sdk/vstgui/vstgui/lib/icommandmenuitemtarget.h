#pragma once

#include "vstguibase.h"
#include "vstguifwd.h"

namespace VSTGUI {

/** Receives the choice of a command menu item. The item keeps a reference to its target. */
class ICommandMenuItemTarget : virtual public IReference
{
public:
	/** Called before the item is shown; may change its state (enabled, checked, title). */
	virtual bool validateCommandMenuItem (CCommandMenuItem* item) = 0;
	/** Called when the item was chosen. */
	virtual bool onCommandMenuItemSelected (CCommandMenuItem* item) = 0;
};

/** ICommandMenuItemTarget with answers that do nothing. */
class CommandMenuItemTargetAdapter : public ICommandMenuItemTarget
{
public:
	bool validateCommandMenuItem (CCommandMenuItem*) override { return false; }
	bool onCommandMenuItemSelected (CCommandMenuItem*) override { return false; }
};

} // namespace VSTGUI
