/*
 * Drives VST3Editor end to end without a real window. Each fixture writes a description file for
 * its own test, makes a controller with a recording handler, builds the editor on it and gives it
 * a plug frame that records resize requests. Attaching with the offscreen platform type builds the
 * frame, so mouse input, menus and rendering go through OffscreenPlatformFrame. The order matters:
 * the editor is constructed, then attached, then removed before it is released. The tests cover
 * reading the template, parameter binding in both directions including changes from another
 * thread, zoom and host resizing, the context menu made by the editor, the host or a delegate, and
 * an editor removed while a click is still being processed.
 */
#include "editortestdoubles.h"
#include "testoutput.h"
#include "vstgui/lib/controls/cparamdisplay.h"
#include "vstgui/lib/controls/csegmentbutton.h"
#include "vstgui/lib/platform/offscreen/offscreenframe.h"
#include "vstgui/lib/vstguiinit.h"
#include "vstgui/plugin-bindings/vst3editor.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

using namespace VSTGUI;
using namespace Steinberg;
using namespace EditorTestDoubles;

namespace {

const char* const kEditorDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <control-tags>
    <control-tag name="Mode" tag="0"/>
    <control-tag name="Meter" tag="3"/>
  </control-tags>
  <template name="view" class="CViewContainer" size="300, 100" minSize="200, 80" maxSize="400, 120" background-color="#203040FF">
    <view class="CSegmentButton" origin="0, 0" size="250, 40" control-tag="Mode" segment-names="Room,Plate,Hall,Cathedral,Cosmos"/>
    <view class="CParamDisplay" origin="0, 50" size="100, 20" control-tag="Meter"/>
    <view class="CParamDisplay" origin="0, 80" size="100, 20" control-tag="Meter"/>
  </template>
</vstgui-ui-description>
)";

std::string writeDescription ()
{
	// perTestOutputPath gives each test its own file, because cases of this program can run side
	// by side.
	const auto path = VSTGUI::Testing::perTestOutputPath ("vst3editor_test.uidesc");
	std::ofstream (path) << kEditorDescription;
	return path.string ();
}

// A controller that is also the editor's delegate.
class DelegateController : public TestController, public VST3EditorDelegate
{
public:
	// Logs the x it was given, so a test can see which coordinates the editor passes. The menu it
	// returns holds a plain entry, a separator and a disabled entry, so each of these can be
	// checked as a flag in the host's menu.
	COptionMenu* createContextMenu (const CPoint& pos, VST3Editor*) override
	{
		log.push_back ("createContextMenu " + std::to_string (static_cast<int> (pos.x)));
		auto* menu = new COptionMenu ();
		menu->addEntry ("Delegate entry");
		menu->addSeparator ();
		menu->addEntry ("Disabled entry", -1, CMenuItem::kDisabled);
		return menu;
	}
	// Answers the meter's ID for any position, so a click over no control still finds a parameter.
	bool findParameter (const CPoint&, Vst::ParamID& id, VST3Editor*) override
	{
		id = kMeterID;
		return true;
	}
	// Only the ID held in privateID counts as private; tests set it to Mode's or Meter's ID to see
	// that parameter passed over.
	bool isPrivateParameter (const Vst::ParamID id) override { return id == privateID; }
	void didOpen (VST3Editor*) override { log.push_back ("didOpen"); }
	void willClose (VST3Editor*) override { log.push_back ("willClose"); }
	void onZoomChanged (VST3Editor*, double zoom) override
	{
		log.push_back ("onZoomChanged " + std::to_string (zoom));
	}

	Log log;
	Vst::ParamID privateID {1000};
};

// VST 3 interfaces are released through release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class TestPlugFrame : public FObject, public IPlugFrame
{
public:
	// Records the requested size and then confirms it by calling onSize on the view.
	tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* newSize) override
	{
		requests.push_back ({newSize->getWidth (), newSize->getHeight ()});
		return view->onSize (newSize);
	}
	OBJ_METHODS (TestPlugFrame, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IPlugFrame)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

	std::vector<std::pair<int32, int32>> requests;
};

#pragma GCC diagnostic pop

