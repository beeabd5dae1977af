// The editor that the controller creates: its size and zoom, the right-click zoom entries, the
// host's context menu, and the description file that the bundle carries.

#include "controllertest.h"

#include "controller/quorleditor.h"
#include "host/componenthandler.h"
#include "host/plugframe.h"
#include "processor/quorlmontids.h"
#include "views/buttonledindicator.h"
#include "views/buttonselectionframe.h"
#include "views/ledmeterview.h"

#include "public.sdk/source/common/memorystream.h"
#include "vstgui/lib/controls/csegmentbutton.h"
#include "vstgui/lib/controls/ctextlabel.h"
#include "vstgui/lib/platform/offscreen/offscreenframe.h"
#include "vstgui/lib/vstguiinit.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace VSTGUI;
using Zelvo::QuorlEditor;
using Zelvo::Host::HandlerCall;
using Zelvo::Host::PlugFrame;
using Zelvo::Testing::meterMessage;

namespace {

// The editor's window at 100 %, as the template "view" gives it.
constexpr int32 kWidth = 660;
// At the default zoom of 0.75, 660 × 300 becomes 495 × 225. At 1.25 it is 825 × 375, and at 0.5 it
// is 330 × 150.
constexpr int32 kHeight = 300;

// In the same order as kZoomList, so an entry's index is also its tag and its factor's index.
const std::vector<std::string> kZoomTitles {"UI Zoom 50%", "UI Zoom 75%", "UI Zoom 100%",
                                            "UI Zoom 125%"};

/** An editor made as createView makes one, whose delegate and zoom list a test can see. */
class InspectableEditor : public QuorlEditor
{
public:
	using QuorlEditor::allowedZoomFactors;
	using QuorlEditor::delegate;

	// Sets the zoom list first and then the default zoom, the two steps that createView's editor
	// is given.
	explicit InspectableEditor (EditController* editController)
	: QuorlEditor (editController, Zelvo::kEditorTemplateName, Zelvo::kEditorDescriptionFile)
	{
		setAllowedZoomFactors ({Zelvo::kZoomFactors.begin (), Zelvo::kZoomFactors.end ()});
		setZoomFactor (Zelvo::kDefaultZoom);
	}
};

// The allowed factors that must be in place again after every click.
const std::vector<double> kZoomList {0.5, 0.75, 1.0, 1.25};

// Walks the tree depth first. A matching container is added before its children, and containers
// are always searched, whether they match or not.
template <typename View>
void collectViews (const CViewContainer& container, std::vector<View*>& views)
{
	container.forEachChild ([&views] (CView* child) {
		if (auto* view = dynamic_cast<View*> (child))
			views.push_back (view);
		if (auto* inner = dynamic_cast<CViewContainer*> (child))
			collectViews (*inner, views);
	});
}

/** The views of a class in the editor's window, in the order of the view tree. */
template <typename View>
std::vector<View*> viewsOf (const VST3Editor& editor)
{
	std::vector<View*> views;
	// Starts at the frame. Only its descendants are checked; the frame itself is not.
	collectViews (*editor.getFrame (), views);
	return views;
}

/** The values that the window's four LED meters show, in the order of the view tree. */
std::vector<float> shownMeters (const VST3Editor& editor)
{
	// Each LEDMeterView's normalized value, in the same order as viewsOf.
	std::vector<float> shown;
	for (auto* meter : viewsOf<Zelvo::LEDMeterView> (editor))
		shown.push_back (meter->getValueNormalized ());
	return shown;
}

/** A point of a view (in its parent's coordinates) in window pixels. */
CPoint inWindow (const CView& view, CPoint point)
{
	// The point is a copy, so localToFrame converts only the copy. The result is in window pixels,
	// with the zoom applied.
	return view.localToFrame (point);
}

class EditorTest : public Zelvo::Testing::ControllerTest
{
protected:
	void SetUp () override
	{
		// Set before the base SetUp and reset to empty in TearDown, so the editors find the
		// description file and later tests do not inherit the folder.
		VSTGUI::setResourceFolder (QUORLMONT_RESOURCES_DIR);
		ControllerTest::SetUp ();
		// The handler records the edits that the controller reports.
		controller->setComponentHandler (handler);
		connectionPoint = FUnknownPtr<IConnectionPoint> (controller);
	}
	void TearDown () override
	{
		// Closes every view created during the test before the base TearDown terminates the
		// controller.
		for (auto& view : views)
			close (*view);
		views.clear ();
		ControllerTest::TearDown ();
		VSTGUI::setResourceFolder ({});
	}

