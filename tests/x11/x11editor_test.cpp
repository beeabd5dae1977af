// The VSTGUI editor in a Linux host's window: a child of the host's X11 window, run by the host's
// run loop, drawn, clicked and zoomed as a person using a Linux DAW does (through XTest).

#include "windowtest.h"

#include "../vstgui/hostededitortest.h"
#include "testnames.h"
#include "vstgui/lib/platform/linux/x11frame.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace VSTGUI;
using namespace std::chrono_literals;
using Zelvo::Host::HostWindow;
using Zelvo::Host::WindowGeometry;
using Zelvo::Host::WindowImage;
using namespace Zelvo::Testing;
using namespace EditorTestDoubles;

namespace {

// Fills the hooks of HostedEditorTest with a real X11 HostWindow. SetUp opens the window before
// the base SetUp runs, and each test attaches the editor itself through attach(). runUntil,
// readEditorWindow and leftClick all go through that window's run loop, pixel reads and XTest
// clicks, with coordinates relative to the editor's child window.
class X11EditorTest : public HostedEditorTest<WindowImage>
{
public:
	X11EditorTest () : HostedEditorTest (outputPath ("x11editor_test.uidesc")) {}

	void SetUp () override
	{
		// A fatal failure in SetUp stops gtest from running the test body, so no test runs without
		// an X server.
		ASSERT_TRUE (useTestDisplay ())
		    << "no X server: run through ctest, which starts one, or set DISPLAY";
		window = openWindow ({});
		ASSERT_TRUE (window);
		HostedEditorTest::SetUp ();
	}
	void TearDown () override
	{
		// A frame exists only while the editor is attached, so detach is asked for only then. It
		// happens before the base TearDown, while the editor still exists.
		if (window && editor && editor->getFrame ())
			window->detach ();
		HostedEditorTest::TearDown ();
		// The window is released only after the base TearDown has finished with the editor.
		window = nullptr;
	}

	void attach () override
	{
		// Both checks are fatal, so a test that calls attach() can rely on getFrame() being
		// non-null afterwards.
		ASSERT_EQ (window->attach (editor), kResultOk);
		ASSERT_NE (editor->getFrame (), nullptr);
	}
	bool runUntil (const std::function<bool ()>& condition) override
	{
		// Gives up after kPatience and returns false if the condition never became true, so
		// callers wrap it in EXPECT or ASSERT.
		return window->runLoop ().runUntil (condition, kPatience);
	}
	WindowImage readEditorWindow () override { return window->readPixels (editorWindow ()); }
	// X11 numbers its pointer buttons, so 1 is the left button and rightClick below uses 3 for the
	// right one.
	void leftClick (int x, int y) override { window->click (editorWindow (), x, y, 1); }

	IPtr<HostWindow> openWindow (const HostWindow::Options& options)
	{
		std::string error;
		// On failure HostWindow::open fills error, which is printed with the non-fatal
		// expectation. The caller then has to check the returned pointer itself.
		auto opened = HostWindow::open (options, error);
		EXPECT_TRUE (opened) << error;
		return opened;
	}
	// Returns the editor's child window in the host's window; the tests treat 0 as no child
	// window.
	std::uint32_t editorWindow () const { return Zelvo::Testing::editorWindow (*window); }
	std::vector<std::uint32_t> waitForPopups (std::size_t count)
	{
		return Zelvo::Testing::waitForPopups (*window, count);
	}
	void rightClick (int x, int y) { window->click (editorWindow (), x, y, 3); }
	/** Rests the pointer on the last step of the open zoom submenu and runs the host's loop until
	    the submenu shows that step highlighted. */
	void restOnAZoomStep (std::uint32_t submenu)
	{
		// Row 3 is the step that chooseZoomStep picks as 125 % in the zoom test.
		const int y = menuRowCenter (3);
		// The pixel at column 4 of that row is read before the pointer moves, so any change after
		// the move can only come from the highlight.
		const std::uint32_t before = window->readPixels (submenu).at (4, y);
		window->movePointer (submenu, 40, y);
		EXPECT_TRUE (runUntil ([&] { return window->readPixels (submenu).at (4, y) != before; }))
		    << "the step under the pointer is highlighted";
	}