// Exposes what subclasses of the editor use, and logs when onMouseEvent has returned.
class TestEditor : public VST3Editor
{
public:
	using VST3Editor::allowedZoomFactors;
	using VST3Editor::delegate;
	using VST3Editor::VST3Editor;
	// Logs only after the base handler returns, so a later log entry shows that the menu was made
	// or shown after the event.
	void onMouseEvent (MouseEvent& event, CFrame* frame) override
	{
		VST3Editor::onMouseEvent (event, frame);
		if (log)
			log->push_back ("onMouseEvent returned");
	}
	Log* log {nullptr};
};

template <class Controller>
class EditorFixture : public ::testing::Test
{
protected:
	// The handler is set before the editor exists, so control edits are logged. setFrame runs
	// before attached, so zoom resizes are requested through TestPlugFrame.
	void SetUp () override
	{
		controller = Steinberg::owned (new Controller ());
		controller->setComponentHandler (&handler);
		editor = Steinberg::owned (new TestEditor (controller, "view", descriptionPath.c_str ()));
		editor->setFrame (&plugFrame);
	}
	// removed runs only while a frame exists, since a test may already have removed the editor;
	// the editor is released before the controller's handler is cleared.
	void TearDown () override
	{
		if (editor->getFrame ())
			editor->removed ();
		editor->setFrame (nullptr);
		editor = nullptr;
		controller->setComponentHandler (nullptr);
	}
	void open () { ASSERT_EQ (editor->attached (nullptr, kPlatformTypeOffscreen), kResultOk); }
	OffscreenPlatformFrame& offscreen ()
	{
		// The result is dereferenced unchecked, so this may only be called while attached.
		return *OffscreenPlatformFrame::of (editor->getFrame ());
	}
	CControl* control (uint32_t index) const
	{
		// The index counts children of the template's root: 0 is the segment button, and 1 and 2
		// are the two Meter displays.
		auto* root = static_cast<CViewContainer*> (editor->getFrame ()->getView (0));
		return dynamic_cast<CControl*> (root->getView (index));
	}
	void rightClick (const CPoint& where)
	{
		offscreen ().mouseDown (where, MouseButton::Right);
		offscreen ().mouseUp (where, MouseButton::Right);
	}

	// The member initializer runs before SetUp, so the file exists when SetUp builds the editor.
	std::string descriptionPath = writeDescription ();
	RecordingHandler handler;
	TestPlugFrame plugFrame;
	IPtr<Controller> controller;
	IPtr<TestEditor> editor;
};

using VST3EditorTest = EditorFixture<TestController>;
using VST3EditorDelegateTest = EditorFixture<DelegateController>;

TEST_F (VST3EditorTest, ConstructionReadsTheTemplate)
{
	EXPECT_EQ (editor->delegate, nullptr) << "this controller is no delegate";
	EXPECT_EQ (editor->getZoomFactor (), 1.);
	ViewRect size;
	ASSERT_EQ (editor->getSize (&size), kResultTrue);
	EXPECT_EQ (size.getWidth (), 300);
	EXPECT_EQ (size.getHeight (), 100);
	CPoint minSize, maxSize;
	// The limits come from the template's minSize and maxSize.
	editor->getEditorSizeConstrains (minSize, maxSize);
	EXPECT_EQ (minSize, CPoint (200, 80));
	EXPECT_EQ (maxSize, CPoint (400, 120));
	EXPECT_EQ (editor->getFrame (), nullptr) << "the frame is built only when attached";
	EXPECT_EQ (editor->canResize (), kResultTrue);
}