	/** createView with the name, kept until the end of the test. */
	IPlugView* createView (FIDString name)
	{
		IPlugView* view = controller->createView (name);
		// owned() adopts the reference that createView returns, so views keeps each view alive
		// until TearDown.
		if (view)
			views.push_back (Steinberg::owned (view));
		return view;
	}
	/** A new editor from createView, attached offscreen with the host's frame. */
	QuorlEditor& openEditor ()
	{
		auto* editor = dynamic_cast<QuorlEditor*> (createView ("editor"));
		EXPECT_NE (editor, nullptr);
		open (*editor);
		return *editor;
	}
	void open (IPlugView& view)
	{
		// The frame is set before attached, so that size changes go to plugFrame, which records
		// them. attached gets no parent, on the offscreen platform.
		view.setFrame (plugFrame);
		EXPECT_EQ (view.attached (nullptr, kPlatformTypeOffscreen), kResultOk);
	}
	static void close (IPlugView& view)
	{
		// removed first, then the frame is cleared, the reverse of open.
		view.removed ();
		view.setFrame (nullptr);
	}
	/** The controller as the processor's peer: the host hands it the messages. Taken on this
	    thread, so that the thread that delivers a message counts no reference. */
	IConnectionPoint* peer () const { return connectionPoint; }
	/** Hands the message to the controller on another thread, as a host's audio thread does. */
	void deliverOnAnotherThread (IPtr<IMessage> message)
	{
		tresult result = kResultFalse;
		// result is captured by reference and read only after join, so it is never shared between
		// running threads.
		std::thread audio ([&] { result = connectionPoint->notify (message); });
		audio.join ();
		EXPECT_EQ (result, kResultOk);
	}
	EditController& editController ()
	{
		// Casts through the concrete controller class, because the IEditController pointer is not
		// the EditController sub-object itself.
		return *static_cast<EditController*> (
		    static_cast<Zelvo::QuorlmontProcessorController*> (controller.get ()));
	}

	static OffscreenPlatformFrame& window (const VST3Editor& editor)
	{
		return *OffscreenPlatformFrame::of (editor.getFrame ());
	}
	static void rightClick (const VST3Editor& editor, const CPoint& where)
	{
		// Down then up at the same point. The menu is already open after the down.
		window (editor).mouseDown (where, MouseButton::Right);
		window (editor).mouseUp (where, MouseButton::Right);
	}
	static std::vector<std::string> titles (const COptionMenu& menu)
	{
		std::vector<std::string> result;
		for (int32_t i = 0; i < menu.getNbEntries (); ++i)
			result.push_back (menu.getEntry (i)->getTitle ().getString ());
		return result;
	}
	static std::vector<bool> checks (const COptionMenu& menu)
	{
		std::vector<bool> result;
		for (int32_t i = 0; i < menu.getNbEntries (); ++i)
			result.push_back (menu.getEntry (i)->isChecked ());
		return result;
	}
	/** The menu that a right click in an empty corner of the window opens. */
	static COptionMenu* menuOfARightClick (const VST3Editor& editor)
	{
		// Nothing with a parameter lies at this corner. The host's menu for this point therefore
		// carries no parameter, as the context menu test checks.
		rightClick (editor, CPoint (4, 4));
		return window (editor).getOpenMenu ();
	}

