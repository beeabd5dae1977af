#pragma once

#include "../../crect.h"
#include "../cairo/cairoimage.h"
#include <functional>
#include <memory>
#include <xcb/xcb.h>

using cairo_surface_t = struct _cairo_surface;
using cairo_device_t = struct _cairo_device;

namespace VSTGUI {
namespace X11 {

/** An X window whose content is drawn into an image of the window's size (the back buffer) and
    copied to the window from there, so that an exposed part is repaired without drawing the
    views again. Pixel coordinates; calls on the thread that owns the connection. */
class Window
{
public:
	struct Setup
	{
		xcb_window_t parent {XCB_NONE};
		/** Position in the parent and size, in pixels. */
		CRect rect;
		/** Placed by the program itself, outside any window manager (popup menus). */
		bool overrideRedirect {false};
		uint32_t eventMask {0};
	};

	/** Creates the window, not yet shown. isValid tells whether the X server accepted it (the
	    parent may be no window at all) and cairo can draw into it. */
	Window (xcb_connection_t& connection, const Setup& setup);
	~Window () noexcept;
	Window (const Window&) = delete;
	Window& operator= (const Window&) = delete;

	bool isValid () const;
	xcb_window_t getID () const { return id; }
	/** cairo's state for the window's connection (see CairoDevice); null when not valid. */
	cairo_device_t* getCairoDevice () const;
	int32_t getWidth () const { return backBuffer->getWidth (); }
	int32_t getHeight () const { return backBuffer->getHeight (); }

	void map ();
	/** Resizes the window; the back buffer starts over empty. */
	void setSize (int32_t width, int32_t height);
	/** The window took that size (another client may resize it): the back buffer follows,
	    empty, when the size differs from the back buffer's. False when it already had it. */
	bool takeSize (int32_t width, int32_t height);
	/** Clears the whole pixels that the area touches in the back buffer, lets the drawer draw
	    them (clipped to them, which the drawer is given) and copies them to the window. */
	void draw (const CRect& area, const std::function<void (CDrawContext&, const CRect&)>& drawer);
	/** Copies the area of the back buffer to the window. */
	void expose (const CRect& area);

private:
	xcb_connection_t& connection;
	xcb_window_t id {XCB_NONE};
	cairo_surface_t* surface {nullptr};
	std::unique_ptr<CairoImage> backBuffer;
};

/** Holds cairo's state for one X connection and lets it go before the connection closes:
    cairo keeps that state by the connection's address, which a later connection may reuse. */
class CairoDevice
{
public:
	CairoDevice () = default;
	~CairoDevice () noexcept { reset (); }
	CairoDevice (const CairoDevice&) = delete;
	CairoDevice& operator= (const CairoDevice&) = delete;

	/** Holds the device of the window's connection. */
	void holdFor (const Window& window);
	void reset ();

private:
	cairo_device_t* device {nullptr};
};

/** The description of a visual, found in the connection's setup; null for an unknown visual. */
xcb_visualtype_t* findVisual (xcb_connection_t& connection, xcb_visualid_t visual);

} // namespace X11
} // namespace VSTGUI
