/*
 * Hosts a plug-in view in a top-level X window over an xcb connection and drives it the way a user
 * would. open connects, requires the XTEST extension and creates an unmapped 1 x 1 window. attach
 * sizes that window to the view, maps it and hands its id to the view. resizeView records each
 * request, resizes the window and confirms the size with onSize. Each method that sends a change
 * to the server, apart from the destructor, ends with sync, so the server has applied the change
 * before the view or a later query looks. Replies are owned through take; readPixels, popupWindows
 * and the XTest helpers read and act on any window, the plug-in's included.
 */
#include "host/x11/hostwindow.h"

#include <cairo.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Zelvo::Host {

using namespace Steinberg;

namespace {

// xcb hands out replies allocated with malloc that the caller must free; wrapping them in
// unique_ptr frees them on every return path, early returns included.
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype (&std::free)>;

template <typename Reply>
ReplyPtr<Reply> take (Reply* reply)
{
	return ReplyPtr<Reply> (reply, &std::free);
}

// The window's background, which shows where the view has not drawn.
constexpr std::uint32_t kBackgroundPixel = 0x808080;

} // namespace

// Outside the image this answers 0, which no pixel from readPixels can equal, since those all
// carry 0xFF in the top byte.
std::uint32_t WindowImage::at (int x, int y) const
{
	if (x < 0 || y < 0 || x >= width || y >= height)
		return 0;
	// Rows are stored one after another, so with width 200 the pixel (3, 2) is at 2 * 200 + 3 =
	// 403; the size_t casts keep the product from overflowing int.
	return pixels[static_cast<std::size_t> (y) * static_cast<std::size_t> (width) +
	              static_cast<std::size_t> (x)];
}

bool WindowImage::writePNG (const std::string& path) const
{
	// An empty image, such as the one readPixels returns when it fails, writes no file.
	if (width <= 0 || height <= 0)
		return false;
	// In cairo's RGB24 format each pixel is a native 32-bit word with the top byte unused, the
	// same layout as pixels. Rows can therefore be copied as they are, but one at a time, because
	// the stride may exceed width * 4.
	cairo_surface_t* surface = cairo_image_surface_create (CAIRO_FORMAT_RGB24, width, height);
	const int stride = cairo_image_surface_get_stride (surface);
	unsigned char* data = cairo_image_surface_get_data (surface);
	for (int y = 0; y < height; ++y)
		std::memcpy (data + y * stride, pixels.data () + static_cast<std::size_t> (y * width),
		             static_cast<std::size_t> (width) * 4);
	// cairo must be told about writes made directly to its data before it reads the surface.
	cairo_surface_mark_dirty (surface);
	const bool written =
	    cairo_surface_write_to_png (surface, path.c_str ()) == CAIRO_STATUS_SUCCESS;
	cairo_surface_destroy (surface);
	return written;
}

IPtr<HostWindow> HostWindow::open (const Options& options, std::string& error)
{
	int screenNumber = 0;
	// A null name means the DISPLAY variable; screenNumber receives that display's default screen.
	// xcb returns a connection object even when it fails, and that object must still be
	// disconnected.
	xcb_connection_t* connection = xcb_connect (nullptr, &screenNumber);
	if (xcb_connection_has_error (connection))
	{
		xcb_disconnect (connection);
		const char* display = std::getenv ("DISPLAY");
		error =
		    std::string ("cannot reach the X server (DISPLAY=") + (display ? display : "") + ")";
		return nullptr;
	}
	// Every synthetic click and key needs XTEST, so a server without it is refused here rather
	// than failing silently later.
	const auto* xtest = xcb_get_extension_data (connection, &xcb_test_id);
	if (!xtest || !xtest->present)
	{
		xcb_disconnect (connection);
		error = "the X server has no XTEST extension";
		return nullptr;
	}
	// Walks the screen list to the default screen, whose root becomes the parent and the base for
	// pointer coordinates.
	auto screens = xcb_setup_roots_iterator (xcb_get_setup (connection));
	for (int i = 0; i < screenNumber && screens.rem; ++i)
		xcb_screen_next (&screens);

	// owned adopts the reference that new creates, so the IPtr holds the only one.
	auto hostWindow = Steinberg::owned (new HostWindow ());
	hostWindow->connection = connection;
	hostWindow->options = options;
	hostWindow->root = screens.data->root;
	hostWindow->window = xcb_generate_id (connection);
	hostWindow->loop = Steinberg::owned (new RunLoop ());
	const std::uint32_t values[] = {kBackgroundPixel};
	// X forbids a zero size, so the window starts at 1 x 1. The background pixel fills wherever
	// the view does not draw, and the window stays unmapped until attach.
	xcb_create_window (connection, XCB_COPY_FROM_PARENT, hostWindow->window, hostWindow->root,
	                   static_cast<std::int16_t> (options.x), static_cast<std::int16_t> (options.y),
	                   1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
	                   XCB_CW_BACK_PIXEL, values);
	hostWindow->sync ();
	return hostWindow;
}

