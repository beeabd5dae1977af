#pragma once

// What the X11 window tests share: their X server, where they write images, how they read and
// choose in the editor's own popup menu, and what an attached or a removed view holds of the
// host's.

#include "../vstgui/framepixels.h"
#include "host/x11/hostwindow.h"
#include "vstgui/lib/platform/linux/x11popupmenu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Zelvo::Testing {

/** The keysym of Escape, for HostWindow::typeKey. */
inline constexpr std::uint32_t kEscapeKeysym = 0xff1b;

/** How long a test waits for the X server and the editor to show what it expects. */
inline constexpr auto kPatience = std::chrono::seconds (3);

/** Points DISPLAY at the tests' X server: the private one that ctest starts (tests/x11/xvfb.sh
    writes its display to QUORLMONT_TEST_DISPLAY_FILE), else the one DISPLAY names. False when
    there is none. */
inline bool useTestDisplay ()
{
	std::ifstream file (QUORLMONT_TEST_DISPLAY_FILE);
	std::string display;
	if (file >> display)
		return ::setenv ("DISPLAY", display.c_str (), 1) == 0;
	const char* current = std::getenv ("DISPLAY");
	return current && *current;
}

inline std::string outputPath (const std::string& name)
{
	return (std::filesystem::path (QUORLMONT_TEST_OUTPUT_DIR) / name).string ();
}

using VSTGUI::X11::PopupMenu;

/** The vertical middle of a row of the popup menu, in the menu's window. */
inline int menuRowCenter (int row)
{
	return PopupMenu::kPadding + row * PopupMenu::kRowHeight + PopupMenu::kRowHeight / 2;
}

/** The dark pixels (a check mark) in the check column of a row of the popup menu. */
inline int checkMarkPixels (const Host::WindowImage& menu, int row)
{
	const int top = PopupMenu::kPadding + row * PopupMenu::kRowHeight;
	int dark = 0;
	for (int y = top + 4; y < top + PopupMenu::kRowHeight - 4; ++y)
	{
		for (int x = 4; x < PopupMenu::kCheckColumnWidth - 2; ++x)
		{
			const std::uint32_t pixel = menu.at (x, y);
			if (((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff) < 300)
				++dark;
		}
	}
	return dark;
}

/** Checks that of a popup menu's rows only the one given carries a check mark. */
inline void expectOnlyRowChecked (const Host::WindowImage& menu, int rows, int checkedRow)
{
	for (int row = 0; row < rows; ++row)
	{
		if (row == checkedRow)
			EXPECT_GT (checkMarkPixels (menu, row), 5) << "row " << row << " is checked";
		else
			EXPECT_EQ (checkMarkPixels (menu, row), 0) << "row " << row << " is not checked";
	}
}

/** Checks a popup menu of the four zoom steps: its height, and a check mark on the current
    step's row alone; writes what it shows to the tests' output folder under fileName. */
inline void expectZoomStepsMenu (const Host::HostWindow& window, std::uint32_t menu, int checkedRow,
                                 const std::string& fileName)
{
	Host::WindowGeometry geometry;
	ASSERT_TRUE (window.geometry (menu, geometry));
	EXPECT_EQ (geometry.height, 2 * PopupMenu::kPadding + 4 * PopupMenu::kRowHeight)
	    << "four zoom steps";
	const auto steps = window.readPixels (menu);
	EXPECT_TRUE (steps.writePNG (outputPath (fileName)));
	expectOnlyRowChecked (steps, 4, checkedRow);
}

/** Clicks a row of a popup menu of zoom steps and runs the host's loop until the editor asks the
    host to resize; false when it did not in time. */
inline bool chooseZoomStep (Host::HostWindow& window, std::uint32_t menu, int row)
{
	window.click (menu, 40, menuRowCenter (row), 1);
	return window.runLoop ().runUntil ([&] { return !window.resizeRequests ().empty (); },
	                                   kPatience);
}

/** Checks what an attached view registered with the host's run loop: the X connection's
    descriptor and the redraw timer. */
inline void expectRegisteredWithTheRunLoop (Host::HostWindow& window)
{
	EXPECT_EQ (window.runLoop ().eventHandlerCount (), 1u) << "the X connection's descriptor";
	EXPECT_EQ (window.runLoop ().timerCount (), 1u) << "the redraw timer";
}

/** Checks that a view that the host removed left nothing behind: no window in the host's
    window, no popup menu, nothing registered with the host's run loop. */
inline void expectNothingLeftBehind (Host::HostWindow& window)
{
	EXPECT_TRUE (window.childWindows (window.windowID ()).empty ()) << "the child window is gone";
	EXPECT_TRUE (window.popupWindows ().empty ()) << "and the menu with it";
	EXPECT_EQ (window.runLoop ().eventHandlerCount (), 0u);
	EXPECT_EQ (window.runLoop ().timerCount (), 0u);
}

/** The editor's window: the one child of the host's window; 0 when there is none or more. */
inline std::uint32_t editorWindow (const Host::HostWindow& window)
{
	const auto children = window.childWindows (window.windowID ());
	return children.size () == 1 ? children.front () : 0;
}

/** Runs the host's loop until that many popup menus are shown; the ones shown on return. */
inline std::vector<std::uint32_t> waitForPopups (Host::HostWindow& window, std::size_t count)
{
	std::vector<std::uint32_t> popups;
	window.runLoop ().runUntil (
	    [&] {
		    popups = window.popupWindows ();
		    return popups.size () == count;
	    },
	    kPatience);
	return popups;
}

/** Runs the host's loop until the editor's window has the size (another connection resizes it,
    so the host sees the new size a moment later); the window's geometry on return. */
inline Host::WindowGeometry waitForSize (Host::HostWindow& window, int width, int height)
{
	Host::WindowGeometry geometry;
	window.runLoop ().runUntil (
	    [&] {
		    return window.geometry (editorWindow (window), geometry) && geometry.width == width &&
		           geometry.height == height;
	    },
	    kPatience);
	return geometry;
}

} // namespace Zelvo::Testing
