#pragma once

#include "../lib/controls/icontrollistener.h"
#include "../lib/cpoint.h"

namespace VSTGUI {

/** The controller of the views that a description builds: it listens to the controls and may
    create, check or replace views while they are built. */
class IController : public IControlListener
{
public:
	virtual int32_t getTagForName (UTF8StringPtr, int32_t registeredTag) const
	{
		return registeredTag;
	}
	virtual IControlListener* getControlListener (UTF8StringPtr) { return this; }
	virtual CView* createView (const UIAttributes&, const IUIDescription*) { return nullptr; }
	/** Called with each view after it was built; the answer replaces it. */
	virtual CView* verifyView (CView* view, const UIAttributes&, const IUIDescription*)
	{
		return view;
	}
	virtual IController* createSubController (UTF8StringPtr, const IUIDescription*)
	{
		return nullptr;
	}
};

/** A controller that adds entries to the context menu of the views under the mouse. */
class IContextMenuController
{
public:
	virtual ~IContextMenuController () noexcept = default;
	virtual void appendContextMenuItems (COptionMenu& contextMenu, const CPoint& where) = 0;
};

} // namespace VSTGUI