	// Records edits and the host's context menus. Tests can switch it to offer host menus.
	IPtr<Zelvo::Host::ComponentHandler> handler =
	    Steinberg::owned (new Zelvo::Host::ComponentHandler);
	// Records each resize request the editor sends to the host.
	IPtr<PlugFrame> plugFrame = Steinberg::owned (new PlugFrame);
	std::vector<IPtr<IPlugView>> views;
	FUnknownPtr<IConnectionPoint> connectionPoint;
};

// Only the exact lowercase "editor" makes a view. A null name, an empty name, other letter cases
// and near names all get null.
TEST_F (EditorTest, CreateViewMakesAnEditorOnlyForTheNameEditor)
{
	for (const char* name :
	     {static_cast<const char*> (nullptr), "", "Editor", "editor2", "edito", "EDITOR"})
		EXPECT_EQ (createView (name), nullptr) << (name ? name : "null");
	// Made without the helper, so the test can drop the one reference itself and see release
	// return 0.
	IPlugView* view = controller->createView ("editor");
	ASSERT_NE (view, nullptr);
	EXPECT_NE (dynamic_cast<QuorlEditor*> (view), nullptr);
	EXPECT_EQ (view->release (), 0u) << "the caller holds the only reference";
}

TEST_F (EditorTest, WithoutItsDescriptionFileTheEditorStaysEmpty)
{
	// A folder that does not exist: the editor is still created and attaches, but builds no
	// window.
	VSTGUI::setResourceFolder ("/no/such/bundle/Contents/Resources");
	auto* editor = dynamic_cast<QuorlEditor*> (createView ("editor"));
	ASSERT_NE (editor, nullptr) << "createView does not look at the file";
	EXPECT_EQ (editor->attached (nullptr, kPlatformTypeOffscreen), kResultOk);
	EXPECT_EQ (editor->getFrame (), nullptr) << "no window was built";
}

// Each new editor opens at 0.75 by itself: 660 × 0.75 = 495 and 300 × 0.75 = 225. Zooming one
// editor leaves the other alone.
TEST_F (EditorTest, EveryNewEditorOpensAt75PercentOnItsOwn)
{
	auto* first = dynamic_cast<QuorlEditor*> (createView ("editor"));
	auto* second = dynamic_cast<QuorlEditor*> (createView ("editor"));
	ASSERT_TRUE (first && second);
	EXPECT_NE (first, second);
	for (auto* editor : {first, second})
	{
		EXPECT_EQ (editor->getZoomFactor (), 0.75);
		ViewRect size;
		ASSERT_EQ (editor->getSize (&size), kResultTrue);
		EXPECT_EQ (size.getWidth (), 495) << "the template's width at 75 %";
		EXPECT_EQ (size.getHeight (), 225);
	}
	open (*first);
	EXPECT_EQ (first->getFrame ()->getViewSize (), CRect (0, 0, 495, 225));
	first->setZoomFactor (1.25);
	EXPECT_EQ (second->getZoomFactor (), 0.75) << "the editors do not share their zoom";
}

// The right-click menu holds the four zoom steps as flat entries, with a check only on 75 % (index
// 1). Each entry's tag is its index into kZoomList, and its command goes back to the editor.
TEST_F (EditorTest, RightClickOffersTheFourZoomStepsAsFlatEntries)
{
	QuorlEditor& editor = openEditor ();
	COptionMenu* menu = menuOfARightClick (editor);
	ASSERT_NE (menu, nullptr);
	EXPECT_EQ (titles (*menu), kZoomTitles) << "no \"UI Zoom\" submenu, no \"75%\" entries";
	EXPECT_EQ (checks (*menu), (std::vector<bool> {false, true, false, false}));
	EXPECT_NE (menu->getStyle () & COptionMenu::kMultipleCheckStyle, 0)
	    << "VSTGUI's own popup shows the check mark";
	for (int32_t index = 0; index < 4; ++index)
	{
		auto* item = dynamic_cast<CCommandMenuItem*> (menu->getEntry (index));
		ASSERT_NE (item, nullptr) << kZoomTitles[static_cast<size_t> (index)];
		EXPECT_EQ (item->getSubmenu (), nullptr);
		EXPECT_EQ (item->getTag (), index);
		EXPECT_TRUE (item->isCommandCategory ("Zoom"));
		EXPECT_TRUE (item->isCommandName (kZoomTitles[static_cast<size_t> (index)].c_str ()));
		EXPECT_EQ (item->getItemTarget (), static_cast<ICommandMenuItemTarget*> (&editor));
		EXPECT_TRUE (item->isEnabled ());
	}
}

// Entry 3 is 1.25, so 660 × 1.25 = 825 and 300 × 1.25 = 375, sent as exactly one request to the
// host. Choosing the checked step again sends nothing. Entry 0 is 0.5, which gives 330 × 150.
TEST_F (EditorTest, ChoosingAZoomStepResizesThroughTheHost)
{
	QuorlEditor& editor = openEditor ();
	ASSERT_NE (menuOfARightClick (editor), nullptr);
	ASSERT_TRUE (window (editor).chooseMenuEntry ({3}));
	EXPECT_EQ (editor.getZoomFactor (), 1.25);
	ASSERT_EQ (plugFrame->resizeRequests ().size (), 1u);
	EXPECT_EQ (plugFrame->resizeRequests ().back (), (PlugFrame::Size {825, 375}));
	EXPECT_EQ (editor.getFrame ()->getViewSize (), CRect (0, 0, 825, 375));

	COptionMenu* menu = menuOfARightClick (editor);
	ASSERT_NE (menu, nullptr);
	EXPECT_EQ (checks (*menu), (std::vector<bool> {false, false, false, true}));
	ASSERT_TRUE (window (editor).chooseMenuEntry ({3}));
	EXPECT_EQ (editor.getZoomFactor (), 1.25);
	EXPECT_EQ (plugFrame->resizeRequests ().size (), 1u) << "the current step changes nothing";

	ASSERT_NE (menuOfARightClick (editor), nullptr);
	ASSERT_TRUE (window (editor).chooseMenuEntry ({0}));
	EXPECT_EQ (plugFrame->resizeRequests ().back (), (PlugFrame::Size {330, 150}));
}

TEST_F (EditorTest, ClicksThatAreNoPlainRightMouseDownOpenNoMenu)
{
	QuorlEditor& editor = openEditor ();
	// Right and left together are not a plain right mouse-down.
	MouseEventButtonState rightAndLeft (MouseButton::Right);
	rightAndLeft.add (MouseButton::Left);
	const CPoint corner (4, 4);
	const struct
	{
		const char* name;
		std::function<void (OffscreenPlatformFrame&)> act;
	} cases[] = {
	    {"right and left down together", [&] (auto& w) { w.mouseDown (corner, rightAndLeft); }},
	    {"right mouse-up", [&] (auto& w) { w.mouseUp (corner, MouseButton::Right); }},
	    {"left click", [&] (auto& w) { w.click (corner, MouseButton::Left); }},
	    {"middle click", [&] (auto& w) { w.click (corner, MouseButton::Middle); }},
	    {"move with the right button held",
	     [&] (auto& w) { w.mouseMove (corner, MouseButton::Right); }},
	};
	// Each action is checked by itself. Actions that open nothing leave no menu for the next case.
	for (const auto& c : cases)
	{
		c.act (window (editor));
		EXPECT_EQ (window (editor).getOpenMenu (), nullptr) << c.name;
	}
}

// canResize is false before attaching, while open and after removing. Any size the host asks for
// is turned back into the 75 % size of 495 × 225.
TEST_F (EditorTest, CannotBeResizedBeforeWhileAndAfterItIsOpen)
{
	auto* view = createView ("editor");
	ASSERT_NE (view, nullptr);
	EXPECT_EQ (view->canResize (), kResultFalse) << "before attached";
	open (*view);
	EXPECT_EQ (view->canResize (), kResultFalse) << "while open";
	ViewRect wanted (0, 0, 900, 500);
	view->checkSizeConstraint (&wanted);
	EXPECT_EQ (wanted.getWidth (), 495) << "the host may not choose a size";
	EXPECT_EQ (wanted.getHeight (), 225) << "the host may not choose a size";
	ViewRect larger (0, 0, 900, 500);
	view->onSize (&larger);
	EXPECT_EQ (dynamic_cast<QuorlEditor*> (view)->getFrame ()->getViewSize (),
	           CRect (0, 0, 495, 225))
	    << "a resize by the host leaves the window as it is";
	close (*view);
	EXPECT_EQ (view->canResize (), kResultFalse) << "after removed";
}

// The zoom is not kept in the controller. An editor created after another closed at 1.25 opens at
// 0.75 with 75 % checked.
TEST_F (EditorTest, ClosingAndCreatingAgainGives75Percent)
{
	{
		// Not in views, so it is closed inside this scope and released at the closing brace,
		// before the next editor is made.
		IPtr<IPlugView> view = Steinberg::owned (controller->createView ("editor"));
		open (*view);
		auto& editor = dynamic_cast<QuorlEditor&> (*view);
		ASSERT_NE (menuOfARightClick (editor), nullptr);
		ASSERT_TRUE (window (editor).chooseMenuEntry ({3}));
		ASSERT_EQ (editor.getZoomFactor (), 1.25);
		close (*view);
	}
	QuorlEditor& again = openEditor ();
	EXPECT_EQ (again.getZoomFactor (), 0.75);
	EXPECT_EQ (again.getFrame ()->getViewSize (), CRect (0, 0, 495, 225));
	COptionMenu* menu = menuOfARightClick (again);
	ASSERT_NE (menu, nullptr);
	EXPECT_EQ (checks (*menu), (std::vector<bool> {false, true, false, false}));
}

// With this controller the editor has no delegate. Whatever the click does, the zoom list and the
// delegate must be back afterwards: opening, dismissing, a left click, a right click elsewhere,
// choosing 100 %, or showing a host menu.
TEST_F (EditorTest, ZoomListAndDelegateAreBackAfterEveryClick)
{
	IPtr<InspectableEditor> editor = Steinberg::owned (new InspectableEditor (&editController ()));
	open (*editor);
	EXPECT_EQ (editor->delegate, nullptr) << "this controller is no editor delegate";
	const std::function<void ()> clicks[] = {
	    [&] { rightClick (*editor, CPoint (4, 4)); },
	    [&] { window (*editor).dismissMenu (); },
	    [&] { window (*editor).click (CPoint (4, 4), MouseButton::Left); },
	    [&] { rightClick (*editor, CPoint (100, 100)); },
	    [&] { window (*editor).chooseMenuEntry ({2}); },
	    [&] {
		    // From here on, right clicks go to the host's context menu and not to the editor's own
		    // popup.
		    handler->offerContextMenus (true);
		    rightClick (*editor, CPoint (4, 4));
	    },
	};
	int step = 0;
	for (const auto& click : clicks)
	{
		click ();
		EXPECT_EQ (editor->allowedZoomFactors, kZoomList) << "after step " << step;
		EXPECT_EQ (editor->delegate, nullptr) << "after step " << step;
		++step;
	}
	close (*editor);
}

// For both ways of handing over the host's menu: a right click on the mode control opens no menu
// of the editor's own. The host gets one request that names the mode parameter, holds the four
// zoom entries and can change the zoom.
TEST_F (EditorTest, TheHostsContextMenuGetsTheEntriesWhicheverWayItIsHandedOver)
{
	const struct
	{
		const char* name;
		Zelvo::Host::MenuHandOver handOver;
	} cases[] = {
	    {"with a reference", Zelvo::Host::MenuHandOver::withReference},
	    {"without (JUCE 7)", Zelvo::Host::MenuHandOver::withoutReference},
	};
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.name);
		IPtr<Zelvo::Host::ComponentHandler> menuHost =
		    Steinberg::owned (new Zelvo::Host::ComponentHandler);
		menuHost->offerContextMenus (true, c.handOver);
		// A new handler for each case, so its list of context menus starts empty. The previous
		// case's editor stays open until TearDown.
		controller->setComponentHandler (menuHost);
		QuorlEditor& editor = openEditor ();
		auto* segments = viewsOf<CSegmentButton> (editor).front ();
		// The centre of the segment control in window pixels, so the click lands on the mode
		// parameter.
		const CPoint onSegments = inWindow (*segments, segments->getViewSize ().getCenter ());
		rightClick (editor, onSegments);
		EXPECT_EQ (window (editor).getOpenMenu (), nullptr) << "no menu of the editor's own";
		ASSERT_EQ (menuHost->contextMenus ().size (), 1u);
		const auto& request = menuHost->contextMenus ().front ();
		EXPECT_EQ (request.parameter, std::optional<ParamID> (Zelvo::kParamReverbMode))
		    << "the parameter of the control under the mouse";
		ASSERT_TRUE (request.menu) << "shown";
		EXPECT_EQ (request.menu->popups (), 1);
		EXPECT_EQ (request.menu->getRefCount (), 1)
		    << "the editor keeps no reference after the click: the host's is the last";
		std::vector<std::string> names;
		std::vector<int32> flags;
		for (const auto& entry : request.menu->entries ())
		{
			names.push_back (entry.name);
			flags.push_back (entry.item.flags);
		}
		EXPECT_EQ (names, kZoomTitles);
		// Only the current step, 75 %, carries the checked flag.
		EXPECT_EQ (flags, (std::vector<int32> {0, IContextMenuItem::kIsChecked, 0, 0}));