	IPtr<HostWindow> window;
};

TEST_F (X11EditorTest, OpensAsAChildOfTheHostWindowAtTheTemplateSizeTimesTheZoom)
{
	attach ();
	const std::uint32_t child = editorWindow ();
	ASSERT_NE (child, 0u) << "one child window in the host's window";
	auto* platform = X11::PlatformFrame::of (editor->getFrame ());
	ASSERT_NE (platform, nullptr);
	EXPECT_EQ (platform->getWindowID (), child);
	WindowGeometry geometry;
	ASSERT_TRUE (window->geometry (child, geometry));
	EXPECT_EQ (geometry.x, 0);
	EXPECT_EQ (geometry.y, 0);
	// The editor starts at zoom 0.75, so a 300 x 100 template opens at 225 x 75.
	EXPECT_EQ (geometry.width, 225) << "300 x 0.75";
	EXPECT_EQ (geometry.height, 75) << "100 x 0.75";
	expectRegisteredWithTheRunLoop (*window);

	expectDrawn ("after opening");
	const auto shown = window->readPixels (window->windowID ());
	// The top byte is masked off so that only the RGB value is compared. The point (220, 70) lies
	// just inside the 225 x 75 editor.
	EXPECT_EQ (shown.at (220, 70) & 0xffffff, kWindowTestBackground)
	    << "the template's background, read from the host's window";
	EXPECT_TRUE (shown.writePNG (outputPath ("x11editor_75.png")));
}

TEST_F (X11EditorTest, RightClickShowsTheOwnMenuWithTheCurrentStepCheckedAndAStepZooms)
{
	attach ();
	expectDrawn ("after opening");
	rightClick (200, 60);
	auto popups = waitForPopups (1);
	ASSERT_EQ (popups.size (), 1u) << "the editor's own popup menu";
	EXPECT_EQ (X11::PlatformFrame::of (editor->getFrame ())->getMenuWindows (), popups);
	WindowGeometry menu;
	ASSERT_TRUE (window->geometry (popups[0], menu));
	EXPECT_EQ (menu.x, 200) << "at the click";
	EXPECT_EQ (menu.y, 60);
	// A menu with a single row is padded above and below, so its height is 2 * kPadding +
	// kRowHeight.
	EXPECT_EQ (menu.height, 2 * PopupMenu::kPadding + PopupMenu::kRowHeight)
	    << "one entry: the zoom submenu";

	// A click on row 0, the only entry, opens the zoom submenu as a second popup.
	window->click (popups[0], 30, menuRowCenter (0), 1);
	popups = waitForPopups (2);
	ASSERT_EQ (popups.size (), 2u) << "the zoom submenu opened";
	ASSERT_NO_FATAL_FAILURE (expectZoomStepsMenu (*window, popups[1], 1, "x11editor_zoommenu.png"));

	ASSERT_TRUE (chooseZoomStep (*window, popups[1], 3))
	    << "choosing 125 % asks the host to resize";
	EXPECT_EQ (window->resizeRequests ().size (), 1u);
	// 125 % of the 300 x 100 template gives 375 x 125.
	EXPECT_EQ (window->resizeRequests ()[0].getWidth (), 375);
	EXPECT_EQ (window->resizeRequests ()[0].getHeight (), 125);
	EXPECT_EQ (editor->getZoomFactor (), 1.25);
	EXPECT_TRUE (waitForPopups (0).empty ()) << "the menu closed";
	// The editor's window is resized through the X server after the request, so the test waits for
	// the new size to appear instead of reading it at once.
	const WindowGeometry child = waitForSize (*window, 375, 125);
	EXPECT_EQ (child.width, 375);
	EXPECT_EQ (child.height, 125);
	expectDrawn ("after zooming");
	EXPECT_TRUE (
	    window->readPixels (window->windowID ()).writePNG (outputPath ("x11editor_125.png")));
}

TEST_F (X11EditorTest, AClickOutsideTheMenuClosesItWithoutAChoice)
{
	attach ();
	rightClick (200, 60);
	ASSERT_EQ (waitForPopups (1).size (), 1u);
	// The point (20, 70) lies inside the editor but left of the menu opened at (200, 60).
	leftClick (20, 70);
	EXPECT_TRUE (waitForPopups (0).empty ());
	// Running the loop a little longer lets any late choice or resize show up before the checks.
	window->runLoop ().runFor (50ms);
	EXPECT_TRUE (window->resizeRequests ().empty ());
	EXPECT_EQ (editor->getZoomFactor (), 0.75);
	EXPECT_TRUE (handler.log.empty ()) << "the closing click reached no control";

	// The same left click must now reach the mode control, which shows that the menu gave up its
	// pointer grab.
	EXPECT_TRUE (clickTheModeControl ()) << "the pointer is free again";
}

TEST_F (X11EditorTest, LeftClickOnTheModeControlEditsParameterZero)
{
	attach ();
	expectDrawn ("after opening");
	ASSERT_TRUE (clickTheModeControl ());
	EXPECT_EQ (handler.log, (Log {"beginEdit 0", "performEdit 0 0.750000", "endEdit 0"}));
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (kModeID), 0.75);
	expectDrawn ("after the click");
}