TEST_F (VST3EditorTest, PlatformTypes)
{
	EXPECT_EQ (editor->isPlatformTypeSupported (kPlatformTypeOffscreen), kResultTrue);
	// Types this build never supports. X11 and HWND are added only on the platforms that lack
	// them, and attaching with any of them answers kResultFalse.
	std::vector<FIDString> unsupported {kPlatformTypeNSView, kPlatformTypeHIView};
#ifndef __linux__
	unsupported.push_back (kPlatformTypeX11EmbedWindowID);
#endif
#ifndef _WIN32
	unsupported.push_back (kPlatformTypeHWND);
#endif
	for (FIDString type : unsupported)
	{
		EXPECT_EQ (editor->isPlatformTypeSupported (type), kResultFalse) << type;
		EXPECT_EQ (editor->attached (nullptr, type), kResultFalse) << type;
	}
	EXPECT_EQ (editor->isPlatformTypeSupported (nullptr), kResultFalse);

#ifdef __linux__
	// Linux hosts' windows: a parent that is no window leaves the editor empty, as a
	// description that cannot be read does.
	EXPECT_EQ (editor->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
	// With a null parent, attaching still answers kResultOk but builds no frame.
	EXPECT_EQ (editor->attached (nullptr, kPlatformTypeX11EmbedWindowID), kResultOk);
	EXPECT_EQ (editor->getFrame (), nullptr);
	EXPECT_EQ (editor->removed (), kResultOk);
#endif
#ifdef _WIN32
	// Windows hosts' windows: a parent that is no window leaves the editor empty.
	EXPECT_EQ (editor->isPlatformTypeSupported (kPlatformTypeHWND), kResultTrue);
	EXPECT_EQ (editor->attached (nullptr, kPlatformTypeHWND), kResultOk);
	EXPECT_EQ (editor->getFrame (), nullptr);
	EXPECT_EQ (editor->removed (), kResultOk);
#endif

	open ();
	EXPECT_NE (editor->getFrame (), nullptr);
	EXPECT_EQ (editor->removed (), kResultOk);
	EXPECT_EQ (editor->getFrame (), nullptr);
}

TEST_F (VST3EditorTest, MissingDescriptionOpensAnEmptyEditor)
{
	// A file that cannot be found, or a template name the file lacks, both give kResultOk on
	// attach but no frame.
	auto empty = Steinberg::owned (new TestEditor (controller, "view", "/no/such/file.uidesc"));
	EXPECT_EQ (empty->attached (nullptr, kPlatformTypeOffscreen), kResultOk);
	EXPECT_EQ (empty->getFrame (), nullptr);
	auto noTemplate =
	    Steinberg::owned (new TestEditor (controller, "other", descriptionPath.c_str ()));
	EXPECT_EQ (noTemplate->attached (nullptr, kPlatformTypeOffscreen), kResultOk);
	EXPECT_EQ (noTemplate->getFrame (), nullptr);
	empty->removed ();
	noTemplate->removed ();
}

TEST_F (VST3EditorTest, ParameterChangesReachBoundControlsAtOnce)
{
	// Set before open, so the control takes the parameter's value when it is built.
	controller->setParamNormalized (kModeID, 0.5);
	open ();
	auto* segments = dynamic_cast<CSegmentButton*> (control (0));
	ASSERT_NE (segments, nullptr);
	EXPECT_FLOAT_EQ (segments->getValueNormalized (), 0.5f)
	    << "controls start at the parameter's value";
	EXPECT_EQ (segments->getListener (), editor.get ());

	controller->setParamNormalized (kModeID, 1.);
	// With five segments, a normalized 1.0 selects the last one, index 4.
	EXPECT_EQ (segments->getSelectedSegment (), 4u);
	controller->setParamNormalized (kMeterID, 0.25);
	EXPECT_FLOAT_EQ (control (1)->getValueNormalized (), 0.25f);
	// Both displays are bound to Meter, so one change updates both.
	EXPECT_FLOAT_EQ (control (2)->getValueNormalized (), 0.25f) << "every control of the tag";
	EXPECT_TRUE (handler.log.empty ()) << "parameter changes are not edits";
}

TEST_F (VST3EditorTest, ChangesFromAnotherThreadWaitForTheEditorsIdleTime)
{
	open ();
	offscreen ().clearInvalidRect ();
	// The changes are made on a second thread; the join makes sure both have happened before the
	// checks.
	std::thread audio ([this] {
		controller->setParamNormalized (kMeterID, 0.75);
		controller->setParamNormalized (kModeID, 0.25);
	});
	audio.join ();
	EXPECT_FLOAT_EQ (control (1)->getValueNormalized (), 0.f)
	    << "no view is touched on that thread";
	// The invalid rect is still empty, so nothing has been redrawn yet.
	EXPECT_TRUE (offscreen ().getInvalidRect ().isEmpty ());

	// Idle time on the frame applies the changes that were queued from the other thread.
	editor->getFrame ()->idle ();
	EXPECT_FLOAT_EQ (control (0)->getValueNormalized (), 0.25f);
	EXPECT_FLOAT_EQ (control (1)->getValueNormalized (), 0.75f);
	EXPECT_FLOAT_EQ (control (2)->getValueNormalized (), 0.75f);
	// The union of the changed controls: the button (0, 0, 250, 40) and the displays, which reach
	// y 100, give (0, 0, 250, 100).
	EXPECT_EQ (offscreen ().getInvalidRect (), CRect (0, 0, 250, 100))
	    << "the changed controls are redrawn";
	EXPECT_TRUE (handler.log.empty ()) << "parameter changes are not edits";

	offscreen ().clearInvalidRect ();
	editor->getFrame ()->idle ();
	// A second idle finds nothing left to apply.
	EXPECT_TRUE (offscreen ().getInvalidRect ().isEmpty ()) << "each change is shown once";
}

TEST_F (VST3EditorTest, ControlEditsGoThroughTheController)
{
	open ();
	// x 175 on a 250-wide button of five 50-wide segments hits segment 3, and 3 of 4 steps is
	// 0.75.
	offscreen ().click (CPoint (175, 20));
	EXPECT_EQ (handler.log, (Log {"beginEdit 0", "performEdit 0 0.750000", "endEdit 0"}));
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (kModeID), 0.75);

	handler.log.clear ();
	control (1)->setValueNormalized (0.5f);
	// valueChanged without beginEdit: the editor wraps the single change in its own begin and end
	// edit.
	control (1)->valueChanged ();
	EXPECT_EQ (handler.log, (Log {"beginEdit 3", "performEdit 3 0.500000", "endEdit 3"}))
	    << "a change without a gesture gets one";
	EXPECT_FLOAT_EQ (control (2)->getValueNormalized (), 0.5f) << "the other control follows";
}

