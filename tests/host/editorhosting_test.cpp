// What the host gives a controller and its editor: the component handler, its context menus
// and the editor's frame.

#include "host/componenthandler.h"
#include "host/contextmenu.h"
#include "host/plugframe.h"
#include "host/plugineditor.h"

#include "base/source/fobject.h"
#include "pluginterfaces/base/fstrdefs.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/gui/iplugview.h"
#include "public.sdk/source/vst/vsteditcontroller.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace Zelvo::Host;

namespace {

// Every call is recorded in order as kind, parameter, value and flags, but only performEdit values
// reach the edit listener, so begin, end and restart appear in calls and not in delivered.
TEST (ComponentHandler, RecordsTheCallsAndPassesEditsOn)
{
	IPtr<ComponentHandler> handler = owned (new ComponentHandler);
	std::vector<std::pair<ParamID, ParamValue>> delivered;
	handler->setEditListener (
	    [&] (ParamID id, ParamValue value) { delivered.emplace_back (id, value); });
	handler->beginEdit (0);
	handler->performEdit (0, 0.25);
	handler->performEdit (0, 0.5);
	handler->endEdit (0);
	handler->restartComponent (kParamValuesChanged);
	EXPECT_EQ (handler->calls (),
	           (std::vector<HandlerCall> {
	               {HandlerCall::Kind::beginEdit, 0},
	               {HandlerCall::Kind::performEdit, 0, 0.25},
	               {HandlerCall::Kind::performEdit, 0, 0.5},
	               {HandlerCall::Kind::endEdit, 0},
	               {HandlerCall::Kind::restartComponent, 0, 0.0, kParamValuesChanged}}));
	EXPECT_EQ (delivered, (std::vector<std::pair<ParamID, ParamValue>> {{0, 0.25}, {0, 0.5}}));
	// Clearing empties the record, so a test can check only the calls that follow.
	handler->clearCalls ();
	EXPECT_TRUE (handler->calls ().empty ());
}

// The handler answers a query for IComponentHandler3 only after offerContextMenus (true), while
// the plain interface is always there.
TEST (ComponentHandler, OffersContextMenusOnlyWhenAsked)
{
	IPtr<ComponentHandler> handler = owned (new ComponentHandler);
	EXPECT_FALSE (FUnknownPtr<IComponentHandler3> (static_cast<IComponentHandler*> (handler)));
	EXPECT_TRUE (FUnknownPtr<IComponentHandler> (static_cast<IComponentHandler*> (handler)));
	handler->offerContextMenus (true);
	FUnknownPtr<IComponentHandler3> withMenus (static_cast<IComponentHandler*> (handler));
	ASSERT_TRUE (withMenus);

	const ParamID mode = 0;
	// Each created menu is recorded with its parameter: a pointer to 0 is stored as 0, and a null
	// pointer as no parameter. owned adopts the reference that createContextMenu returns.
	IPtr<IContextMenu> forMode = owned (withMenus->createContextMenu (nullptr, &mode));
	IPtr<IContextMenu> forNothing = owned (withMenus->createContextMenu (nullptr, nullptr));
	ASSERT_EQ (handler->contextMenus ().size (), 2u);
	EXPECT_EQ (handler->contextMenus ()[0].parameter, std::optional<ParamID> (0));
	EXPECT_EQ (handler->contextMenus ()[1].parameter, std::nullopt);
}

// The hand-over mode sets how many references the caller receives from createContextMenu: one with
// a reference, none without. The host takes its own reference only at popup.
TEST (ComponentHandler, HandsMenusOverAsAskedAndHoldsThemFromTheirPopupOn)
{
	const struct
	{
		const char* name;
		MenuHandOver handOver;
		uint32 countHandedOver;
	} cases[] = {
	    {"with a reference", MenuHandOver::withReference, 1},
	    {"without (JUCE 7)", MenuHandOver::withoutReference, 0},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.name);
		IPtr<ComponentHandler> handler = owned (new ComponentHandler);
		handler->offerContextMenus (true, c.handOver);
		FUnknownPtr<IComponentHandler3> withMenus (static_cast<IComponentHandler*> (handler));
		ASSERT_TRUE (withMenus);
		IContextMenu* menu = withMenus->createContextMenu (nullptr, nullptr);
		ASSERT_NE (menu, nullptr);
		// addRef returns the count after adding one, so it is the handed-over count plus one: 2
		// with a reference, 1 without.
		EXPECT_EQ (menu->addRef (), c.countHandedOver + 1);
		ASSERT_EQ (handler->contextMenus ().size (), 1u);
		EXPECT_FALSE (handler->contextMenus ()[0].menu) << "not held before its popup";

		menu->popup (10, 20);
		const auto& shown = handler->contextMenus ()[0].menu;
		ASSERT_EQ (static_cast<IContextMenu*> (shown), menu);
		EXPECT_EQ (shown->popups (), 1);
		// After popup the count is the handed-over references plus this test's addRef plus the
		// host's hold. With a reference that is 3, and release returns 2. Without one it is 2, and
		// release returns 1.
		EXPECT_EQ (menu->release (), c.countHandedOver + 1) << "the host holds the shown menu";
		// Drops the reference handed over by createContextMenu, so only the host's hold is left.
		if (c.countHandedOver > 0)
			menu->release ();
		EXPECT_EQ (shown->getRefCount (), 1);
	}
}

// VST 3 interfaces are released through release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

class RecordingTarget : public FObject, public IContextMenuTarget
{
public:
	// Records each executed tag in order and always reports success.
	tresult PLUGIN_API executeMenuItem (int32 tag) override
	{
		executed.push_back (tag);
		return kResultOk;
	}
	OBJ_METHODS (RecordingTarget, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IContextMenuTarget)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

