#include "x11frame.h"
#include "../../cframe.h"
#include "../common/framewindow.h"
#include "x11reply.h"
#include <cmath>

namespace VSTGUI {
namespace X11 {
namespace {

// Structure events tell of a resize by the host and of the window being hidden.
constexpr uint32_t kWindowEvents = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_BUTTON_PRESS |
                                   XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION |
                                   XCB_EVENT_MASK_STRUCTURE_NOTIFY;

// The buttons that X reports as held in an event's state (the wheel's are left out).
MouseEventButtonState heldButtons (uint16_t state)
{
	MouseEventButtonState buttons;
	if (state & XCB_BUTTON_MASK_1)
		buttons.add (MouseButton::Left);
	if (state & XCB_BUTTON_MASK_2)
		buttons.add (MouseButton::Middle);
	if (state & XCB_BUTTON_MASK_3)
		buttons.add (MouseButton::Right);
	return buttons;
}

// The mouse button of a press or release; None for the wheel's buttons (4 to 7).
MouseButton buttonOf (xcb_button_t button)
{
	switch (button)
	{
		case 1: return MouseButton::Left;
		case 2: return MouseButton::Middle;
		case 3: return MouseButton::Right;
		case 8: return MouseButton::Fourth;
		case 9: return MouseButton::Fifth;
		default: return MouseButton::None;
	}
}

Modifiers modifiersOf (uint16_t state)
{
	Modifiers modifiers;
	if (state & XCB_MOD_MASK_SHIFT)
		modifiers.add (ModifierKey::Shift);
	if (state & XCB_MOD_MASK_CONTROL)
		modifiers.add (ModifierKey::Control);
	if (state & XCB_MOD_MASK_1)
		modifiers.add (ModifierKey::Alt);
	if (state & XCB_MOD_MASK_4)
		modifiers.add (ModifierKey::Super);
	return modifiers;
}

const xcb_screen_t* screenWithRoot (xcb_connection_t& connection, xcb_window_t root)
{
	for (auto screens = xcb_setup_roots_iterator (xcb_get_setup (&connection)); screens.rem;
	     xcb_screen_next (&screens))
	{
		if (screens.data->root == root)
			return screens.data;
	}
	return nullptr;
}

} // namespace

std::unique_ptr<PlatformFrame> PlatformFrame::create (CFrame& frame, xcb_window_t parent,
                                                      IRunLoop* runLoop)
{
	if (parent == XCB_NONE)
		return nullptr;
	xcb_connection_t* connection = xcb_connect (nullptr, nullptr);
	if (xcb_connection_has_error (connection))
	{
		xcb_disconnect (connection);
		return nullptr;
	}
	std::unique_ptr<PlatformFrame> platform (new PlatformFrame (frame, connection, runLoop));
	if (!platform->openWindow (parent))
		return nullptr;
	return platform;
}

PlatformFrame::PlatformFrame (CFrame& ownerFrame, xcb_connection_t* xcb, IRunLoop* hostRunLoop)
: frame (ownerFrame)
, connection (xcb)
, runLoop (hostRunLoop)
{}

bool PlatformFrame::openWindow (xcb_window_t parent)
{
	const auto geometry = take (xcb_get_geometry_reply (
	    connection.get (), xcb_get_geometry (connection.get (), parent), nullptr));
	if (!geometry)
		return false;
	screen = screenWithRoot (*connection, geometry->root);
	if (!screen)
		return false;

	Window::Setup setup;
	setup.parent = parent;
	setup.rect = CRect (CPoint (), frame.getViewSize ().getSize ());
	setup.eventMask = kWindowEvents;
	window = std::make_unique<Window> (*connection, setup);
	if (!window->isValid ())
		return false;
	cairoDevice.holdFor (*window);
	window->map ();
	invalidArea = CRect (0, 0, window->getWidth (), window->getHeight ());

	if (runLoop)
	{
		const bool registered =
		    runLoop->registerEventHandler (xcb_get_file_descriptor (connection.get ()), this) &&
		    runLoop->registerTimer (kRedrawIntervalMilliseconds, this);
		if (!registered)
		{
			// A run loop that takes only half of it is no use: draw at once instead.
			runLoop->unregisterEventHandler (this);
			runLoop->unregisterTimer (this);
			runLoop = nullptr;
		}
	}
	return true;
}

PlatformFrame::~PlatformFrame () noexcept
{
	*alive = false;
	closeMenu ();
	if (runLoop)
	{
		runLoop->unregisterTimer (this);
		runLoop->unregisterEventHandler (this);
	}
	menu.reset ();
	window.reset ();
	cairoDevice.reset ();
	// A round trip, its reply of no use: the windows are gone when the host hears that the view
	// was removed.
	take (xcb_get_input_focus_reply (connection.get (), xcb_get_input_focus (connection.get ()),
	                                 nullptr));
}

PlatformFrame* PlatformFrame::of (const CFrame* frame)
{
	return frame ? dynamic_cast<PlatformFrame*> (frame->getPlatformFrame ()) : nullptr;
}

std::vector<xcb_window_t> PlatformFrame::getMenuWindows () const
{
	return menu ? menu->getWindows () : std::vector<xcb_window_t> ();
}

void PlatformFrame::invalidRect (const CRect& rect)
{
	if (invalidArea.isEmpty ())
		invalidArea = rect;
	else
		invalidArea.unite (rect);
	if (!runLoop && !drawing)
		redraw ();
}

void PlatformFrame::setSize (const CRect& size)
{
	window->setSize (static_cast<int32_t> (std::lround (size.getWidth ())),
	                 static_cast<int32_t> (std::lround (size.getHeight ())));
	invalidRect (CRect (0, 0, window->getWidth (), window->getHeight ()));
}

bool PlatformFrame::showMenu (COptionMenu* optionMenu, const CPoint& where)
{
	// Without a run loop nobody would hear the clicks of a menu that holds the pointer.
	if (!optionMenu || menu || !runLoop)
		return false;
	const auto translated = take (xcb_translate_coordinates_reply (
	    connection.get (),
	    xcb_translate_coordinates (connection.get (), window->getID (), screen->root,
	                               static_cast<int16_t> (std::lround (where.x)),
	                               static_cast<int16_t> (std::lround (where.y))),
	    nullptr));
	if (!translated)
		return false;
	const CPoint onScreen (translated->dst_x, translated->dst_y);
	auto popup = std::make_unique<PopupMenu> (*connection, *screen, *optionMenu, onScreen);
	if (!popup->isOpen ())
		return false;
	menu = std::move (popup);
	watchAncestors ();
	return true;
}

void PlatformFrame::onEvent ()
{
	handleQueuedEvents (true);
}

void PlatformFrame::onTimer ()
{
	// Waiting for a reply can leave events read but not handled; the descriptor does not tell.
	if (!handleQueuedEvents (false))
		return;
	const auto stillAlive = alive;
	frame.idle ();
	if (*stillAlive)
		redraw ();
}

bool PlatformFrame::handleQueuedEvents (bool readMore)
{
	const auto stillAlive = alive;
	auto* xcb = connection.get ();
	while (auto* raw = readMore ? xcb_poll_for_event (xcb) : xcb_poll_for_queued_event (xcb))
	{
		const auto event = take (raw);
		handleEvent (*event);
		if (!*stillAlive)
			return false;
	}
	// A lost server leaves the descriptor readable for good: stop listening to it.
	if (readMore && xcb_connection_has_error (xcb) && runLoop)
		runLoop->unregisterEventHandler (this);
	return true;
}

void PlatformFrame::handleEvent (const xcb_generic_event_t& event)
{
	if (menu && menu->takes (event))
	{
		handleMenuEvent (event);
		return;
	}
	switch (event.response_type & ~0x80)
	{
		case XCB_EXPOSE:
		{
			const auto& expose = reinterpret_cast<const xcb_expose_event_t&> (event);
			if (expose.window == window->getID ())
				window->expose (
				    CRect (CPoint (expose.x, expose.y), CPoint (expose.width, expose.height)));
			break;
		}
		case XCB_CONFIGURE_NOTIFY:
		{
			const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&> (event);
			if (configure.window != window->getID () ||
			    !window->takeSize (configure.width, configure.height))
				break;
			// Drawn at once: the exposures of the new size come next and show the back buffer.
			invalidRect (CRect (0, 0, window->getWidth (), window->getHeight ()));
			redraw ();
			break;
		}
		case XCB_UNMAP_NOTIFY:
			// The frame's window or, while a menu is shown, a window above it was hidden: the
			// menu would stay on the screen on its own over whatever is there now.
			closeMenu ();
			break;
		case XCB_BUTTON_PRESS:
		{
			const auto& press = reinterpret_cast<const xcb_button_press_event_t&> (event);
			const MouseButton button = buttonOf (press.detail);
			if (press.event != window->getID () || button == MouseButton::None)
				break;
			// The state holds the buttons down before this one.
			MouseEventButtonState buttons = heldButtons (press.state);
			buttons.add (button);
			MouseDownEvent down (CPoint (press.event_x, press.event_y), buttons,
			                     modifiersOf (press.state));
			down.clickCount = 1;
			frame.dispatchEvent (down);
			break;
		}
		case XCB_BUTTON_RELEASE:
		{
			const auto& release = reinterpret_cast<const xcb_button_release_event_t&> (event);
			const MouseButton button = buttonOf (release.detail);
			if (release.event != window->getID () || button == MouseButton::None)
				break;
			MouseEventButtonState buttons = heldButtons (release.state);
			buttons.add (button);
			MouseUpEvent up (CPoint (release.event_x, release.event_y), buttons,
			                 modifiersOf (release.state));
			frame.dispatchEvent (up);
			break;
		}
		case XCB_MOTION_NOTIFY:
		{
			const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&> (event);
			if (motion.event != window->getID ())
				break;
			MouseMoveEvent move (CPoint (motion.event_x, motion.event_y),
			                     heldButtons (motion.state), modifiersOf (motion.state));
			frame.dispatchEvent (move);
			break;
		}
		default: break;
	}
}

void PlatformFrame::handleMenuEvent (const xcb_generic_event_t& event)
{
	const auto outcome = menu->handleEvent (event);
	switch (outcome.kind)
	{
		case PopupMenu::Outcome::Kind::kNone: break;
		case PopupMenu::Outcome::Kind::kDismissed: closeMenu (); break;
		case PopupMenu::Outcome::Kind::kChosen:
		{
			// The menu closes before the choice runs, so that the choice may show another.
			SharedPointer<COptionMenu> chosen (menu->getMenu ());
			removeMenu ();
			chosen->chooseEntry (outcome.path);
			break;
		}
	}
}

void PlatformFrame::redraw ()
{
	if (invalidArea.isEmpty ())
		return;
	const CRect area = invalidArea;
	invalidArea = CRect ();
	drawing = true;
	window->draw (area, [this] (CDrawContext& context, const CRect& pixels) {
		drawFrameWindow (frame, context, pixels);
	});
	drawing = false;
}

void PlatformFrame::closeMenu ()
{
	if (!menu)
		return;
	SharedPointer<COptionMenu> shown (menu->getMenu ());
	removeMenu ();
	if (shown)
		shown->dismiss ();
}

void PlatformFrame::removeMenu ()
{
	menu.reset ();
	const uint32_t none[] = {XCB_EVENT_MASK_NO_EVENT};
	for (const auto ancestor : watchedAncestors)
		xcb_change_window_attributes (connection.get (), ancestor, XCB_CW_EVENT_MASK, none);
	watchedAncestors.clear ();
	xcb_flush (connection.get ());
}

void PlatformFrame::watchAncestors ()
{
	// Hosts hide their editor window (Ardour's close button) without removing the view: the
	// frame's own window then gets no event, only the one that was hidden does.
	const uint32_t structure[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
	for (xcb_window_t current = window->getID ();;)
	{
		const auto tree = take (xcb_query_tree_reply (
		    connection.get (), xcb_query_tree (connection.get (), current), nullptr));
		if (!tree)
			break;
		const xcb_window_t parent = tree->parent;
		if (parent == XCB_NONE || parent == tree->root)
			break;
		xcb_change_window_attributes (connection.get (), parent, XCB_CW_EVENT_MASK, structure);
		watchedAncestors.push_back (parent);
		current = parent;
	}
	xcb_flush (connection.get ());
}

} // namespace X11
} // namespace VSTGUI
