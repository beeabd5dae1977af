// The VSTGUI editor in a Windows host's window: a child of the host's window, run by the host's
// message loop, drawn, clicked and zoomed through the window's messages as Windows sends them.

#include "../vstgui/hostededitortest.h"
#include "host/plugframe.h"
#include "vstgui/lib/platform/win32/win32frame.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace VSTGUI;
using namespace EditorTestDoubles;
using namespace Zelvo::Testing;
using namespace std::chrono_literals;

namespace {

// An editor that the host may not resize, as a plug-in's own editor is.
class FixedSizeEditor : public VST3Editor
{
public:
	using VST3Editor::VST3Editor;
	// Returning kResultFalse is what the fixed-size case relies on: with it, onSize takes the
	// current 225 x 75 and refuses 400 x 300.
	tresult PLUGIN_API canResize () override { return kResultFalse; }
};

// Each case shares one host window through the static hostWindow, gets a fresh editor from the
// base SetUp, and gives it plugFrame, which records the sizes the editor asks the host for; a case
// must call attach before it draws or clicks.
class Win32EditorTest : public HostedEditorTest<WindowImage>
{
protected:
	// The template is written under outputPath, beside the PNGs that the cases save.
	Win32EditorTest () : HostedEditorTest (outputPath ("win32editor_test.uidesc")) {}

	// One host window for all the cases: Wine takes seconds to destroy a top-level window.
	static void SetUpTestSuite () { hostWindow = std::make_unique<HostWindow> (); }
	static void TearDownTestSuite () { hostWindow.reset (); }

	void SetUp () override
	{
		// host is bound when the fixture is built, so SetUpTestSuite must already have made the
		// window.
		ASSERT_NE (host.get (), nullptr);
		// editorWindow finds the editor as the host window's child, so a child left by an earlier
		// case would be taken for this case's editor.
		ASSERT_TRUE (childWindows (host.get ()).empty ()) << "an editor of an earlier case is left";
		HostedEditorTest::SetUp ();
		// The frame is set before attach, so a zoom's resize request reaches plugFrame, where
		// resizeRequests reads it.
		editor->setFrame (&plugFrame);
	}
	/** The editor given takes the place of the one that SetUp made. */
	void useEditor (IPtr<VST3Editor> made)
	{
		// The editor that SetUp made lets go of plugFrame before it is dropped; the new editor
		// must not be attached yet, because attach follows.
		editor->setFrame (nullptr);
		editor = made;
		editor->setFrame (&plugFrame);
	}
	void TearDown () override
	{
		// removed is called only while a frame exists, that is, while the editor is attached; the
		// detach case shows that getFrame is null after removed.
		if (editor)
		{
			if (editor->getFrame ())
				editor->removed ();
			// The editor is unhooked from plugFrame, which goes away with the fixture.
			editor->setFrame (nullptr);
		}
		HostedEditorTest::TearDown ();
	}

	void attach () override
	{
		ASSERT_EQ (editor->isPlatformTypeSupported (kPlatformTypeHWND), kResultTrue);
		ASSERT_EQ (editor->attached (host.get (), kPlatformTypeHWND), kResultOk);
		// A successful attach must leave a VSTGUI frame behind; the other checks read it.
		ASSERT_NE (editor->getFrame (), nullptr);
	}
	bool runUntil (const std::function<bool ()>& condition) override
	{
		// The result tells whether the condition came true while the host's messages were pumped.
		return pumpUntil (condition);
	}
	WindowImage readEditorWindow () override { return readPixels (editorWindow ()); }
	// The click goes to the editor's child window as posted messages, in that window's client
	// coordinates.
	void leftClick (int x, int y) override { postLeftClick (editorWindow (), x, y); }

	HWND editorWindow () const { return Zelvo::Testing::editorWindow (host.get ()); }
	void rightClick (int x, int y) { postRightClick (editorWindow (), x, y); }

	static inline std::unique_ptr<HostWindow> hostWindow;

