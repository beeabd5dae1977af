// The plug-in's editor in a Windows host's window, end to end: the built module loaded by the host
// of our own, its controller's editor attached to a window of the host with kPlatformTypeHWND,
// driven by the host's message loop and clicked through the window's messages.

#include "../e2e/editorwindowtest.h"
#include "testnames.h"
#include "windowtest.h"

#include "host/plugframe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Steinberg;
using namespace Zelvo::Testing;
using namespace std::chrono_literals;

namespace {

class EditorWindowTest : public Zelvo::EndToEnd::EditorInHostWindowTest<WindowImage>
{
protected:
	static void SetUpTestSuite () { hostWindow = std::make_unique<HostWindow> (); }
	static void TearDownTestSuite () { hostWindow.reset (); }

	void SetUp () override
	{
		ASSERT_NO_FATAL_FAILURE (EditorInHostWindowTest::SetUp ());
		view->setFrame (&plugFrame);
	}
	void TearDown () override
	{
		if (view)
		{
			if (attached)
				view->removed ();
			view->setFrame (nullptr);
		}
		view = nullptr;
	}

	bool runUntil (const std::function<bool ()>& condition) override
	{
		return pumpUntil (condition);
	}
	WindowImage readEditorWindow () override { return readPixels (editorWindow ()); }
	void rightClick (int x, int y) override { postRightClick (editorWindow (), x, y); }

	void attach ()
	{
		ASSERT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultTrue);
		ASSERT_EQ (view->attached (hostWindow->get (), kPlatformTypeHWND), kResultOk);
		attached = true;
	}
	HWND editorWindow () const { return Zelvo::Testing::editorWindow (hostWindow->get ()); }

	static inline std::unique_ptr<HostWindow> hostWindow;
	Zelvo::Host::PlugFrame plugFrame;
};

TEST_F (EditorWindowTest, OpensAt75PercentShowingTheDescriptionsLayout)
{
	attach ();
	const HWND child = editorWindow ();
	ASSERT_NE (child, nullptr) << "one child window in the host's window";
	RECT client {};
	GetClientRect (child, &client);
	EXPECT_EQ (client.right, 495) << "660 x 0.75";
	EXPECT_EQ (client.bottom, 225) << "300 x 0.75";
	EXPECT_EQ (view->canResize (), kResultFalse);

	expectSameAsOffscreen ("after opening");
	EXPECT_TRUE (readPixels (hostWindow->get ()).writePNG (outputPath ("editorwindow_75.png")));
}

TEST_F (EditorWindowTest, RightClickOffersTheZoomStepsAndTheChosenOneResizesTheWindow)
{
	attach ();
	// Down to the fourth of four flat entries.
	MenuDriver driver ({{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}});
	const HWND child = editorWindow ();
	rightClickTheHeader ();
	ASSERT_TRUE (pumpUntil ([&] { return !plugFrame.resizeRequests ().empty (); }))
	    << "choosing UI Zoom 125% asks the host to resize; menus seen: " << driver.levels.size ();
	ASSERT_EQ (driver.levels.size (), 1u) << "the editor's own menu: the host offers none";
	ASSERT_EQ (driver.levels[0].size (), 4u) << "four flat entries";
	for (size_t row = 0; row < driver.levels[0].size (); ++row)
		EXPECT_EQ (driver.levels[0][row].checked, row == 1)
		    << "row " << row << ": only 75 % is checked";
	EXPECT_EQ (plugFrame.resizeRequests ()[0], (Zelvo::Host::PlugFrame::Size {825, 375}));
	RECT client {};
	GetClientRect (child, &client);
	EXPECT_EQ (client.right, 825);
	EXPECT_EQ (client.bottom, 375);

	// The same step on an offscreen editor of the same controller draws the same window.
	auto offscreen = openOffscreenZoomedBy (3);
	ASSERT_TRUE (offscreen);
	expectSameAs (*offscreen, "after zooming");
	EXPECT_TRUE (readPixels (hostWindow->get ()).writePNG (outputPath ("editorwindow_125.png")));
}

class EditorWindowNearTheScreensBottomTest
: public EditorWindowTest,
  public ::testing::WithParamInterface<Zelvo::EndToEnd::ClickNearTheScreensBottom>
{
protected:
	void TearDown () override
	{
		EditorWindowTest::TearDown ();
		// Back where the other cases have it.
		SetWindowPos (hostWindow->get (), nullptr, hostAtStart.left, hostAtStart.top, 0, 0,
		              SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
	}

	/** Moves the host's window so that the editor's lies in a bottom corner of the screen. */
	void moveTheEditorIntoABottomCorner (bool right)
	{
		RECT editor {};
		GetWindowRect (editorWindow (), &editor);
		GetWindowRect (hostWindow->get (), &hostAtStart);
		const int dx = right ? GetSystemMetrics (SM_CXSCREEN) - editor.right : -editor.left;
		const int dy = GetSystemMetrics (SM_CYSCREEN) - editor.bottom;
		SetWindowPos (hostWindow->get (), nullptr, hostAtStart.left + dx, hostAtStart.top + dy, 0,
		              0, SWP_NOSIZE | SWP_NOZORDER);
	}

	RECT hostAtStart {};
};

// The native menu places itself (Wine's moves it up over the pointer, as the editor's own X11
// menu does): wherever that is, the release of the right click that opened it chooses nothing,
// and a click on an entry then chooses it. The clicks go through the system's input, as a
// person's do: the menu gets the release of the click that opened it.
TEST_P (EditorWindowNearTheScreensBottomTest, TheOpeningRightClicksReleaseChoosesNothing)
{
	const auto& click = GetParam ();
	attach ();
	moveTheEditorIntoABottomCorner (click.inTheRightCorner);
	SetForegroundWindow (hostWindow->get ());
	pumpFor (50ms);

	bool openAfterTheRelease = false;
	size_t resizesWhileOpen = 0;
	// Runs from the menu's own loop once it has handled the input queued before: a timer's message
	// comes after all input, the opening click's release among it.
	MenuDriver driver (hostWindow->get (), [&] {
		const HWND menu = shownMenuWindow ();
		openAfterTheRelease = menu != nullptr;
		resizesWhileOpen = plugFrame.resizeRequests ().size ();
		RECT entry {};
		if (menu && GetMenuItemRect (
		                nullptr, reinterpret_cast<HMENU> (SendMessageW (menu, MN_GETHMENU, 0, 0)),
		                0, &entry))
			clickOnScreen ({(entry.left + entry.right) / 2, (entry.top + entry.bottom) / 2},
			               MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
	});
	POINT point {click.x, click.y};
	ClientToScreen (editorWindow (), &point);
	clickOnScreen (point, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
	ASSERT_TRUE (pumpUntil ([&] { return driver.acted && !plugFrame.resizeRequests ().empty (); }))
	    << "menus seen: " << driver.levels.size ();
	EXPECT_TRUE (openAfterTheRelease) << "the release closed nothing";
	EXPECT_EQ (resizesWhileOpen, 0u) << "and chose no step";
	ASSERT_EQ (plugFrame.resizeRequests ().size (), 1u);
	EXPECT_EQ (plugFrame.resizeRequests ()[0], (Zelvo::Host::PlugFrame::Size {330, 150}))
	    << "the click on the first entry chose UI Zoom 50%";
}

INSTANTIATE_TEST_SUITE_P (Clicks, EditorWindowNearTheScreensBottomTest,
                          ::testing::ValuesIn (Zelvo::EndToEnd::kClicksNearTheScreensBottom),
                          NamedAfterCase ());

} // namespace