TEST_F (VST3EditorTest, ZoomResizesThroughTheHost)
{
	// Without a frame the factor is only stored, yet getSize already reports 300 × 0.75 = 225.
	editor->setZoomFactor (0.75);
	EXPECT_TRUE (plugFrame.requests.empty ()) << "no frame yet: the factor is only stored";
	ViewRect size;
	editor->getSize (&size);
	EXPECT_EQ (size.getWidth (), 225) << "the host reads the zoomed size before attaching";

	open ();
	EXPECT_EQ (editor->getFrame ()->getZoom (), 0.75);
	EXPECT_EQ (editor->getFrame ()->getViewSize (), CRect (0, 0, 225, 75));
	// The window was opened at the zoomed size, so nothing is requested.
	EXPECT_TRUE (plugFrame.requests.empty ()) << "the window already has that size";

	editor->setZoomFactor (1.25);
	ASSERT_EQ (plugFrame.requests.size (), 1u);
	// 1.25 × (300, 100) gives (375, 125), requested through resizeView.
	EXPECT_EQ (plugFrame.requests[0], std::make_pair (375, 125));
	editor->getSize (&size);
	EXPECT_EQ (size.getWidth (), 375);

	// Setting the same factor again, or the bad factors zero, negative and NaN, requests nothing
	// and keeps 1.25.
	editor->setZoomFactor (1.25);
	for (double bad : {0., -2., std::numeric_limits<double>::quiet_NaN ()})
		editor->setZoomFactor (bad);
	EXPECT_EQ (plugFrame.requests.size (), 1u);
	EXPECT_EQ (editor->getZoomFactor (), 1.25);
}

// An editor that the host may not resize, as a plug-in's editor can declare.
class FixedSizeEditor : public TestEditor
{
public:
	using TestEditor::TestEditor;
	// The editor's onSize and checkSizeConstraint follow this answer.
	tresult PLUGIN_API canResize () override { return kResultFalse; }
};