	std::vector<int32> executed;
};

// A view whose only working method is onSize, which records each width and height it is given.
// Every other call is refused or ignored.
class SizedView : public FObject, public IPlugView
{
public:
	tresult PLUGIN_API isPlatformTypeSupported (FIDString) override { return kResultFalse; }
	tresult PLUGIN_API attached (void*, FIDString) override { return kResultFalse; }
	tresult PLUGIN_API removed () override { return kResultOk; }
	tresult PLUGIN_API onWheel (float) override { return kResultFalse; }
	tresult PLUGIN_API onKeyDown (char16, int16, int16) override { return kResultFalse; }
	tresult PLUGIN_API onKeyUp (char16, int16, int16) override { return kResultFalse; }
	tresult PLUGIN_API getSize (ViewRect*) override { return kResultFalse; }
	tresult PLUGIN_API onSize (ViewRect* newSize) override
	{
		sizes.push_back ({newSize->getWidth (), newSize->getHeight ()});
		return kResultTrue;
	}
	tresult PLUGIN_API onFocus (TBool) override { return kResultFalse; }
	tresult PLUGIN_API setFrame (IPlugFrame*) override { return kResultOk; }
	tresult PLUGIN_API canResize () override { return kResultFalse; }
	tresult PLUGIN_API checkSizeConstraint (ViewRect*) override { return kResultFalse; }
	OBJ_METHODS (SizedView, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IPlugView)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

	std::vector<PlugFrame::Size> sizes;
};

#pragma GCC diagnostic pop

// Copies the ASCII name into the UTF-16 buffer of the item, bounded by the String128 size, and
// fills in the tag and flags.
IContextMenuItem itemNamed (const char* name, int32 tag, int32 flags = 0)
{
	IContextMenuItem item {};
	UString (item.name, str16BufferSize (String128)).fromAscii (name);
	item.tag = tag;
	item.flags = flags;
	return item;
}

// Three items are added, so index 3 is past the end and getItem gives kInvalidArgument. choose
// finds an item by its name and runs its target with that item's tag, so only tag 8 is executed.
// The separator has no target, so choosing it fails. A second removeItem of the same item gives
// kResultFalse.
TEST (ContextMenu, KeepsItsItemsAndChoosesThroughTheirTargets)
{
	IPtr<ContextMenu> menu = owned (new ContextMenu);
	IPtr<RecordingTarget> target = owned (new RecordingTarget);
	menu->addItem (itemNamed ("UI Zoom 50%", 7), target);
	menu->addItem (itemNamed ("UI Zoom 75%", 8, IContextMenuItem::kIsChecked), target);
	menu->addItem (itemNamed ("", 0, IContextMenuItem::kIsSeparator), nullptr);
	ASSERT_EQ (menu->getItemCount (), 3);

	IContextMenuItem item {};
	IContextMenuTarget* itemTarget = nullptr;
	ASSERT_EQ (menu->getItem (1, item, &itemTarget), kResultOk);
	EXPECT_EQ (item.tag, 8);
	EXPECT_EQ (item.flags, IContextMenuItem::kIsChecked);
	EXPECT_EQ (itemTarget, target.get ());
	EXPECT_EQ (menu->getItem (3, item, &itemTarget), kInvalidArgument);
	EXPECT_EQ (menu->entries ()[0].name, "UI Zoom 50%");

	EXPECT_TRUE (menu->choose ("UI Zoom 75%"));
	EXPECT_FALSE (menu->choose ("UI Zoom 200%")) << "no such item";
	EXPECT_FALSE (menu->choose ("")) << "the separator has no target";
	EXPECT_EQ (target->executed, (std::vector<int32> {8}));

	EXPECT_EQ (menu->removeItem (itemNamed ("UI Zoom 50%", 7), target), kResultOk);
	EXPECT_EQ (menu->removeItem (itemNamed ("UI Zoom 50%", 7), target), kResultFalse);
	EXPECT_EQ (menu->getItemCount (), 2);
	EXPECT_EQ (menu->popups (), 0);
	menu->popup (10, 20);
	EXPECT_EQ (menu->popups (), 1);
}

// resizeView records the requested size and passes the same rectangle to the view's onSize. A null
// view or a null rectangle gives kInvalidArgument, and nothing is recorded for it.
TEST (PlugFrame, ResizesTheWindowAndTellsTheView)
{
	IPtr<PlugFrame> frame = owned (new PlugFrame);
	IPtr<SizedView> view = owned (new SizedView);
	ViewRect wanted (0, 0, 825, 375);
	EXPECT_EQ (frame->resizeView (view, &wanted), kResultTrue);
	EXPECT_EQ (frame->resizeRequests (), (std::vector<PlugFrame::Size> {{825, 375}}));
	EXPECT_EQ (view->sizes, (std::vector<PlugFrame::Size> {{825, 375}}));
	EXPECT_EQ (frame->resizeView (nullptr, &wanted), kInvalidArgument);
	EXPECT_EQ (frame->resizeView (view, nullptr), kInvalidArgument);
	EXPECT_EQ (frame->resizeRequests ().size (), 1u);
}

// A plain EditController makes no "editor" view, so open returns null and explains why in the
// error string.
TEST (PluginEditor, NoEditorFromAControllerThatMakesNone)
{
	IPtr<EditController> controller = owned (new EditController);
	std::string error;
	EXPECT_EQ (PluginEditor::open (*controller, error), nullptr);
	EXPECT_EQ (error, "The controller made no \"editor\" view");
}

} // namespace