		EXPECT_TRUE (request.menu->choose ("UI Zoom 125%"));
		EXPECT_EQ (editor.getZoomFactor (), 1.25);
		EXPECT_EQ (plugFrame->resizeRequests ().back (), (PlugFrame::Size {825, 375}));

		rightClick (editor, CPoint (4, 4));
		ASSERT_EQ (menuHost->contextMenus ().size (), 2u);
		const auto& second = menuHost->contextMenus ().back ();
		EXPECT_EQ (second.parameter, std::nullopt) << "no parameter there";
		ASSERT_TRUE (second.menu) << "shown";
		// After choosing 125 %, the check has moved to index 3.
		EXPECT_EQ (second.menu->entries ()[3].item.flags, IContextMenuItem::kIsChecked);
		EXPECT_EQ (second.menu->getRefCount (), 1);
	}
}

// ---------------------------------------------------------------------------------------------
// With a controller that is also an editor delegate, the entries follow what it offers.

class DelegateController : public Zelvo::QuorlmontProcessorController, public VST3EditorDelegate
{
public:
	// Which menu createContextMenu answers with, including an exception for testing that the
	// editor restores its zoom list and delegate.
	enum class MenuAnswer
	{
		none,
		empty,
		oneEntry,
		throws
	};

	// Records the editor's zoom list and delegate as they are while the menu is asked for, then
	// answers as answer says.
	COptionMenu* createContextMenu (const CPoint&, VST3Editor* editor) override
	{
		auto& inspectable = dynamic_cast<InspectableEditor&> (*editor);
		zoomListDuringClick = inspectable.allowedZoomFactors;
		delegateDuringClick = inspectable.delegate;
		switch (answer)
		{
			case MenuAnswer::none: return nullptr;
			case MenuAnswer::empty: return new COptionMenu;
			case MenuAnswer::oneEntry:
			{
				auto* menu = new COptionMenu;
				menu->addEntry ("Delegate entry");
				return menu;
			}
			case MenuAnswer::throws: throw std::runtime_error ("no menu");
		}
		return nullptr;
	}
	// Claims the output meter L at every point, so the host's menu request has a parameter
	// wherever the click is.
	bool findParameter (const CPoint&, ParamID& id, VST3Editor*) override
	{
		id = Zelvo::kParamOutputMeterL;
		return true;
	}
	// privateParameter starts at 1000, which is none of the five IDs, so nothing is private until
	// a test sets it.
	bool isPrivateParameter (const ParamID id) override { return id == privateParameter; }