TEST_F (X11EditorTest, AParameterChangedOnAnotherThreadIsDrawnAtTheNextTick)
{
	expectAParameterChangedOnAnotherThreadDrawnAtTheNextTick ();
}

TEST_F (X11EditorTest, DetachingAndReattachingTenTimesLeavesNothingBehind)
{
	// Odd rounds, five of the ten, detach while the menu is open.
	for (int round = 0; round < 10; ++round)
	{
		SCOPED_TRACE ("round " + std::to_string (round));
		attach ();
		ASSERT_NE (editorWindow (), 0u);
		expectRegisteredWithTheRunLoop (*window);
		expectDrawn ("after attaching");
		// Every other round leaves with the menu open.
		if (round % 2 == 1)
		{
			rightClick (200, 60);
			ASSERT_EQ (waitForPopups (1).size (), 1u);
		}
		ASSERT_EQ (window->detach (), kResultOk);
		// Detaching must take the frame away; the next round's attach makes a new one.
		EXPECT_EQ (editor->getFrame (), nullptr);
		expectNothingLeftBehind (*window);
		window->runLoop ().runFor (20ms);
	}
	// The pointer is nobody's: a new editor takes clicks.
	attach ();
	EXPECT_TRUE (clickTheModeControl ());
}

TEST_F (X11EditorTest, WithoutARunLoopTheEditorStillOpensAndDraws)
{
	HostWindow::Options options;
	// With no run loop offered, the editor registers no event handler and no timer, as the two
	// counts below check.
	options.offersRunLoop = false;
	window = openWindow (options);
	ASSERT_TRUE (window);
	attach ();
	EXPECT_NE (editorWindow (), 0u);
	EXPECT_EQ (window->runLoop ().eventHandlerCount (), 0u);
	EXPECT_EQ (window->runLoop ().timerCount (), 0u);
	// The loop has nothing registered: running it only waits for the X server.
	expectDrawn ("without a timer");
	// Without a timer, a change made on the editor's thread has to be drawn at once.
	controller->setParamNormalized (kMeterID, 0.25);
	expectDrawn ("a change on the editor's thread, at once");
}

// A host whose window has a minimum size stretches the editor's window to fill it. Every pixel
// beyond the editor shows the template's background: at opening, after a zoom to a smaller step
// (where the larger editor was shown before), and after the host's window was hidden and shown
// again, which exposes all of it.
TEST_F (X11EditorTest, AWindowStretchedByTheHostShowsTheBackgroundBeyondTheEditor)
{
	HostWindow::Options options;
	options.minimumWidth = kStretchedWindowWidth;
	options.minimumHeight = kStretchedWindowHeight;
	window = openWindow (options);
	ASSERT_TRUE (window);
	attach ();
	const WindowGeometry stretched =
	    waitForSize (*window, kStretchedWindowWidth, kStretchedWindowHeight);
	ASSERT_EQ (stretched.width, kStretchedWindowWidth) << "the host stretched the editor's window";
	ASSERT_EQ (stretched.height, kStretchedWindowHeight);
	EXPECT_EQ (editor->getFrame ()->getViewSize (), CRect (0, 0, 225, 75))
	    << "the editor keeps its size";
	expectDrawn ("at opening");
	const auto shown = window->readPixels (window->windowID ());
	EXPECT_TRUE (shown.writePNG (outputPath ("x11editor_stretched_75.png")));

	// 0.5 of the 300-wide template asks for 150. It is the only resize request, since opening
	// asked for none.
	editor->setZoomFactor (0.5);
	ASSERT_EQ (window->resizeRequests ().size (), 1u);
	EXPECT_EQ (window->resizeRequests ()[0].getWidth (), 150);
	expectDrawn ("at 50 %");
	const auto zoomed = window->readPixels (window->windowID ());
	EXPECT_TRUE (zoomed.writePNG (outputPath ("x11editor_stretched_50.png")));

	// Unmapping and mapping again exposes the whole window, so every pixel is drawn again,
	// including those beyond the editor.
	window->unmap (window->windowID ());
	window->map (window->windowID ());
	expectDrawn ("after the host's window was hidden and shown again");
}