	// The reference only aliases the static window, so it stays valid until TearDownTestSuite.
	const HostWindow& host = *hostWindow;
	Zelvo::Host::PlugFrame plugFrame;
};

TEST_F (Win32EditorTest, OpensAsAChildOfTheHostWindowAtTheTemplateSizeTimesTheZoom)
{
	attach ();
	const HWND child = editorWindow ();
	ASSERT_NE (child, nullptr) << "one child window in the host's window";
	auto* platform = Win32::PlatformFrame::of (editor->getFrame ());
	ASSERT_NE (platform, nullptr);
	EXPECT_EQ (platform->getWindow (), child);
	EXPECT_EQ (GetParent (child), host.get ());
	EXPECT_TRUE (GetWindowLongW (child, GWL_STYLE) & WS_CHILD);
	RECT client {};
	GetClientRect (child, &client);
	EXPECT_EQ (client.right, 225) << "300 x 0.75";
	EXPECT_EQ (client.bottom, 75) << "100 x 0.75";

	expectDrawn ("after opening");
	const auto shown = readPixels (host.get ());
	// (220, 70) lies inside the 225 x 75 editor, and (230, 70) lies 5 pixels to its right, in the
	// host's own area.
	EXPECT_EQ (shown.at (220, 70), kWindowTestBackground)
	    << "the template's background, read from the host's window";
	EXPECT_NE (shown.at (230, 70), kWindowTestBackground)
	    << "the host's own background beside the editor";
	EXPECT_TRUE (shown.writePNG (outputPath ("win32editor_75.png")));
}

TEST_F (Win32EditorTest, LeftClickOnTheModeControlEditsParameterZero)
{
	attach ();
	expectDrawn ("after opening");
	const auto before = readEditorWindow ();
	ASSERT_TRUE (clickTheModeControl ());
	// One click brackets a single performEdit between beginEdit and endEdit, and sets the
	// segment's value, 0.75.
	EXPECT_EQ (handler.log, (Log {"beginEdit 0", "performEdit 0 0.750000", "endEdit 0"}));
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (kModeID), 0.75);
	expectDrawn ("after the click");
	EXPECT_NE (readEditorWindow ().pixels, before.pixels) << "the selected segment changed";
}

TEST_F (Win32EditorTest, RightClickShowsANativeMenuWithTheCurrentStepCheckedAndAStepZooms)
{
	attach ();
	expectDrawn ("after opening");
	// Onto the zoom submenu, then down to its fourth step.
	MenuDriver driver ({{VK_DOWN, VK_RIGHT}, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}});
	// The hook must be in place before the right click opens the menu, or no keys reach it.
	ASSERT_TRUE (driver.isHooked ());
	rightClick (200, 60);
	ASSERT_TRUE (pumpUntil ([&] { return !plugFrame.resizeRequests ().empty (); }))
	    << "choosing 125 % asks the host to resize; menus seen: " << driver.levels.size ();

	ASSERT_EQ (driver.levels.size (), 2u) << "the menu and its zoom submenu";
	EXPECT_EQ (driver.levels[0], (std::vector<MenuEntry> {{L"UI Zoom", false, true}}));
	EXPECT_EQ (driver.levels[1], (std::vector<MenuEntry> {{L"50%", false, false},
	                                                      {L"75%", true, false},
	                                                      {L"100%", false, false},
	                                                      {L"125%", false, false}}))
	    << "the current step is checked";

	ASSERT_EQ (plugFrame.resizeRequests ().size (), 1u);
	// 300 x 1.25 = 375 and 100 x 1.25 = 125.
	EXPECT_EQ (plugFrame.resizeRequests ()[0], (Zelvo::Host::PlugFrame::Size {375, 125}));
	EXPECT_EQ (editor->getZoomFactor (), 1.25);
	RECT client {};
	GetClientRect (editorWindow (), &client);
	EXPECT_EQ (client.right, 375);
	EXPECT_EQ (client.bottom, 125);
	expectDrawn ("after zooming");
	EXPECT_TRUE (readPixels (host.get ()).writePNG (outputPath ("win32editor_125.png")));
	// The right click opened the menu and began no edit.
	EXPECT_TRUE (handler.log.empty ()) << "the right click reached no control";
}