	MenuAnswer answer {MenuAnswer::none};
	ParamID privateParameter {1000};
	std::vector<double> zoomListDuringClick;
	IVST3EditorDelegate* delegateDuringClick {nullptr};
};

// Builds the editor directly from a controller that is also the editor delegate. The editor has no
// host frame here.
class DelegateEditorTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		VSTGUI::setResourceFolder (QUORLMONT_RESOURCES_DIR);
		ASSERT_EQ (controller->initialize (static_cast<IHostApplication*> (&host)), kResultOk);
		controller->setComponentHandler (handler);
		editor = Steinberg::owned (new InspectableEditor (controller));
		// The editor picks up the controller as its delegate, which the rest of the fixture relies
		// on.
		ASSERT_EQ (editor->delegate, static_cast<IVST3EditorDelegate*> (controller.get ()));
		ASSERT_EQ (editor->attached (nullptr, kPlatformTypeOffscreen), kResultOk);
	}
	void TearDown () override
	{
		// Removes the editor and drops it before terminating the controller.
		editor->removed ();
		editor = nullptr;
		controller->terminate ();
		VSTGUI::setResourceFolder ({});
	}
	OffscreenPlatformFrame& window () { return *OffscreenPlatformFrame::of (editor->getFrame ()); }

	Zelvo::Host::PluginHostApplication host;
	IPtr<Zelvo::Host::ComponentHandler> handler =
	    Steinberg::owned (new Zelvo::Host::ComponentHandler);
	IPtr<DelegateController> controller = Steinberg::owned (new DelegateController);
	IPtr<InspectableEditor> editor;
};