HostWindow::~HostWindow ()
{
	// The view is detached first, so its removed runs while the window it was embedded in still
	// exists.
	if (view)
		detach ();
	xcb_destroy_window (connection, window);
	xcb_disconnect (connection);
}

tresult PLUGIN_API HostWindow::queryInterface (const TUID iid, void** obj)
{
	// QUERY_INTERFACE returns at once for IPlugFrame. The run loop is offered only when options
	// ask for it, and the query goes to the loop itself, so the view receives and counts the
	// loop's own interface.
	QUERY_INTERFACE (iid, obj, IPlugFrame_iid, IPlugFrame)
	if (options.offersRunLoop && FUnknownPrivate::iidEqual (iid, Linux::IRunLoop_iid))
		return loop->queryInterface (iid, obj);
	return FObject::queryInterface (iid, obj);
}

tresult HostWindow::attach (IPlugView* plugView)
{
	// Null and a second attach while a view is already attached are both refused.
	if (!plugView || view)
		return kInvalidArgument;
	view = plugView;
	// The frame is set before attached, so the view can already call resizeView while it attaches.
	view->setFrame (this);
	ViewRect size;
	view->getSize (&size);
	// The window takes the view's size before it is mapped and before the view creates its own
	// window inside it.
	fitView (size.getWidth (), size.getHeight ());
	xcb_map_window (connection, window);
	sync ();
	// The X window id travels as the pointer-sized parent value that kPlatformTypeX11EmbedWindowID
	// calls for.
	const tresult result =
	    view->attached (reinterpret_cast<void*> (static_cast<std::uintptr_t> (window)),
	                    kPlatformTypeX11EmbedWindowID);
	// Runs after attached, because the view's child window exists only from then on.
	stretchView ();
	return result;
}

tresult HostWindow::detach ()
{
	if (!view)
		return kInvalidArgument;
	// removed comes before setFrame (nullptr), and clearing view then drops the host's reference.
	const tresult result = view->removed ();
	view->setFrame (nullptr);
	view = nullptr;
	sync ();
	return result;
}

tresult PLUGIN_API HostWindow::resizeView (IPlugView* plugView, ViewRect* newSize)
{
	if (!plugView || !newSize)
		return kInvalidArgument;
	// The request is recorded before anything else, so it is kept even when onSize fails.
	requests.push_back (*newSize);
	fitView (newSize->getWidth (), newSize->getHeight ());
	const tresult result = plugView->onSize (newSize);
	stretchView ();
	return result;
}

void HostWindow::fitView (int viewWidth, int viewHeight)
{
	// The view's size and the minimum are compared, with at least 1 because X forbids zero: a 400
	// x 300 view with minimumWidth 600 gives a 600 x 300 window.
	width = std::max ({viewWidth, options.minimumWidth, 1});
	height = std::max ({viewHeight, options.minimumHeight, 1});
	const std::uint32_t values[] = {static_cast<std::uint32_t> (width),
	                                static_cast<std::uint32_t> (height)};
	xcb_configure_window (connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
	                      values);
	sync ();
}