TEST_F (Win32EditorTest, AFixedSizeEditorAcceptsOnSizeOnlyAtItsCurrentSize)
{
	useEditor (makeEditor<FixedSizeEditor> ());
	attach ();
	// 225 x 75 is the opening size, 300 x 100 at 75 %.
	ViewRect current (0, 0, 225, 75);
	EXPECT_EQ (editor->onSize (&current), kResultTrue);
	ViewRect other (0, 0, 400, 300);
	// Only a refusal is checked, not which result code it is.
	EXPECT_NE (editor->onSize (&other), kResultTrue);
	RECT client {};
	GetClientRect (editorWindow (), &client);
	EXPECT_EQ (client.right, 225);
	EXPECT_EQ (client.bottom, 75);
}

// A host whose window has a minimum size stretches the editor's window to fill it. Every pixel
// beyond the editor shows the template's background: at opening, after a zoom to a smaller step
// (where the larger editor was shown before), and after the whole window was painted again.
TEST_F (Win32EditorTest, AWindowStretchedByTheHostShowsTheBackgroundBeyondTheEditor)
{
	attach ();
	const HWND child = editorWindow ();
	auto stretch = [child] {
		SetWindowPos (child, nullptr, 0, 0, kStretchedWindowWidth, kStretchedWindowHeight,
		              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
	};
	stretch ();
	RECT client {};
	GetClientRect (child, &client);
	ASSERT_EQ (client.right, kStretchedWindowWidth) << "the host stretched the editor's window";
	ASSERT_EQ (client.bottom, kStretchedWindowHeight);
	// The window grows, but the frame keeps its view size, so everything past 225 x 75 is area
	// that the editor does not cover.
	EXPECT_EQ (editor->getFrame ()->getViewSize (), CRect (0, 0, 225, 75))
	    << "the editor keeps its size";
	expectDrawn ("at opening");
	EXPECT_TRUE (readPixels (host.get ()).writePNG (outputPath ("win32editor_stretched_75.png")));

	// At 50 % the editor asks for 150 x 50; stretching again, as the host would, leaves the area
	// the 225 x 75 editor drew lying beyond the editor.
	editor->setZoomFactor (0.5);
	ASSERT_EQ (plugFrame.resizeRequests ().size (), 1u);
	EXPECT_EQ (plugFrame.resizeRequests ()[0], (Zelvo::Host::PlugFrame::Size {150, 50}));
	stretch ();
	expectDrawn ("at 50 %");
	EXPECT_TRUE (readPixels (host.get ()).writePNG (outputPath ("win32editor_stretched_50.png")));

	// This invalidates and erases the whole client area, so every pixel beyond the editor is
	// painted again.
	RedrawWindow (child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
	expectDrawn ("after the whole window was painted again");
}

TEST_F (Win32EditorTest, AParameterChangedOnAnotherThreadIsDrawnAtTheNextTick)
{
	expectAParameterChangedOnAnotherThreadDrawnAtTheNextTick ();
}

TEST_F (Win32EditorTest, DetachingAndReattachingTenTimesLeavesNothingBehind)
{
	// In odd rounds (1, 3, 5, 7 and 9) the editor is removed from inside its menu's loop; in even
	// rounds it is removed plainly.
	for (int round = 0; round < 10; ++round)
	{
		SCOPED_TRACE ("round " + std::to_string (round));
		attach ();
		const HWND child = editorWindow ();
		ASSERT_NE (child, nullptr);
		expectDrawn ("after attaching");
		// Every other round the host closes the editor while its menu is open.
		if (round % 2 == 1)
		{
			tresult removed = kResultFalse;
			// The callback runs while the menu is still open, so removed happens before the menu's
			// loop returns.
			MenuDriver driver (host.get (), [&] { removed = editor->removed (); });
			rightClick (200, 60);
			ASSERT_TRUE (pumpUntil ([&] { return driver.acted; })) << "the menu opened";
			EXPECT_EQ (removed, kResultOk);
		}
		else
		{
			ASSERT_EQ (editor->removed (), kResultOk);
		}
		EXPECT_EQ (editor->getFrame (), nullptr);
		// The window must be destroyed and no child may be left, or the next attach, and the next
		// case's SetUp, would find a stale child.
		EXPECT_FALSE (IsWindow (child)) << "the child window is gone";
		EXPECT_TRUE (childWindows (host.get ()).empty ());
		// Messages left over from this round are handled before the next attach.
		pumpFor (20ms);
	}
	// One more attach after the ten rounds; TearDown removes it.
	attach ();
	EXPECT_TRUE (clickTheModeControl ()) << "a new editor takes clicks";
}

} // namespace