// The delegate's entries come first, then the zoom steps. A separator sits between them only when
// the delegate's menu has an entry; no menu or an empty one gives just the four steps.
TEST_F (DelegateEditorTest, EntriesFollowThePreviousDelegatesMenu)
{
	using Answer = DelegateController::MenuAnswer;
	const struct
	{
		const char* name;
		Answer answer;
		std::vector<std::string> titles;
	} cases[] = {
	    {"no menu", Answer::none, kZoomTitles},
	    {"an empty menu: no separator", Answer::empty, kZoomTitles},
	    {"a menu with an entry: a separator after it",
	     Answer::oneEntry,
	     {"Delegate entry", "", "UI Zoom 50%", "UI Zoom 75%", "UI Zoom 100%", "UI Zoom 125%"}},
	};
	for (const auto& c : cases)
	{
		controller->answer = c.answer;
		// Only a mouse-down; the menu is open by then.
		window ().mouseDown (CPoint (4, 4), MouseButton::Right);
		COptionMenu* menu = window ().getOpenMenu ();
		ASSERT_NE (menu, nullptr) << c.name;
		std::vector<std::string> titles;
		for (int32_t i = 0; i < menu->getNbEntries (); ++i)
			titles.push_back (menu->getEntry (i)->getTitle ().getString ());
		EXPECT_EQ (titles, c.titles) << c.name;
		if (c.answer == Answer::oneEntry)
		{
			EXPECT_TRUE (menu->getEntry (1)->isSeparator ()) << c.name;
		}
		// The zoom list is empty while the delegate is asked and is restored after, as the next
		// checks show.
		EXPECT_TRUE (controller->zoomListDuringClick.empty ())
		    << c.name << ": emptied during the click";
		EXPECT_NE (controller->delegateDuringClick,
		           static_cast<IVST3EditorDelegate*> (controller.get ()))
		    << c.name << ": the entries' delegate stands in during the click";
		EXPECT_EQ (editor->allowedZoomFactors, kZoomList) << c.name;
		EXPECT_EQ (editor->delegate, static_cast<IVST3EditorDelegate*> (controller.get ()))
		    << c.name;
		// Dismissed, so the next case starts with no open menu.
		window ().dismissMenu ();
	}
}

// The delegate's exception goes through onMouseEvent, but the delegate and zoom list are still
// restored. The next right click is consumed as usual.
TEST_F (DelegateEditorTest, DelegateAndZoomListAreBackWhenTheMenuThrows)
{
	controller->answer = DelegateController::MenuAnswer::throws;
	MouseDownEvent event (CPoint (4, 4), MouseButton::Right);
	EXPECT_THROW (editor->onMouseEvent (event, editor->getFrame ()), std::runtime_error);
	EXPECT_EQ (editor->delegate, static_cast<IVST3EditorDelegate*> (controller.get ()));
	EXPECT_EQ (editor->allowedZoomFactors, kZoomList);

	controller->answer = DelegateController::MenuAnswer::none;
	MouseDownEvent again (CPoint (4, 4), MouseButton::Right);
	editor->onMouseEvent (again, editor->getFrame ());
	EXPECT_TRUE (again.consumed) << "the next click works as before";
}

// The parameter named to the host comes from the controller's findParameter. When
// isPrivateParameter claims it, no parameter is named.
TEST_F (DelegateEditorTest, TheHostsMenuAsksThePreviousDelegateForTheParameter)
{
	handler->offerContextMenus (true);
	window ().mouseDown (CPoint (4, 4), MouseButton::Right);
	ASSERT_EQ (handler->contextMenus ().size (), 1u);
	EXPECT_EQ (handler->contextMenus ().back ().parameter,
	           std::optional<ParamID> (Zelvo::kParamOutputMeterL));

	controller->privateParameter = Zelvo::kParamOutputMeterL;
	window ().mouseDown (CPoint (4, 4), MouseButton::Right);
	ASSERT_EQ (handler->contextMenus ().size (), 2u);
	EXPECT_EQ (handler->contextMenus ().back ().parameter, std::nullopt)
	    << "a private parameter is not named to the host";
}

// ---------------------------------------------------------------------------------------------
// The window that the description file lays out, bound to the controller's parameters.

