/*
 * Creates X windows that cairo draws into through a back buffer image, from which the changed
 * pixels are copied to the window's xcb surface. The Window constructor looks up the parent's
 * visual with findVisual, creates the window with a checked request and wraps it in a cairo
 * surface. A failure at any step leaves isValid false, and expose, map and takeSize then do
 * nothing. draw paints the back buffer and hands the same pixels to expose, while takeSize
 * replaces the back buffer with an empty one. CairoDevice keeps the cairo device of a window's
 * connection referenced until reset finishes it.
 */
#include "x11window.h"
#include "x11reply.h"
#include <algorithm>
#include <cairo-xcb.h>
#include <cairo.h>
#include <cmath>

namespace VSTGUI {
namespace X11 {
namespace {

// The whole pixels that an area touches.
CRect pixelBounds (const CRect& area)
{
	// Rounds outward, so (0.5, 1.2, 10.1, 20) becomes (0, 1, 11, 20) and a partly covered pixel is
	// cleared and copied whole.
	return CRect (std::floor (area.left), std::floor (area.top), std::ceil (area.right),
	              std::ceil (area.bottom));
}

uint16_t toExtent (CCoord value)
{
	// Rounds, then keeps the value within 1..32767: a size of 0 or less gives 1, and 100.6 gives
	// 101.
	return static_cast<uint16_t> (std::clamp (std::lround (value), 1l, 32767l));
}

} // namespace

xcb_visualtype_t* findVisual (xcb_connection_t& connection, xcb_visualid_t visual)
{
	// Searches each screen, each of its allowed depths and each visual of a depth, and returns the
	// first visual whose id matches.
	for (auto screens = xcb_setup_roots_iterator (xcb_get_setup (&connection)); screens.rem;
	     xcb_screen_next (&screens))
	{
		for (auto depths = xcb_screen_allowed_depths_iterator (screens.data); depths.rem;
		     xcb_depth_next (&depths))
		{
			for (auto visuals = xcb_depth_visuals_iterator (depths.data); visuals.rem;
			     xcb_visualtype_next (&visuals))
			{
				if (visuals.data->visual_id == visual)
					return visuals.data;
			}
		}
	}
	return nullptr;
}

void CairoDevice::holdFor (const Window& window)
{
	// Only the first device is kept. Later calls do nothing while one is held, and an invalid
	// window, whose device is null, leaves the holder empty.
	if (!device && window.getCairoDevice ())
		device = cairo_device_reference (window.getCairoDevice ());
}

void CairoDevice::reset ()
{
	if (!device)
		return;
	// Finishing the device makes cairo drop what it holds for the connection now, not when the
	// last reference goes.
	cairo_device_finish (device);
	cairo_device_destroy (device);
	device = nullptr;
}

Window::Window (xcb_connection_t& xcb, const Setup& setup) : connection (xcb)
{
	const uint16_t width = toExtent (setup.rect.getWidth ());
	const uint16_t height = toExtent (setup.rect.getHeight ());
	// The back buffer is made before any check that can fail, so getWidth, getHeight and draw work
	// even for a window that could not be created.
	backBuffer = std::make_unique<CairoImage> (width, height);

	// The window takes its parent's depth and visual; cairo needs that visual's description.
	auto attributes = take (xcb_get_window_attributes_reply (
	    &connection, xcb_get_window_attributes (&connection, setup.parent), nullptr));
	// Without a reply, for example when the parent is no window, id stays XCB_NONE and there is no
	// surface, so the destructor destroys nothing.
	if (!attributes)
		return;
	auto* visual = findVisual (connection, attributes->visual);
	if (!visual)
		return;

	id = xcb_generate_id (&connection);
	// xcb takes the values in the order of the mask's bits, and override-redirect is the lower
	// bit, so it comes before the event mask.
	const uint32_t values[] = {setup.overrideRedirect ? 1u : 0u, setup.eventMask};
	auto cookie =
	    xcb_create_window_checked (&connection, XCB_COPY_FROM_PARENT, id, setup.parent,
	                               static_cast<int16_t> (std::lround (setup.rect.left)),
	                               static_cast<int16_t> (std::lround (setup.rect.top)), width,
	                               height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
	                               XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
	// On error the id is cleared, so the destructor does not destroy a window the server never
	// made.
	if (auto error = take (xcb_request_check (&connection, cookie)))
	{
		id = XCB_NONE;
		return;
	}
	// The surface gets the back buffer's size, and the visual found above gives cairo the pixel
	// format.
	surface = cairo_xcb_surface_create (&connection, id, visual, width, height);
}

Window::~Window () noexcept
{
	if (surface)
		cairo_surface_destroy (surface);
	if (id != XCB_NONE)
	{
		// The flush sends the destroy at once, even when no later request would push it out.
		xcb_destroy_window (&connection, id);
		xcb_flush (&connection);
	}
}

bool Window::isValid () const
{
	// cairo answers a surface that it cannot make with one in an error state, never with null.
	return surface && cairo_surface_status (surface) == CAIRO_STATUS_SUCCESS;
}

cairo_device_t* Window::getCairoDevice () const
{
	return isValid () ? cairo_surface_get_device (surface) : nullptr;
}

void Window::map ()
{
	if (!isValid ())
		return;
	xcb_map_window (&connection, id);
	xcb_flush (&connection);
}

void Window::setSize (int32_t width, int32_t height)
{
	// takeSize has already resized the surface and the back buffer; the window is only
	// reconfigured when it changed something.
	if (!takeSize (width, height))
		return;
	const uint32_t values[] = {static_cast<uint32_t> (getWidth ()),
	                           static_cast<uint32_t> (getHeight ())};
	xcb_configure_window (&connection, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
	                      values);
	xcb_flush (&connection);
}

bool Window::takeSize (int32_t width, int32_t height)
{
	const uint16_t w = toExtent (width);
	const uint16_t h = toExtent (height);
	// The clamped extents are compared, so asking for a width of 0 on a window 1 pixel wide counts
	// as no change.
	if (!isValid () || (w == getWidth () && h == getHeight ()))
		return false;
	cairo_xcb_surface_set_size (surface, w, h);
	backBuffer = std::make_unique<CairoImage> (w, h);
	return true;
}

void Window::draw (const CRect& area,
                   const std::function<void (CDrawContext&, const CRect&)>& drawer)
{
	CRect pixels = pixelBounds (area);
	pixels.bound (CRect (0, 0, getWidth (), getHeight ()));
	if (pixels.isEmpty ())
		return;
	{
		// The braces end the context's lifetime before expose reads the back buffer.
		auto context = owned (backBuffer->createDrawContext ());
		context->setClipRect (pixels);
		context->clearRect (pixels);
		drawer (*context, pixels);
	}
	expose (pixels);
}

void Window::expose (const CRect& area)
{
	if (!isValid ())
		return;
	CRect pixels = pixelBounds (area);
	pixels.bound (CRect (0, 0, getWidth (), getHeight ()));
	if (pixels.isEmpty ())
		return;
	// Flushing the image surface first makes sure cairo's pending drawing is in its pixels before
	// they serve as the source.
	cairo_surface_flush (backBuffer->getCairoSurface ());
	cairo_t* cr = cairo_create (surface);
	// SOURCE replaces the window's pixels, alpha included, instead of blending the copy onto them.
	cairo_set_operator (cr, CAIRO_OPERATOR_SOURCE);
	cairo_set_source_surface (cr, backBuffer->getCairoSurface (), 0, 0);
	cairo_rectangle (cr, pixels.left, pixels.top, pixels.getWidth (), pixels.getHeight ());
	cairo_fill (cr);
	cairo_destroy (cr);
	cairo_surface_flush (surface);
	xcb_flush (&connection);
}

} // namespace X11
} // namespace VSTGUI
