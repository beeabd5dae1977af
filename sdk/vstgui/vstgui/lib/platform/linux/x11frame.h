#pragma once

#include "../iplatformframe.h"
#include "x11popupmenu.h"
#include "x11runloop.h"
#include "x11window.h"
#include <memory>
#include <vector>

namespace VSTGUI {
namespace X11 {

/** A frame's place in a host's X11 window (PlatformType::kX11EmbedWindowID): a child window of
    the host's window, with its own connection to the X server, drawn with cairo. A host may
    resize that window itself; beyond the frame it shows the frame's background colour. A shown
    menu closes without a choice when the frame's window, or a window above it, is hidden.

    Input and drawing run on the host's run loop, on its thread: the connection's file
    descriptor delivers the window's events (mouse buttons and motion, exposure, resizing and
    hiding, and the input of a shown menu) and a timer redraws, at each tick, what the views
    invalidated since the last one, after the frame's idle work (CFrame::idle). Everything
    registered with the run loop is unregistered when the frame closes. */
class PlatformFrame final : public IPlatformFrame, private IEventHandler, private ITimerHandler
{
public:
	static constexpr uint64_t kRedrawIntervalMilliseconds = 16;

	/** Opens the window in the parent; null when no X server can be reached (the DISPLAY
	    environment variable names it) or the parent is no window there. runLoop may be null. */
	static std::unique_ptr<PlatformFrame> create (CFrame& frame, xcb_window_t parent,
	                                              IRunLoop* runLoop);
	~PlatformFrame () noexcept override;

	/** The X11 place of an open frame, or null when it is shown elsewhere or closed. */
	static PlatformFrame* of (const CFrame* frame);

	xcb_window_t getWindowID () const { return window->getID (); }
	/** The windows of the shown menu's open levels, the menu's own first; empty without one. */
	std::vector<xcb_window_t> getMenuWindows () const;

	void invalidRect (const CRect& rect) override;
	void setSize (const CRect& size) override;
	bool showMenu (COptionMenu* menu, const CPoint& where) override;

private:
	struct ConnectionCloser
	{
		void operator() (xcb_connection_t* connection) const { xcb_disconnect (connection); }
	};

	PlatformFrame (CFrame& frame, xcb_connection_t* connection, IRunLoop* runLoop);
	bool openWindow (xcb_window_t parent);

	void onEvent () override;
	void onTimer () override;
	/** Handles the events that the connection has already read; false once the frame closed
	    while handling one. */
	bool handleQueuedEvents (bool readMore);
	void handleEvent (const xcb_generic_event_t& event);
	void handleMenuEvent (const xcb_generic_event_t& event);
	void redraw ();
	/** Closes the shown menu as dismissed, without a choice. */
	void closeMenu ();
	/** Takes the shown menu off the screen; the caller tells the option menu what became of it. */
	void removeMenu ();
	/** Listens, while a menu is shown, for the windows above the frame's own being hidden. */
	void watchAncestors ();

	CFrame& frame;
	// Declared first, so that it is closed after the windows that use it.
	std::unique_ptr<xcb_connection_t, ConnectionCloser> connection;
	// Let go after the windows, before the connection.
	CairoDevice cairoDevice;
	const xcb_screen_t* screen {nullptr};
	SharedPointer<IRunLoop> runLoop;
	std::unique_ptr<Window> window;
	std::unique_ptr<PopupMenu> menu;
	std::vector<xcb_window_t> watchedAncestors;
	CRect invalidArea;
	/** Set while the views draw: what they invalidate then waits for the next redraw. */
	bool drawing {false};
	/** Cleared when the frame is destroyed, so that a handler that closed the frame through the
	    frame's own calls stops before touching it again. */
	std::shared_ptr<bool> alive {std::make_shared<bool> (true)};
};

} // namespace X11
} // namespace VSTGUI