TEST_F (EditorTest, TheWindowShowsEveryParameter)
{
	// Built from the description file: one mode control with five segments, one dot frame, four
	// meters, five indicators and the labels. Every view lies within the 660 × 300 template.
	QuorlEditor& editor = openEditor ();
	EXPECT_EQ (editor.getFrame ()->getViewSize (), CRect (0, 0, kWidth * 0.75, kHeight * 0.75));

	const auto segmentButtons = viewsOf<CSegmentButton> (editor);
	ASSERT_EQ (segmentButtons.size (), 1u);
	EXPECT_EQ (segmentButtons[0]->getTag (), Zelvo::kParamReverbMode);
	std::vector<std::string> segmentNames;
	for (const auto& segment : segmentButtons[0]->getSegments ())
		segmentNames.push_back (segment.name.getString ());
	EXPECT_EQ (segmentNames,
	           (std::vector<std::string> {"Room", "Plate", "Hall", "Cathedral", "Cosmos"}));

	const auto selectionFrames = viewsOf<Zelvo::ButtonSelectionFrame> (editor);
	ASSERT_EQ (selectionFrames.size (), 1u);
	EXPECT_EQ (selectionFrames[0]->getTag (), Zelvo::kParamReverbMode);

	std::vector<int32_t> meterTags;
	for (auto* meter : viewsOf<Zelvo::LEDMeterView> (editor))
		meterTags.push_back (meter->getTag ());
	// In tree order, the meter tags are the meter IDs 1 to 4.
	EXPECT_EQ (meterTags, (std::vector<int32_t> {1, 2, 3, 4}));

	std::vector<int32_t> indicatorIndices;
	for (auto* indicator : viewsOf<Zelvo::ButtonLEDIndicator> (editor))
		indicatorIndices.push_back (indicator->buttonIndex);
	EXPECT_EQ (indicatorIndices, (std::vector<int32_t> {0, 1, 2, 3, 4}));

	std::vector<std::string> labels;
	for (auto* label : viewsOf<CTextLabel> (editor))
		labels.push_back (label->getText ().getString ());
	for (const char* expected : {"QUORLMONT", "REVERB MODE", "IN L", "IN R", "OUT L", "OUT R"})
		EXPECT_NE (std::find (labels.begin (), labels.end (), expected), labels.end ()) << expected;

	// Everything lies inside the window.
	const CRect window (0, 0, kWidth, kHeight);
	// Starts at the frame's first view, so that view is not itself checked, only everything inside
	// it.
	std::vector<CView*> all;
	collectViews (*static_cast<CViewContainer*> (editor.getFrame ()->getView (0)), all);
	for (CView* view : all)
	{
		CRect inRoot = view->getViewSize ();
		CPoint topLeft = inRoot.getTopLeft ();
		CPoint bottomRight = inRoot.getBottomRight ();
		// Converts both corners to window pixels, then divides by the zoom to get template units.
		// At 0.75, a right edge at x 495 gives 660, the window's edge.
		view->localToFrame (topLeft);
		view->localToFrame (bottomRight);
		const double zoom = editor.getZoomFactor ();
		const CRect unzoomed (topLeft.x / zoom, topLeft.y / zoom, bottomRight.x / zoom,
		                      bottomRight.y / zoom);
		const bool inside = unzoomed.left >= window.left && unzoomed.top >= window.top &&
		                    unzoomed.right <= window.right && unzoomed.bottom <= window.bottom;
		EXPECT_TRUE (inside) << "a view at " << unzoomed.left << ", " << unzoomed.top << " to "
		                     << unzoomed.right << ", " << unzoomed.bottom;
	}
}

TEST_F (EditorTest, TheModeDotsSitUnderTheirSegments)
{
	QuorlEditor& editor = openEditor ();
	auto* segments = viewsOf<CSegmentButton> (editor).front ();
	auto* dots = viewsOf<Zelvo::ButtonSelectionFrame> (editor).front ();
	// The frame's dot centres lie these many pixels right of its left edge, 35 below its top.
	const double dotCentres[] = {55, 174, 295, 416, 538};
	for (uint32_t index = 0; index < 5; ++index)
	{
		const CPoint dot = inWindow (*dots, CPoint (dots->getViewSize ().left + dotCentres[index],
		                                            dots->getViewSize ().top + 35));
		const CRect segment = segments->getSegmentRect (index);
		const CPoint segmentCentre = inWindow (*segments, segment.getCenter ());
		EXPECT_NEAR (dot.x, segmentCentre.x, 3.0 * editor.getZoomFactor ()) << "segment " << index;
		// The dot must lie below the segment's bottom edge in window pixels.
		EXPECT_GT (dot.y, inWindow (*segments, segment.getBottomRight ()).y)
		    << "segment " << index << ": the dots lie below the segments";
	}
}

TEST_F (EditorTest, ControlsFollowTheParametersAtOnce)
{
	// Set before opening, so the window has to read the current mode: 0.5 is segment 2.
	editController ().setParamNormalized (Zelvo::kParamReverbMode, 0.5);
	QuorlEditor& editor = openEditor ();
	auto* segments = viewsOf<CSegmentButton> (editor).front ();
	auto* dots = viewsOf<Zelvo::ButtonSelectionFrame> (editor).front ();
	EXPECT_EQ (segments->getSelectedSegment (), 2u) << "the window opens at the current mode";
	EXPECT_FLOAT_EQ (dots->getValueNormalized (), 0.5f);

	IPtr<MemoryStream> state = Steinberg::owned (new MemoryStream);
	const int32 cosmos = Zelvo::kCosmos;
	// write takes a non-const pointer, hence the cast. The seek back to 0 lets setComponentState
	// read the four bytes from the start.
	state->write (const_cast<int32*> (&cosmos), sizeof (cosmos), nullptr);
	state->seek (0, IBStream::kIBSeekSet, nullptr);
	ASSERT_EQ (controller->setComponentState (state), kResultOk);
	EXPECT_EQ (segments->getSelectedSegment (), 4u);
	EXPECT_FLOAT_EQ (dots->getValueNormalized (), 1.0f);

	// Cleared, so a non-empty invalid rect afterwards can only come from the meter message.
	window (editor).clearInvalidRect ();
	ASSERT_EQ (peer ()->notify (meterMessage ({0.25f, 0.5f, 0.75f, 1.0f})), kResultOk);
	EXPECT_EQ (shownMeters (editor), (std::vector<float> {0.25f, 0.5f, 0.75f, 1.0f}));
	EXPECT_FALSE (window (editor).getInvalidRect ().isEmpty ()) << "the meters asked to be redrawn";
	// Changes made by state and messages are not user edits, so the handler sees no calls.
	EXPECT_TRUE (handler->calls ().empty ()) << "parameter changes are no edits";
}