TEST_F (VST3EditorTest, HostResizeOnlyWhereCanResizeAllows)
{
	open ();
	ViewRect larger (0, 0, 350, 110);
	// 350x110 lies within the limits, so the host's size is taken, and onSize does not call
	// resizeView back.
	EXPECT_EQ (editor->onSize (&larger), kResultTrue);
	EXPECT_EQ (editor->getFrame ()->getViewSize (), CRect (0, 0, 350, 110));
	EXPECT_TRUE (plugFrame.requests.empty ()) << "the host's own resize is not asked back";

	auto fixed =
	    Steinberg::owned (new FixedSizeEditor (controller, "view", descriptionPath.c_str ()));
	fixed->setFrame (&plugFrame);
	ASSERT_EQ (fixed->attached (nullptr, kPlatformTypeOffscreen), kResultOk);
	EXPECT_EQ (fixed->onSize (&larger), kResultFalse) << "another size is refused";
	EXPECT_EQ (fixed->getFrame ()->getViewSize (), CRect (0, 0, 300, 100))
	    << "the frame keeps its size";
	ViewRect own (0, 0, 300, 100);
	EXPECT_EQ (fixed->onSize (&own), kResultTrue) << "its own size is accepted";
	ViewRect wanted (0, 0, 350, 110);
	// The check answers true but rewrites the rect to the editor's own size.
	EXPECT_EQ (fixed->checkSizeConstraint (&wanted), kResultTrue);
	EXPECT_EQ (wanted.getWidth (), 300) << "the editor's own size";
	EXPECT_EQ (wanted.getHeight (), 100);

	// 0.5 × 300x100 gives 150x50. TestPlugFrame passes that back through onSize, which accepts it
	// as the new zoomed size.
	fixed->setZoomFactor (0.5);
	ASSERT_EQ (plugFrame.requests.size (), 1u) << "zoom still resizes, through the host";
	EXPECT_EQ (plugFrame.requests[0], std::make_pair (150, 50));
	ViewRect afterZoom;
	fixed->getSize (&afterZoom);
	EXPECT_EQ (afterZoom.getWidth (), 150) << "the host's confirmation through onSize was accepted";
	EXPECT_EQ (fixed->getFrame ()->getViewSize (), CRect (0, 0, 150, 50));
	fixed->removed ();
	fixed->setFrame (nullptr);
}

TEST_F (VST3EditorTest, DescriptionComesFromTheResourceFolder)
{
	const std::filesystem::path written (descriptionPath);
	// With a resource folder set, a bare file name given to the constructor is resolved in it; the
	// folder is reset at once so later code sees none.
	setResourceFolder (written.parent_path ().string ());
	auto byName = Steinberg::owned (
	    new TestEditor (controller, "view", written.filename ().string ().c_str ()));
	setResourceFolder ({});
	EXPECT_EQ (byName->getUIDescription ()->getFilePath (), written.string ());
	EXPECT_TRUE (byName->getUIDescription ()->isParsed ());

	// A relative name is joined to the folder. Absolute Unix paths, drive-letter paths and UNC
	// paths come back unchanged, as does any name when no folder is set.
	const struct
	{
		const char* folder;
		const char* name;
		std::string expected;
	} cases[] = {
	    {"/bundle/Resources", "a.uidesc",
	     (std::filesystem::path ("/bundle/Resources") / "a.uidesc").string ()},
	    {"/bundle/Resources", "/abs/a.uidesc", "/abs/a.uidesc"},
	    {"/bundle/Resources", "C:\\x\\a.uidesc", "C:\\x\\a.uidesc"},
	    {"/bundle/Resources", "\\\\server\\a.uidesc", "\\\\server\\a.uidesc"},
	    {"", "a.uidesc", "a.uidesc"},
	};
	for (const auto& c : cases)
	{
		setResourceFolder (c.folder);
		EXPECT_EQ (getResourcePath (c.name), c.expected) << c.folder << " + " << c.name;
	}
	setResourceFolder ({});
}

TEST_F (VST3EditorTest, SizeConstraintsFollowTheZoom)
{
	// Zoom 2 turns the limits 200x80 to 400x120 into 400x160 to 800x240. 100x100 grows to the
	// minimum, 600x200 lies inside, and 2000x2000 shrinks to the maximum.
	editor->setZoomFactor (2.);
	const struct
	{
		int32 width, height, expectedWidth, expectedHeight;
	} cases[] = {{100, 100, 400, 160}, {600, 200, 600, 200}, {2000, 2000, 800, 240}};
	for (const auto& c : cases)
	{
		ViewRect rect (10, 10, 10 + c.width, 10 + c.height);
		EXPECT_EQ (editor->checkSizeConstraint (&rect), kResultTrue);
		EXPECT_EQ (rect.getWidth (), c.expectedWidth) << c.width << "x" << c.height;
		EXPECT_EQ (rect.getHeight (), c.expectedHeight) << c.width << "x" << c.height;
	}
	EXPECT_EQ (editor->checkSizeConstraint (nullptr), kInvalidArgument);
}

