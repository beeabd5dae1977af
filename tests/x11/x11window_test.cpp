// A frame in a window that cairo cannot draw into. cairo answers a surface that it cannot make
// (memory, a broken connection) with a surface in an error state, never with null; this program
// links with cairo_xcb_surface_create wrapped, so that a test can have it answer so.

#include "windowtest.h"

#include "vstgui/lib/cframe.h"

#include <cairo-xcb.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using Zelvo::Host::HostWindow;

namespace {

bool surfacesFail = false;

} // namespace

extern "C" {

cairo_surface_t* __real_cairo_xcb_surface_create (xcb_connection_t* connection,
                                                  xcb_drawable_t drawable, xcb_visualtype_t* visual,
                                                  int width, int height);

cairo_surface_t* __wrap_cairo_xcb_surface_create (xcb_connection_t* connection,
                                                  xcb_drawable_t drawable, xcb_visualtype_t* visual,
                                                  int width, int height)
{
	// An empty size is one of the failures that give a surface in an error state.
	return surfacesFail
	           ? __real_cairo_xcb_surface_create (connection, drawable, visual, 0, 0)
	           : __real_cairo_xcb_surface_create (connection, drawable, visual, width, height);
}

} // extern "C"

namespace {

using namespace VSTGUI;

// Opens a frame in the host's window and closes it again; whether it opened.
bool opensAFrame (HostWindow& host)
{
	auto* frame = new CFrame (CRect (0, 0, 120, 40), nullptr);
	const bool opened =
	    frame->open (reinterpret_cast<void*> (static_cast<uintptr_t> (host.windowID ())),
	                 PlatformType::kX11EmbedWindowID);
	frame->close ();
	return opened;
}

TEST (X11WindowTest, AFrameDoesNotOpenInAWindowThatCairoCannotDrawInto)
{
	ASSERT_TRUE (Zelvo::Testing::useTestDisplay ())
	    << "no X server: run through ctest, which starts one, or set DISPLAY";
	std::string error;
	const auto host = HostWindow::open ({}, error);
	ASSERT_TRUE (host) << error;

	EXPECT_TRUE (opensAFrame (*host)) << "with the surface that cairo makes";
	surfacesFail = true;
	EXPECT_FALSE (opensAFrame (*host)) << "with a surface in an error state";
	surfacesFail = false;
	EXPECT_TRUE (host->childWindows (host->windowID ()).empty ()) << "the window was taken away";
}

} // namespace