TEST_F (EditorTest, MetersFromAnotherThreadShowAtTheWindowsNextIdleTime)
{
	QuorlEditor& editor = openEditor ();
	window (editor).clearInvalidRect ();
	// On another thread the meter values are held and the views stay at 0 with nothing
	// invalidated. The frame's next idle applies the values and asks for a redraw.
	deliverOnAnotherThread (meterMessage ({0.25f, 0.5f, 0.75f, 1.0f}));
	EXPECT_EQ (shownMeters (editor), (std::vector<float> {0.f, 0.f, 0.f, 0.f}))
	    << "no view changes on that thread";
	EXPECT_TRUE (window (editor).getInvalidRect ().isEmpty ());

	editor.getFrame ()->idle ();
	EXPECT_EQ (shownMeters (editor), (std::vector<float> {0.25f, 0.5f, 0.75f, 1.0f}));
	EXPECT_FALSE (window (editor).getInvalidRect ().isEmpty ()) << "the meters asked to be redrawn";

	deliverOnAnotherThread (meterMessage ({0.5f, 0.5f, 0.5f, 0.5f}));
	// Opens a second editor while the first stays open; it starts at the latest values.
	EXPECT_EQ (shownMeters (openEditor ()), (std::vector<float> {0.5f, 0.5f, 0.5f, 0.5f}))
	    << "a new window opens at the latest values";
	EXPECT_TRUE (handler->calls ().empty ()) << "meter values are no edits";
}

TEST_F (EditorTest, WindowsOpenAndCloseWhileMetersArriveOnAnotherThread)
{
	std::atomic<bool> playing {true};
	// Sends meters every 200 µs until stopped. Input L goes through 0 to 0.99 and never reaches 1,
	// while the outputs reach 1 when the level is 0.
	std::thread audio ([&] {
		for (int count = 0; playing; ++count)
		{
			const float level = static_cast<float> (count % 100) / 100.0f;
			peer ()->notify (meterMessage ({level, level, 1.0f - level, 1.0f - level}));
			std::this_thread::sleep_for (std::chrono::microseconds (200));
		}
	});
	for (int round = 0; round < 20; ++round)
	{
		IPtr<IPlugView> view = Steinberg::owned (controller->createView ("editor"));
		ASSERT_TRUE (view);
		open (*view);
		for (int tick = 0; tick < 5; ++tick)
		{
			dynamic_cast<QuorlEditor&> (*view).getFrame ()->idle ();
			// Input L never reaches 1.0, so a reading of 1.0 here could only be an output value
			// that got into the wrong meter.
			EXPECT_LT (controller->getParamNormalized (Zelvo::kParamInputMeterL), 1.0)
			    << "the host reads the meters on its thread while they arrive";
		}
		close (*view);
	}
	// Stops the sender and joins before the final check, so no message arrives after the
	// comparison starts.
	playing = false;
	audio.join ();

	QuorlEditor& editor = openEditor ();
	// One idle applies any values still pending, so the window must match what the controller
	// holds.
	editor.getFrame ()->idle ();
	std::vector<float> latest;
	for (ParamID id = Zelvo::kParamInputMeterL; id <= Zelvo::kParamOutputMeterR; ++id)
		latest.push_back (static_cast<float> (controller->getParamNormalized (id)));
	EXPECT_EQ (shownMeters (editor), latest) << "the window shows the last values";
}

TEST_F (EditorTest, ChoosingAModeWithTheMouseIsOneEdit)
{
	QuorlEditor& editor = openEditor ();
	auto* segments = viewsOf<CSegmentButton> (editor).front ();
	auto* dots = viewsOf<Zelvo::ButtonSelectionFrame> (editor).front ();
	// A click on segment 3 gives exactly one begin, perform and end on parameter 0, with 3 × 0.25
	// = 0.75. The controller holds 0.75 and the dots follow.
	window (editor).click (inWindow (*segments, segments->getSegmentRect (3).getCenter ()));
	EXPECT_EQ (handler->calls (),
	           (std::vector<HandlerCall> {{HandlerCall::Kind::beginEdit, 0},
	                                      {HandlerCall::Kind::performEdit, 0, 0.75},
	                                      {HandlerCall::Kind::endEdit, 0}}));
	EXPECT_EQ (controller->getParamNormalized (Zelvo::kParamReverbMode), 0.75);
	EXPECT_FLOAT_EQ (dots->getValueNormalized (), 0.75f) << "the dots follow";
}

} // namespace