TEST_F (VST3EditorTest, OwnMenuOffersTheZoomStepsAfterTheEvent)
{
	Log log;
	editor->log = &log;
	editor->setAllowedZoomFactors ({0.5, 1.0, 1.25});
	open ();
	offscreen ().mouseDown (CPoint (10, 90), MouseButton::Right);
	auto* menu = offscreen ().getOpenMenu ();
	ASSERT_NE (menu, nullptr);
	// The log already shows onMouseEvent returned while the menu is open, so the menu was opened
	// after the event.
	EXPECT_EQ (log, (Log {"onMouseEvent returned"})) << "the menu opened after the event";
	ASSERT_EQ (menu->getNbEntries (), 1);
	EXPECT_EQ (menu->getEntry (0)->getTitle (), "UI Zoom");
	auto* zoomMenu = menu->getEntry (0)->getSubmenu ();
	ASSERT_NE (zoomMenu, nullptr);
	ASSERT_EQ (zoomMenu->getNbEntries (), 3);
	const char* titles[] = {"50%", "100%", "125%"};
	for (int32_t i = 0; i < 3; ++i)
	{
		auto* item = dynamic_cast<CCommandMenuItem*> (zoomMenu->getEntry (i));
		ASSERT_NE (item, nullptr);
		EXPECT_EQ (item->getTitle (), titles[i]);
		// Each zoom item's tag is its index among the allowed factors. The item for the current
		// factor, 1.0, is checked, and each item targets the editor in category "Zoom".
		EXPECT_EQ (item->getTag (), i);
		EXPECT_TRUE (item->isCommandCategory ("Zoom"));
		EXPECT_EQ (item->getItemTarget (), editor.get ());
		EXPECT_EQ (item->isChecked (), i == 1) << titles[i];
	}
	// The path {0, 2} picks the first entry's submenu and its third item, 125%, which then
	// requests 375x125.
	EXPECT_TRUE (offscreen ().chooseMenuEntry ({0, 2}));
	EXPECT_EQ (editor->getZoomFactor (), 1.25);
	EXPECT_EQ (plugFrame.requests.back (), std::make_pair (375, 125));
}

TEST_F (VST3EditorTest, OnlyAPlainRightMouseDownOpensTheMenu)
{
	editor->setAllowedZoomFactors ({1.0});
	open ();
	// Only a right button pressed on its own, at mouse down, opens the menu: other buttons, both
	// buttons together, mouse up and move open none.
	MouseEventButtonState rightAndLeft (MouseButton::Right);
	rightAndLeft.add (MouseButton::Left);
	const struct
	{
		const char* name;
		std::function<void (OffscreenPlatformFrame&)> act;
	} cases[] = {
	    {"left click", [] (auto& f) { f.click (CPoint (10, 90)); }},
	    {"middle click", [] (auto& f) { f.click (CPoint (10, 90), MouseButton::Middle); }},
	    {"right and left", [&] (auto& f) { f.mouseDown (CPoint (10, 90), rightAndLeft); }},
	    {"right up", [] (auto& f) { f.mouseUp (CPoint (10, 90), MouseButton::Right); }},
	    {"move", [] (auto& f) { f.mouseMove (CPoint (10, 90), MouseButton::Right); }},
	};
	for (const auto& c : cases)
	{
		c.act (offscreen ());
		EXPECT_EQ (offscreen ().getOpenMenu (), nullptr) << c.name;
	}
}

TEST_F (VST3EditorTest, NoZoomStepsAndNoDelegateMeansNoMenu)
{
	open ();
	// With no zoom steps and no delegate there is nothing to show, so the mouse down is not
	// handled.
	EXPECT_FALSE (offscreen ().mouseDown (CPoint (10, 90), MouseButton::Right));
	EXPECT_EQ (offscreen ().getOpenMenu (), nullptr);
}

