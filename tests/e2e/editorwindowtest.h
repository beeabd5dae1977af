#pragma once

// The built editor in a host's window, for the window tests of each platform: the view of the
// loaded instance's controller, which the platform's fixture attaches to its host's window, and
// offscreen editors of the same controller, which show what the window must show.

#include "../vstgui/framepixels.h"
#include "loadedplugin.h"

#include "host/plugineditor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace Zelvo::EndToEnd {

/** A point of the template's header, at 100 %, where a click hits no control. */
inline constexpr int kHeaderX = 450;
inline constexpr int kHeaderY = 20;

/** The editor's size at 75 %, the zoom it opens at: the template's 660 x 300 times 0.75. */
inline constexpr int kOpeningWidth = 495;
inline constexpr int kOpeningHeight = 225;

/** A right click near the bottom of the screen, where the menu of the four zoom steps does not
    fit below the pointer: the editor, at 75 %, in a bottom corner of the screen, and the click at
    a point of it. */
struct ClickNearTheScreensBottom
{
	const char* name;
	/** The editor in the screen's bottom-right corner, else in its bottom-left one. */
	bool inTheRightCorner;
	/** The point, in the editor. */
	int x;
	int y;
};

inline void PrintTo (const ClickNearTheScreensBottom& click, std::ostream* out)
{
	*out << click.name;
}

inline constexpr ClickNearTheScreensBottom kClicksNearTheScreensBottom[] = {
    {"TwelvePixelsAboveTheBottomEdge", false, kHeaderX * 3 / 4, kOpeningHeight - 12},
    {"InTheBottomRightCorner", true, kOpeningWidth - 12, kOpeningHeight - 12},
};

/** WindowImage is the platform's picture of a window: width, height and at (x, y) as 0xRRGGBB. */
template <typename WindowImage>
class EditorInHostWindowTest : public LoadedPluginTest
{
protected:
	void SetUp () override
	{
		ASSERT_NO_FATAL_FAILURE (LoadedPluginTest::SetUp ());
		ASSERT_NE (instance->controller (), nullptr);
		view = Steinberg::owned (instance->controller ()->createView ("editor"));
		ASSERT_TRUE (view);
	}

	// What the platform's fixture does with its host's window.
	/** Runs the host's loop until the condition holds; false when it did not in time. */
	virtual bool runUntil (const std::function<bool ()>& condition) = 0;
	/** What the editor's window shows. */
	virtual WindowImage readEditorWindow () = 0;
	/** A right click on the editor's window, there, as a person's. */
	virtual void rightClick (int x, int y) = 0;

	/** A right click on the header of the editor at 75 %, the size it opens at. */
	void rightClickTheHeader () { rightClick (kHeaderX * 3 / 4, kHeaderY * 3 / 4); }

	std::unique_ptr<Host::PluginEditor> openOffscreen ()
	{
		return openOffscreenEditor (*instance->controller ());
	}
	/** A new offscreen editor of the same controller, zoomed as a person zooms the one in the
	    window: a right click on the header at 75 %, then the entry of the menu's four zoom steps.
	    Null, with the test failed, when the menu does not offer the entry. */
	std::unique_ptr<Host::PluginEditor> openOffscreenZoomedBy (Steinberg::int32 entry)
	{
		auto editor = openOffscreen ();
		if (!editor)
			return nullptr;
		editor->mouse (VSTGUI::IOffscreenPlugView::kMouseDown, kHeaderX * 0.75, kHeaderY * 0.75,
		               Host::PluginEditor::kRightButton);
		if (editor->menu ().size () != 4u)
		{
			ADD_FAILURE () << "the right click offers " << editor->menu ().size ()
			               << " entries instead of the four zoom steps";
			return nullptr;
		}
		if (!editor->chooseMenuEntry (entry))
		{
			ADD_FAILURE () << "the zoom menu's entry " << entry << " cannot be chosen";
			return nullptr;
		}
		return editor;
	}
	/** Runs the host's loop until the editor's window shows what a new offscreen editor of the same
	    controller draws. */
	void expectSameAsOffscreen (const char* when)
	{
		const auto offscreen = openOffscreen ();
		ASSERT_TRUE (offscreen);
		expectSameAs (*offscreen, when);
	}
	/** Runs the host's loop until the editor's window shows what the offscreen editor draws. */
	void expectSameAs (const Host::PluginEditor& offscreen, const char* when)
	{
		const auto expected = offscreen.render ();
		Testing::expectShown ([this] (const auto& condition) { return runUntil (condition); },
		                      [&] {
			                      return Testing::countImageDifferences (
			                          readEditorWindow (), expected, kEditorBackground);
		                      },
		                      when);
	}

	Steinberg::IPtr<Steinberg::IPlugView> view;
	bool attached = false;
};

} // namespace Zelvo::EndToEnd
