// The plug-in's editor in a Windows host's window, end to end: the built module loaded by the host
// of our own, its controller's editor attached to a window of the host with kPlatformTypeHWND,
// driven by the host's message loop and clicked through the window's messages.

#include "windowtest.h"
#include "../e2e/loadedplugin.h"

#include "host/plugframe.h"
#include "host/plugineditor.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Steinberg;
using namespace Zelvo::Testing;
using Zelvo::EndToEnd::kEditorBackground;
using Zelvo::EndToEnd::openOffscreenEditor;
using Zelvo::Host::PluginEditor;

namespace {

// A point of the template's header, at 100 %, where a click hits no control.
constexpr int kHeaderX = 450;
constexpr int kHeaderY = 20;

class EditorWindowTest : public Zelvo::EndToEnd::LoadedPluginTest
{
protected:
	static void SetUpTestSuite () { hostWindow = std::make_unique<HostWindow> (); }
	static void TearDownTestSuite () { hostWindow.reset (); }

	void SetUp () override
	{
		LoadedPluginTest::SetUp ();
		ASSERT_NE (instance->controller (), nullptr);
		view = Steinberg::owned (instance->controller ()->createView ("editor"));
		ASSERT_TRUE (view);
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

	void attach ()
	{
		ASSERT_EQ (view->isPlatformTypeSupported (kPlatformTypeHWND), kResultTrue);
		ASSERT_EQ (view->attached (hostWindow->get (), kPlatformTypeHWND), kResultOk);
		attached = true;
	}
	HWND editorWindow () const
	{
		const auto children = childWindows (hostWindow->get ());
		return children.size () == 1 ? children[0] : nullptr;
	}
	/** Runs the message loop until the window shows what the same editor draws offscreen. */
	void expectSameAs (const PluginEditor& offscreen, const char* when)
	{
		const auto expected = offscreen.render ();
		expectShown ([] (const auto& condition) { return pumpUntil (condition); },
		             [&] {
			             return countImageDifferences (readPixels (editorWindow ()), expected,
			                                           kEditorBackground);
		             },
		             when);
	}
	std::unique_ptr<PluginEditor> openOffscreen () { return openOffscreenEditor (*instance->controller ()); }

	static inline std::unique_ptr<HostWindow> hostWindow;
	Zelvo::Host::PlugFrame plugFrame;
	IPtr<IPlugView> view;
	bool attached = false;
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

	auto offscreen = openOffscreen ();
	ASSERT_TRUE (offscreen);
	expectSameAs (*offscreen, "after opening");
	EXPECT_TRUE (readPixels (hostWindow->get ()).writePNG (outputPath ("editorwindow_75.png")));
}

TEST_F (EditorWindowTest, RightClickOffersTheZoomStepsAndTheChosenOneResizesTheWindow)
{
	attach ();
	// Down to the fourth of four flat entries.
	MenuDriver driver ({{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}});
	const HWND child = editorWindow ();
	PostMessageW (child, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM (kHeaderX * 3 / 4, kHeaderY * 3 / 4));
	PostMessageW (child, WM_RBUTTONUP, 0, MAKELPARAM (kHeaderX * 3 / 4, kHeaderY * 3 / 4));
	ASSERT_TRUE (pumpUntil ([&] { return !plugFrame.resizeRequests ().empty (); }))
	    << "choosing UI Zoom 125% asks the host to resize; menus seen: " << driver.levels.size ();
	ASSERT_EQ (driver.levels.size (), 1u) << "the editor's own menu: the host offers none";
	ASSERT_EQ (driver.levels[0].size (), 4u) << "four flat entries";
	for (size_t row = 0; row < driver.levels[0].size (); ++row)
		EXPECT_EQ (driver.levels[0][row].checked, row == 1) << "row " << row << ": only 75 % is checked";
	EXPECT_EQ (plugFrame.resizeRequests ()[0], (Zelvo::Host::PlugFrame::Size {825, 375}));
	RECT client {};
	GetClientRect (child, &client);
	EXPECT_EQ (client.right, 825);
	EXPECT_EQ (client.bottom, 375);

	// The same step on an offscreen editor of the same controller draws the same window.
	auto offscreen = openOffscreen ();
	ASSERT_TRUE (offscreen);
	offscreen->mouse (VSTGUI::IOffscreenPlugView::kMouseDown, kHeaderX * 0.75, kHeaderY * 0.75,
	                  PluginEditor::kRightButton);
	ASSERT_EQ (offscreen->menu ().size (), 4u);
	ASSERT_TRUE (offscreen->chooseMenuEntry (3));
	expectSameAs (*offscreen, "after zooming");
	EXPECT_TRUE (readPixels (hostWindow->get ()).writePNG (outputPath ("editorwindow_125.png")));
}

} // namespace