TEST_F (VST3EditorTest, HostMenuGetsTheEntriesWithTheirFlags)
{
	handler.offersMenu = true;
	// The editor logs into the handler's log, so editor and host entries appear in one sequence.
	editor->log = &handler.log;
	editor->setAllowedZoomFactors ({0.5, 1.0});
	open ();
	offscreen ().mouseDown (CPoint (20, 20), MouseButton::Right);
	// (20, 20) lies on the segment button, whose parameter is Mode, ID 0.
	EXPECT_EQ (handler.log, (Log {"onMouseEvent returned", "createContextMenu 0", "popup 20,20"}))
	    << "the parameter under the mouse; the host's menu made and shown after the event";
	EXPECT_EQ (offscreen ().getOpenMenu (), nullptr) << "no menu of our own";

	auto& items = handler.lastMenu->items;
	ASSERT_EQ (items.size (), 4u);
	EXPECT_EQ (items[0].name, "UI Zoom");
	// The zoom submenu is flattened into a group: a start item titled with the submenu's name, one
	// item per factor with the current one checked, and an end item.
	EXPECT_EQ (items[0].flags, Vst::IContextMenuItem::kIsGroupStart);
	EXPECT_EQ (items[1].name, "50%");
	EXPECT_EQ (items[1].flags, 0);
	EXPECT_EQ (items[2].name, "100%");
	EXPECT_EQ (items[2].flags, Vst::IContextMenuItem::kIsChecked);
	EXPECT_EQ (items[3].flags, Vst::IContextMenuItem::kIsGroupEnd);

	EXPECT_TRUE (handler.lastMenu->choose ("50%"));
	EXPECT_EQ (editor->getZoomFactor (), 0.5);

	handler.log.clear ();
	// (200, 90) is to the right of the 100-wide displays, so no parameter lies under the mouse.
	offscreen ().mouseDown (CPoint (200, 90), MouseButton::Right);
	EXPECT_EQ (handler.log,
	           (Log {"onMouseEvent returned", "createContextMenu none", "popup 200,90"}))
	    << "no parameter under the mouse";
}

TEST_F (VST3EditorTest, CommandSelection)
{
	// A Zoom tag beyond the list, or a negative one, is still answered true but changes nothing;
	// another category answers false; tag 0 selects 0.5.
	editor->setAllowedZoomFactors ({0.5, 2.0});
	const struct
	{
		const char* category;
		int32_t tag;
		bool answer;
		double zoom;
	} cases[] = {{"Zoom", 1, true, 2.0},
	             {"Zoom", 5, true, 2.0},
	             {"Zoom", -1, true, 2.0},
	             {"Other", 0, false, 2.0},
	             {"Zoom", 0, true, 0.5}};
	for (const auto& c : cases)
	{
		CCommandMenuItem item ({"x", c.tag, nullptr, c.category, "x"});
		EXPECT_EQ (editor->onCommandMenuItemSelected (&item), c.answer)
		    << c.category << " " << c.tag;
		EXPECT_EQ (editor->getZoomFactor (), c.zoom) << c.category << " " << c.tag;
	}
}

TEST_F (VST3EditorTest, WritesTheEditorAsPNG)
{
	editor->setZoomFactor (0.75);
	open ();
	auto image = offscreen ().render ();
	EXPECT_EQ (image->getWidth (), 225);
	EXPECT_EQ (image->getHeight (), 75);
	// The bottom-right pixel lies outside the 100-wide displays, so it shows the template's
	// background colour.
	EXPECT_EQ (image->getPixel (224, 74), CColor (0x20, 0x30, 0x40, 0xFF));
	const auto path = std::filesystem::path (VSTGUI_TEST_OUTPUT_DIR) / "vst3editor_75.png";
	EXPECT_TRUE (image->writePNG (path.string ()));
}