void HostWindow::stretchView ()
{
	// Without a minimum the window already matches the view, so only the round trip is needed.
	// With one, every direct child of the window is resized to fill it.
	if (options.minimumWidth > 0 || options.minimumHeight > 0)
	{
		const std::uint32_t values[] = {static_cast<std::uint32_t> (width),
		                                static_cast<std::uint32_t> (height)};
		for (const auto child : childWindows (window))
			xcb_configure_window (connection, child,
			                      XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
	}
	sync ();
}

// GetInputFocus is used as a cheap request that has a reply; waiting for that reply means
// everything sent earlier has been processed, and the reply itself is freed unread.
void HostWindow::sync () const
{
	// A round trip: the server has handled every request sent before it.
	take (xcb_get_input_focus_reply (connection, xcb_get_input_focus (connection), nullptr));
}

std::vector<std::uint32_t> HostWindow::childWindows (std::uint32_t parent) const
{
	// The X server lists children in stacking order, bottom first; a failed query gives an empty
	// list.
	auto tree =
	    take (xcb_query_tree_reply (connection, xcb_query_tree (connection, parent), nullptr));
	if (!tree)
		return {};
	const auto* children = xcb_query_tree_children (tree.get ());
	return std::vector<std::uint32_t> (children,
	                                   children + xcb_query_tree_children_length (tree.get ()));
}

std::vector<std::uint32_t> HostWindow::popupWindows () const
{
	std::vector<std::uint32_t> popups;
	for (const auto child : childWindows (root))
	{
		// Popup menus bypass the window manager through override-redirect. Viewable also requires
		// every ancestor to be mapped, so hidden popups are left out.
		auto attributes = take (xcb_get_window_attributes_reply (
		    connection, xcb_get_window_attributes (connection, child), nullptr));
		if (attributes && attributes->override_redirect &&
		    attributes->map_state == XCB_MAP_STATE_VIEWABLE)
			popups.push_back (child);
	}
	return popups;
}

bool HostWindow::geometry (std::uint32_t target, WindowGeometry& result) const
{
	auto reply =
	    take (xcb_get_geometry_reply (connection, xcb_get_geometry (connection, target), nullptr));
	if (!reply)
		return false;
	result = {reply->x, reply->y, reply->width, reply->height};
	return true;
}

WindowImage HostWindow::readPixels (std::uint32_t target) const
{
	WindowImage image;
	WindowGeometry size;
	if (!geometry (target, size))
		return image;
	// GetImage over all planes returns what the window shows, its children included. The server
	// refuses windows that are not viewable or not fully on screen, and that refusal yields an
	// empty image.
	auto reply =
	    take (xcb_get_image_reply (connection,
	                               xcb_get_image (connection, XCB_IMAGE_FORMAT_Z_PIXMAP, target, 0,
	                                              0, static_cast<std::uint16_t> (size.width),
	                                              static_cast<std::uint16_t> (size.height), ~0u),
	                               nullptr));
	// A 400 x 300 window has 120000 pixels and must arrive as exactly 480000 bytes. Any other
	// pixel layout gives a different length and an empty image.
	const std::size_t count =
	    static_cast<std::size_t> (size.width) * static_cast<std::size_t> (size.height);
	// 24-bit colour in 32-bit words is what the test server (and nearly every other) uses.
	if (!reply || static_cast<std::size_t> (xcb_get_image_data_length (reply.get ())) != count * 4)
		return image;
	image.width = size.width;
	image.height = size.height;
	image.pixels.resize (count);
	std::memcpy (image.pixels.data (), xcb_get_image_data (reply.get ()), count * 4);
	// The server leaves the top byte of each word unspecified, so it is forced to 0xFF.
	for (auto& pixel : image.pixels)
		pixel = 0xff000000u | (pixel & 0xffffffu);
	return image;
}

void HostWindow::unmap (std::uint32_t target)
{
	xcb_unmap_window (connection, target);
	sync ();
}

void HostWindow::map (std::uint32_t target)
{
	xcb_map_window (connection, target);
	sync ();
}

void HostWindow::focus (std::uint32_t target)
{
	// If the target disappears, the focus reverts to its parent.
	xcb_set_input_focus (connection, XCB_INPUT_FOCUS_PARENT, target, XCB_CURRENT_TIME);
	sync ();
}

bool HostWindow::keyboardIsFree ()
{
	// The grab fails with a status such as AlreadyGrabbed when another client holds the keyboard.
	// A successful grab is let go at once, so only the test is left behind.
	auto grab =
	    take (xcb_grab_keyboard_reply (connection,
	                                   xcb_grab_keyboard (connection, 0, root, XCB_CURRENT_TIME,
	                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
	                                   nullptr));
	const bool free = grab && grab->status == XCB_GRAB_STATUS_SUCCESS;
	xcb_ungrab_keyboard (connection, XCB_CURRENT_TIME);
	sync ();
	return free;
}

void HostWindow::movePointer (std::uint32_t target, int x, int y)
{
	// XTest moves the pointer in root coordinates, so the window-relative point is translated
	// first. If the window is gone, nothing moves.
	auto onRoot = take (xcb_translate_coordinates_reply (
	    connection,
	    xcb_translate_coordinates (connection, target, root, static_cast<std::int16_t> (x),
	                               static_cast<std::int16_t> (y)),
	    nullptr));
	if (!onRoot)
		return;
	// A detail of 0 makes the motion absolute rather than relative.
	xcb_test_fake_input (connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, onRoot->dst_x,
	                     onRoot->dst_y, 0);
	sync ();
}

void HostWindow::pressButton (int button)
{
	// The press lands wherever the pointer currently is, which is why click moves it first.
	xcb_test_fake_input (connection, XCB_BUTTON_PRESS, static_cast<std::uint8_t> (button),
	                     XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
	sync ();
}

void HostWindow::releaseButton (int button)
{
	xcb_test_fake_input (connection, XCB_BUTTON_RELEASE, static_cast<std::uint8_t> (button),
	                     XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
	sync ();
}

void HostWindow::click (std::uint32_t target, int x, int y, int button)
{
	// Each step syncs before the next, so the press arrives at the new position and the release
	// after the press.
	movePointer (target, x, y);
	pressButton (button);
	releaseButton (button);
}

void HostWindow::typeKey (std::uint32_t keysym)
{
	const xcb_setup_t* setup = xcb_get_setup (connection);
	// The mapping is requested for every keycode the server reports; keycodes run from at least 8
	// up to at most 255, so the count fits in a byte.
	const auto count = static_cast<std::uint8_t> (setup->max_keycode - setup->min_keycode + 1);
	auto mapping = take (xcb_get_keyboard_mapping_reply (
	    connection, xcb_get_keyboard_mapping (connection, setup->min_keycode, count), nullptr));
	if (!mapping || mapping->keysyms_per_keycode == 0)
		return;
	const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms (mapping.get ());
	const int length = xcb_get_keyboard_mapping_keysyms_length (mapping.get ());
	// Keysyms come keysyms_per_keycode to a keycode, starting at min_keycode. With 4 per keycode,
	// a match at index 37 is keycode min_keycode + 9.
	const auto found = std::find (keysyms, keysyms + length, keysym);
	// A keysym that the keyboard does not map types nothing.
	if (found == keysyms + length)
		return;
	const auto keycode = static_cast<std::uint8_t> (
	    setup->min_keycode + (found - keysyms) / mapping->keysyms_per_keycode);
	for (const int type : {XCB_KEY_PRESS, XCB_KEY_RELEASE})
		xcb_test_fake_input (connection, static_cast<std::uint8_t> (type), keycode,
		                     XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
	sync ();
}

} // namespace Zelvo::Host