// What closes the editor's own menu, its zoom submenu open, without choosing an entry; and what
// lets the editor take clicks again after it.
struct MenuCloser
{
	const char* name;
	// Called with both popups: popups[0] is the editor's menu and popups[1] is the zoom submenu.
	std::function<void (X11EditorTest&, const std::vector<std::uint32_t>& popups)> close;
	// Undoes what close did to the windows, so that the mode control can take a click afterwards.
	std::function<void (X11EditorTest&)> restore;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo (const MenuCloser& closer, std::ostream* out)
{
	*out << closer.name;
}

void nothingToRestore (X11EditorTest&)
{}

// Each of the eight entries becomes one case of X11MenuCloseTest.
const MenuCloser kMenuClosers[] = {
    {"EscapeWithTheFocusOnTheHostsWindow",
     [] (X11EditorTest& test, const auto&) {
	     test.window->focus (test.window->windowID ());
	     test.window->typeKey (kEscapeKeysym);
     },
     nothingToRestore},
    {"EscapeWithTheFocusOnTheMenu",
     [] (X11EditorTest& test, const auto& popups) {
	     test.window->focus (popups[0]);
	     test.window->typeKey (kEscapeKeysym);
     },
     nothingToRestore},
    // A step highlighted under the pointer is not chosen either.
    {"EscapeWithThePointerOnAZoomStep",
     [] (X11EditorTest& test, const auto& popups) {
	     test.restOnAZoomStep (popups[1]);
	     test.window->typeKey (kEscapeKeysym);
     },
     nothingToRestore},
    // Ardour's close button hides the plug-in's window and keeps the view.
    {"TheHostHidesItsWindow",
     [] (X11EditorTest& test, const auto&) { test.window->unmap (test.window->windowID ()); },
     [] (X11EditorTest& test) { test.window->map (test.window->windowID ()); }},
    {"TheHostHidesTheEditorsWindow",
     [] (X11EditorTest& test, const auto&) { test.window->unmap (test.editorWindow ()); },
     [] (X11EditorTest& test) { test.window->map (test.editorWindow ()); }},
    // A window that the pointer and the keyboard are grabbed for ends their grabs when it goes.
    {"AnotherClientTakesTheMenusWindowAway",
     [] (X11EditorTest& test, const auto& popups) { test.window->unmap (popups[0]); },
     nothingToRestore},
    {"AnotherClientTakesTheMenusWindowAwayWithThePointerOnAZoomStep",
     [] (X11EditorTest& test, const auto& popups) {
	     test.restOnAZoomStep (popups[1]);
	     test.window->unmap (popups[0]);
     },
     nothingToRestore},
    {"TheHostRemovesTheView", [] (X11EditorTest& test, const auto&) { test.window->detach (); },
     [] (X11EditorTest& test) { test.attach (); }},
};

class X11MenuCloseTest : public X11EditorTest, public ::testing::WithParamInterface<MenuCloser>
{};

// Opens both menu levels, lets the case close them, then checks that nothing was chosen or edited
// and that the keyboard and pointer were let go.
TEST_P (X11MenuCloseTest, ClosesTheMenuWithoutAChoice)
{
	const MenuCloser& closer = GetParam ();
	attach ();
	expectDrawn ("after opening");
	rightClick (200, 60);
	auto popups = waitForPopups (1);
	ASSERT_EQ (popups.size (), 1u);
	window->click (popups[0], 30, menuRowCenter (0), 1);
	popups = waitForPopups (2);
	ASSERT_EQ (popups.size (), 2u) << "the zoom submenu opened";

	closer.close (*this, popups);
	EXPECT_TRUE (waitForPopups (0).empty ()) << "no level of the menu is left on the screen";
	// Waiting again and then checking popupWindows catches a menu level that comes back after
	// first vanishing.
	window->runLoop ().runFor (50ms);
	EXPECT_TRUE (window->popupWindows ().empty ());
	EXPECT_TRUE (window->resizeRequests ().empty ()) << "no zoom step was chosen";
	EXPECT_EQ (editor->getZoomFactor (), 0.75);
	EXPECT_TRUE (handler.log.empty ());
	EXPECT_TRUE (window->keyboardIsFree ()) << "the menu let the keyboard go";

	closer.restore (*this);
	EXPECT_TRUE (clickTheModeControl ()) << "the pointer is free again";
}

// ValuesIn runs ClosesTheMenuWithoutAChoice once for each entry of kMenuClosers.
INSTANTIATE_TEST_SUITE_P (Closers, X11MenuCloseTest, ::testing::ValuesIn (kMenuClosers),
                          NamedAfterCase ());

} // namespace