TEST_F (VST3EditorDelegateTest, DelegateTakesPartInMenuZoomAndLifetime)
{
	// The editor finds its delegate in the controller.
	EXPECT_EQ (editor->delegate, static_cast<IVST3EditorDelegate*> (controller.get ()));
	editor->setAllowedZoomFactors ({1.0, 1.5});
	open ();
	editor->setZoomFactor (1.5);
	rightClick (CPoint (30, 90));
	auto* menu = offscreen ().getOpenMenu ();
	// The position is the frame's own (window pixels), zoom included.
	ASSERT_NE (menu, nullptr);
	// The delegate's three entries come first, and the editor appends "UI Zoom".
	ASSERT_EQ (menu->getNbEntries (), 4);
	EXPECT_EQ (menu->getEntry (0)->getTitle (), "Delegate entry");
	EXPECT_EQ (menu->getEntry (3)->getTitle (), "UI Zoom");
	editor->removed ();
	// didOpen comes on attach, onZoomChanged on the zoom change, the menu request on the click,
	// and willClose on removal.
	EXPECT_EQ (controller->log,
	           (Log {"didOpen", "onZoomChanged 1.500000", "createContextMenu 30", "willClose"}));
}

TEST_F (VST3EditorDelegateTest, HostMenuAsksTheDelegateForTheParameter)
{
	handler.offersMenu = true;
	open ();
	rightClick (CPoint (200, 90));
	// No control lies under (200, 90), so the delegate's findParameter supplies the meter, ID 3.
	EXPECT_EQ (handler.log.front (), "createContextMenu 3") << "the delegate finds the meter";
	const auto& items = handler.lastMenu->items;
	ASSERT_EQ (items.size (), 3u);
	EXPECT_EQ (items[0].name, "Delegate entry");
	EXPECT_EQ (items[0].flags, 0);
	EXPECT_EQ (items[1].flags, Vst::IContextMenuItem::kIsSeparator);
	EXPECT_EQ (items[2].name, "Disabled entry");
	EXPECT_EQ (items[2].flags, Vst::IContextMenuItem::kIsDisabled);
	handler.log.clear ();
	controller->privateID = kModeID;
	rightClick (CPoint (20, 20));
	// Mode lies under (20, 20) but is now private, so the editor asks the delegate, which answers
	// Meter.
	EXPECT_EQ (handler.log.front (), "createContextMenu 3")
	    << "the private parameter under the mouse is passed over for the delegate's";
	handler.log.clear ();
	controller->privateID = kMeterID;
	rightClick (CPoint (200, 90));
	// Once the delegate's parameter is private as well, the host is told that no parameter
	// applies.
	EXPECT_EQ (handler.log, (Log {"createContextMenu none", "popup 200,90"}));
}

// An editor that the host removes and releases while the right click is processed, before the
// menu's call after the event runs.
class RemovedDuringTheClickEditor : public TestEditor
{
public:
	using TestEditor::TestEditor;
	void onMouseEvent (MouseEvent& event, CFrame* frame) override
	{
		// Queued before the base handler runs, so it executes ahead of the menu call that the
		// handler queues after the event.
		frame->doAfterEventProcessing (std::move (hostCloses));
		TestEditor::onMouseEvent (event, frame);
	}
	std::function<void ()> hostCloses;
};

TEST_F (VST3EditorDelegateTest, AnEditorRemovedBeforeItsMenuCallShowsNoMenu)
{
	for (const bool hostMenu : {false, true})
	{
		SCOPED_TRACE (hostMenu ? "the host's menu" : "the editor's own menu");
		handler.offersMenu = hostMenu;
		handler.log.clear ();
		auto removedEditor = Steinberg::owned (
		    new RemovedDuringTheClickEditor (controller, "view", descriptionPath.c_str ()));
		ASSERT_EQ (removedEditor->attached (nullptr, kPlatformTypeOffscreen), kResultOk);
		// Removes the editor and drops the test's reference during event processing, before the
		// menu call after the event would run.
		removedEditor->hostCloses = [&removedEditor] {
			removedEditor->removed ();
			removedEditor = nullptr;
		};
		// Keeps the frame alive for dispatchEvent after the editor is removed.
		SharedPointer<CFrame> frame (removedEditor->getFrame ());
		MouseDownEvent event (CPoint (200, 90), MouseButton::Right);
		frame->dispatchEvent (event);
		EXPECT_EQ (removedEditor, nullptr);
		EXPECT_TRUE (handler.log.empty ()) << "no menu asked of the host";
		// of answers null once the platform frame is gone.
		EXPECT_EQ (OffscreenPlatformFrame::of (frame), nullptr) << "the window is gone";
	}
}

} // namespace
