/*
 * Shows an option menu as a cascade of override-redirect windows on the root window, one level per
 * open submenu, each drawn through the X11 window helper. The constructor opens the top level and
 * grabs pointer and keyboard, giving up the menu if either grab fails; the frame then passes it
 * events through takes and handleEvent. Motion hovers rows and opens or closes submenus, a press
 * arms the menu, and a release over a choosable row answers that row's path of indices from the
 * top menu down. Escape, a press outside every level or a broken keyboard grab answer dismissed
 * instead.
 */
#include "x11popupmenu.h"
#include "../../cgraphicspath.h"
#include "x11reply.h"
#include <algorithm>
#include <cmath>

namespace VSTGUI {
namespace X11 {
namespace {

const CColor kBackgroundColor (244, 244, 244);
const CColor kBorderColor (128, 128, 128);
const CColor kHighlightColor (52, 101, 164);
const CColor kTextColor (32, 32, 32);
const CColor kHighlightedTextColor (255, 255, 255);
const CColor kDisabledTextColor (160, 160, 160);
const CColor kSeparatorColor (200, 200, 200);
constexpr CCoord kTextMargin = 10.;

constexpr uint32_t kPointerEvents =
    XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION;
constexpr xcb_keysym_t kEscapeKeysym = 0xff1b;
// Pixels along either axis beyond which the pointer, moved from where it was when the menu
// opened, drags: the tremor of a hand that clicks stays within them.
constexpr CCoord kDragDistance = 8.;

// Asks the server for the keysyms of this one keycode and looks among all of them, so the key
// counts at any shift level; a failed request counts as not Escape.
bool isEscape (xcb_connection_t& connection, xcb_keycode_t key)
{
	auto mapping = take (xcb_get_keyboard_mapping_reply (
	    &connection, xcb_get_keyboard_mapping (&connection, key, 1), nullptr));
	if (!mapping)
		return false;
	const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms (mapping.get ());
	const int count = xcb_get_keyboard_mapping_keysyms_length (mapping.get ());
	return std::find (keysyms, keysyms + count, kEscapeKeysym) != keysyms + count;
}

// Only such an entry highlights and opens its submenu on hover; a disabled entry with a submenu
// still draws its arrow, greyed.
bool opensSubmenu (const CMenuItem& item)
{
	return item.getSubmenu () && item.isEnabled () && !item.isSeparator ();
}

// The mouse buttons that choose entries; the wheel's buttons (4 to 7) do not.
bool isPointerButton (xcb_button_t button)
{
	// Buttons 8 and 9, which the frame passes on as the fourth and fifth, are ignored by the menu
	// as well.
	return button >= 1 && button <= 3;
}

// Measures on a throwaway one-pixel cairo image with the font the rows are drawn in; one image is
// made per call, so per item.
CCoord textWidth (const std::string& text)
{
	CairoImage scratch (1, 1);
	auto context = owned (scratch.createDrawContext ());
	context->setFont (kSystemFont);
	return context->getStringWidth (text.c_str ());
}

// A tick in the check column: from 7 pixels in at the middle, down 4 to 11 pixels in, then up to
// 18 pixels in, 5 above the middle, stroked 2 pixels wide.
void drawCheckMark (CDrawContext& context, const CRect& row, const CColor& color)
{
	auto path = owned (context.createGraphicsPath ());
	if (!path)
		return;
	const CCoord middle = row.top + row.getHeight () / 2.;
	path->beginSubpath (CPoint (row.left + 7., middle));
	path->addLine (CPoint (row.left + 11., middle + 4.));
	path->addLine (CPoint (row.left + 18., middle - 5.));
	context.setFrameColor (color);
	context.setLineWidth (2.);
	context.setDrawMode (kAntiAliasing);
	context.drawGraphicsPath (path, CDrawContext::kPathStroked);
}

// A right-pointing triangle 5 pixels wide and 8 high, its left edge 7 pixels into the arrow
// column.
void drawSubmenuArrow (CDrawContext& context, const CRect& row, const CColor& color)
{
	auto path = owned (context.createGraphicsPath ());
	if (!path)
		return;
	const CCoord middle = row.top + row.getHeight () / 2.;
	const CCoord left = row.right - PopupMenu::kArrowColumnWidth + 7.;
	path->beginSubpath (CPoint (left, middle - 4.));
	path->addLine (CPoint (left + 5., middle));
	path->addLine (CPoint (left, middle + 4.));
	path->closeSubpath ();
	context.setFillColor (color);
	context.setDrawMode (kAntiAliasing);
	context.drawGraphicsPath (path, CDrawContext::kPathFilled);
}

} // namespace

PopupMenu::PopupMenu (xcb_connection_t& xcb, const xcb_screen_t& onScreen, COptionMenu& menu,
                      const CPoint& screenPosition)
: connection (xcb)
, screen (onScreen)
{
	// The pointer's root position is read before the top level opens, so motion later can be
	// measured against where it was.
	auto position = take (xcb_query_pointer_reply (
	    &connection, xcb_query_pointer (&connection, screen.root), nullptr));
	// A failed query or window leaves levels empty, which getMenu, handleEvent and the destructor
	// treat as no menu.
	if (!position || !openLevel (menu, screenPosition))
		return;
	pointerAtOpening = CPoint (position->root_x, position->root_y);
	// Both or neither: the end of the keyboard's grab is how the menu hears that it lost them.
	const xcb_window_t grabWindow = levels.front ().window->getID ();
	auto pointer = take (xcb_grab_pointer_reply (
	    &connection,
	    xcb_grab_pointer (&connection, 0, grabWindow, kPointerEvents, XCB_GRAB_MODE_ASYNC,
	                      XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
	    nullptr));
	auto keyboard = take (
	    xcb_grab_keyboard_reply (&connection,
	                             xcb_grab_keyboard (&connection, 0, grabWindow, XCB_CURRENT_TIME,
	                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
	                             nullptr));
	// Both grabs must succeed; otherwise the windows close and whatever grab was taken is released
	// again.
	if (pointer && pointer->status == XCB_GRAB_STATUS_SUCCESS && keyboard &&
	    keyboard->status == XCB_GRAB_STATUS_SUCCESS)
		return;
	levels.clear ();
	xcb_ungrab_pointer (&connection, XCB_CURRENT_TIME);
	xcb_ungrab_keyboard (&connection, XCB_CURRENT_TIME);
	xcb_flush (&connection);
}

PopupMenu::~PopupMenu () noexcept
{
	// A menu that never opened holds no grabs and no windows.
	if (levels.empty ())
		return;
	// The windows close before the grabs are let go.
	levels.clear ();
	xcb_ungrab_pointer (&connection, XCB_CURRENT_TIME);
	xcb_ungrab_keyboard (&connection, XCB_CURRENT_TIME);
	xcb_flush (&connection);
}

COptionMenu* PopupMenu::getMenu () const
{
	// The top level's option menu; submenus of deeper levels are never answered here.
	return levels.empty () ? nullptr : levels.front ().menu.get ();
}

std::vector<xcb_window_t> PopupMenu::getWindows () const
{
	std::vector<xcb_window_t> windows;
	for (const auto& level : levels)
		windows.push_back (level.window->getID ());
	return windows;
}

bool PopupMenu::ownsWindow (xcb_window_t window) const
{
	return std::any_of (levels.begin (), levels.end (),
	                    [window] (const auto& level) { return level.window->getID () == window; });
}

bool PopupMenu::openLevel (COptionMenu& menu, CPoint position)
{
	Level level;
	level.menu = &menu;
	CCoord widest = 0.;
	CCoord y = kPadding;
	for (const auto& item : *menu.getItems ())
	{
		const CCoord height = item->isSeparator () ? kSeparatorHeight : kRowHeight;
		// Row rectangles are in the level's own coordinates, starting below the top padding; their
		// right edge is set once the width is known.
		level.rows.emplace_back (0., y, 0., y + height);
		y += height;
		if (!item->isSeparator ())
			widest = std::max (widest, textWidth (item->getTitle ().getString ()));
	}
	const CCoord width = std::max<CCoord> (
	    kMinimumWidth, std::ceil (kCheckColumnWidth + widest + kArrowColumnWidth));
	for (auto& row : level.rows)
		row.right = width;
	const CPoint size (width, y + kPadding);

	// On the screen: a level that would reach past the right edge goes to the left of its
	// parent (or against the edge), and one that would reach past the bottom moves up.
	const CPoint screenSize (screen.width_in_pixels, screen.height_in_pixels);
	// For example, on a screen 1920 wide a top level 200 wide asked for at x 1800 moves to 1720,
	// and a submenu of that width whose parent's left edge is 1720 moves to 1520; either is kept
	// at 0 or more.
	if (position.x + size.x > screenSize.x)
	{
		position.x =
		    levels.empty () ? screenSize.x - size.x : levels.back ().screenRect.left - size.x;
		position.x = std::max<CCoord> (position.x, 0.);
	}
	if (position.y + size.y > screenSize.y)
		position.y = std::max<CCoord> (screenSize.y - size.y, 0.);
	level.screenRect = CRect (position, size);

	Window::Setup setup;
	setup.parent = screen.root;
	setup.rect = level.screenRect;
	// Override-redirect keeps the window manager from framing or placing these windows.
	setup.overrideRedirect = true;
	setup.eventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_FOCUS_CHANGE | kPointerEvents;
	level.window = std::make_unique<Window> (connection, setup);
	if (!level.window->isValid ())
		return false;
	// A level is pushed only once its window is valid, so a failed submenu leaves the levels above
	// it as they were.
	level.window->map ();
	levels.push_back (std::move (level));
	draw (levels.back ());
	return true;
}

void PopupMenu::closeLevelsAfter (size_t level)
{
	// Keeps levels 0 to level; with four open, closeLevelsAfter (1) destroys levels 3 and 2 and
	// their windows.
	while (levels.size () > level + 1)
		levels.pop_back ();
}

void PopupMenu::draw (Level& level)
{
	// Redraws the whole level: background, a one-pixel border inset by half a pixel so it covers
	// just the outer pixels, then each row.
	const CRect bounds (0, 0, level.screenRect.getWidth (), level.screenRect.getHeight ());
	level.window->draw (bounds, [&] (CDrawContext& context, const CRect&) {
		context.setDrawMode (kAliasing);
		context.setFillColor (kBackgroundColor);
		context.drawRect (bounds, kDrawFilled);
		context.setFrameColor (kBorderColor);
		context.setLineWidth (1.);
		context.drawRect (CRect (bounds).inset (0.5, 0.5), kDrawStroked);
		context.setFont (kSystemFont);

		const auto& items = *level.menu->getItems ();
		for (size_t index = 0; index < items.size (); ++index)
		{
			const CMenuItem& item = *items[index];
			// Inset by one pixel so a highlight does not cover the border.
			const CRect row = CRect (level.rows[index]).inset (1., 0.);
			if (item.isSeparator ())
			{
				// A half-pixel y makes the one-pixel line fill a single pixel row; a row at top 20
				// with height 7 gives floor (23.5) + 0.5, that is 23.5.
				const CCoord middle = std::floor (row.top + row.getHeight () / 2.) + 0.5;
				context.setDrawMode (kAliasing);
				context.setFrameColor (kSeparatorColor);
				context.setLineWidth (1.);
				context.drawLine (CPoint (row.left + 4., middle), CPoint (row.right - 4., middle));
				continue;
			}
			// A row counts as selectable when isCheckEntry accepts its index or it opens a
			// submenu; only those highlight, and the rest draw grey.
			const bool selectable =
			    level.menu->isCheckEntry (static_cast<int32_t> (index)) || opensSubmenu (item);
			const bool highlighted = selectable && level.hovered == static_cast<int32_t> (index);
			if (highlighted)
			{
				context.setDrawMode (kAliasing);
				context.setFillColor (kHighlightColor);
				context.drawRect (row, kDrawFilled);
			}
			const CColor color = !selectable   ? kDisabledTextColor
			                     : highlighted ? kHighlightedTextColor
			                                   : kTextColor;
			if (item.isChecked ())
				drawCheckMark (context, row, color);
			if (item.getSubmenu ())
				drawSubmenuArrow (context, row, color);
			context.setFontColor (color);
			CRect textRect = row;
			textRect.left += kCheckColumnWidth;
			textRect.right -= kArrowColumnWidth;
			context.drawString (item.getTitle ().data (), textRect, kLeftText);
		}
	});
}

// The answer's level is levels.size () when the point lies outside every level; its row is -1
// inside a level but over no row, such as the padding.
PopupMenu::Hit PopupMenu::hitTest (const CPoint& screenPoint) const
{
	// The deepest level first: submenus may overlap their parents.
	for (size_t index = levels.size (); index-- > 0;)
	{
		const auto& level = levels[index];
		if (!level.screenRect.pointInside (screenPoint))
			continue;
		CPoint local = screenPoint;
		local.offset (-level.screenRect.left, -level.screenRect.top);
		for (size_t row = 0; row < level.rows.size (); ++row)
		{
			if (level.rows[row].pointInside (local))
				return {index, static_cast<int32_t> (row)};
		}
		return {index, -1};
	}
	return {levels.size (), -1};
}

void PopupMenu::hover (const Hit& hit)
{
	// Outside every level only the deepest level loses its highlight; open submenus and their
	// parents' rows stay as they are.
	if (hit.level >= levels.size ())
	{
		auto& deepest = levels.back ();
		if (deepest.hovered != -1)
		{
			deepest.hovered = -1;
			draw (deepest);
		}
		return;
	}
	auto& level = levels[hit.level];
	if (level.hovered != hit.row)
	{
		level.hovered = hit.row;
		draw (level);
	}
	// Hovering an entry that opens a submenu replaces deeper levels with that submenu unless it is
	// already the next level; hovering any other row closes them; padding leaves them open.
	auto* item = hit.row >= 0 ? level.menu->getEntry (hit.row) : nullptr;
	if (item && opensSubmenu (*item))
	{
		const bool alreadyOpen =
		    levels.size () > hit.level + 1 && levels[hit.level + 1].menu == item->getSubmenu ();
		if (!alreadyOpen)
		{
			closeLevelsAfter (hit.level);
			const CRect& row = level.rows[static_cast<size_t> (hit.row)];
			// The submenu's first row lines up with the hovered row, since its window starts
			// kPadding above that row, and it overlaps the parent's right edge by 2 pixels.
			const CPoint position (level.screenRect.right - 2.,
			                       level.screenRect.top + row.top - kPadding);
			openLevel (*item->getSubmenu (), position);
		}
	}
	else if (hit.row >= 0)
	{
		closeLevelsAfter (hit.level);
	}
}

PopupMenu::Outcome PopupMenu::press (const Hit& hit)
{
	// A press outside all levels dismisses; inside, it arms the menu and hovers in case no motion
	// came before it.
	if (hit.level >= levels.size ())
		return {Outcome::Kind::kDismissed, {}};
	armed = true;
	hover (hit);
	return {};
}

PopupMenu::Outcome PopupMenu::release (const Hit& hit)
{
	// Unarmed, the release that ends the click which opened the menu does nothing, so the menu
	// stays open for a second click; rows that open submenus or that isCheckEntry refuses choose
	// nothing either.
	if (!armed || hit.level >= levels.size () || hit.row < 0)
		return {};
	const auto& menu = *levels[hit.level].menu;
	if (!menu.isCheckEntry (hit.row) || menu.getEntry (hit.row)->getSubmenu ())
		return {};
	return {Outcome::Kind::kChosen, pathTo (hit)};
}

std::vector<int32_t> PopupMenu::pathTo (const Hit& hit) const
{
	// Takes each shallower level's hovered row as the entry leading to the next level: hovering
	// row 2 of the top menu and releasing on row 5 of its submenu gives {2, 5}.
	std::vector<int32_t> path;
	for (size_t index = 0; index < hit.level; ++index)
		path.push_back (levels[index].hovered);
	path.push_back (hit.row);
	return path;
}

bool PopupMenu::takes (const xcb_generic_event_t& event) const
{
	switch (event.response_type & ~0x80)
	{
		case XCB_BUTTON_PRESS:
		case XCB_BUTTON_RELEASE:
		case XCB_MOTION_NOTIFY:
		case XCB_KEY_PRESS:
		// While open, every pointer and key event goes to the menu, since its grabs route them to
		// it whichever window they name; exposure and focus only for its own windows.
		case XCB_KEY_RELEASE: return !levels.empty ();
		case XCB_EXPOSE:
			return ownsWindow (reinterpret_cast<const xcb_expose_event_t&> (event).window);
		case XCB_FOCUS_IN:
		case XCB_FOCUS_OUT:
			return ownsWindow (reinterpret_cast<const xcb_focus_in_event_t&> (event).event);
		default: return false;
	}
}

PopupMenu::Outcome PopupMenu::handleEvent (const xcb_generic_event_t& event)
{
	if (levels.empty ())
		return {};
	switch (event.response_type & ~0x80)
	{
		case XCB_KEY_PRESS:
		{
			const auto& key = reinterpret_cast<const xcb_key_press_event_t&> (event);
			if (isEscape (connection, key.detail))
				return {Outcome::Kind::kDismissed, {}};
			return {};
		}
		case XCB_FOCUS_OUT:
		{
			// The keyboard's grab ended without the menu letting it go: the menu's window was
			// taken away or the grab was broken, and the pointer's went with it.
			const auto& focus = reinterpret_cast<const xcb_focus_out_event_t&> (event);
			if (focus.mode == XCB_NOTIFY_MODE_UNGRAB)
				return {Outcome::Kind::kDismissed, {}};
			return {};
		}
		case XCB_EXPOSE:
		{
			const auto& expose = reinterpret_cast<const xcb_expose_event_t&> (event);
			for (auto& level : levels)
			{
				if (level.window->getID () == expose.window)
					level.window->expose (
					    CRect (CPoint (expose.x, expose.y), CPoint (expose.width, expose.height)));
			}
			return {};
		}
		case XCB_MOTION_NOTIFY:
		{
			const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&> (event);
			const CPoint where (motion.root_x, motion.root_y);
			// Moving past kDragDistance on either axis, say 9 pixels right of where the pointer
			// was at opening, arms the menu, so a press-drag-release chooses on release.
			if (std::abs (where.x - pointerAtOpening.x) > kDragDistance ||
			    std::abs (where.y - pointerAtOpening.y) > kDragDistance)
				armed = true;
			hover (hitTest (where));
			return {};
		}
		case XCB_BUTTON_PRESS:
		{
			const auto& button = reinterpret_cast<const xcb_button_press_event_t&> (event);
			if (!isPointerButton (button.detail))
				return {};
			// Root coordinates, since the grabbed pointer's events may report any level's window.
			return press (hitTest (CPoint (button.root_x, button.root_y)));
		}
		case XCB_BUTTON_RELEASE:
		{
			const auto& button = reinterpret_cast<const xcb_button_release_event_t&> (event);
			if (!isPointerButton (button.detail))
				return {};
			const Hit hit = hitTest (CPoint (button.root_x, button.root_y));
			// Hovering first makes the released row current, which keeps the highlight in step
			// with the row that is chosen.
			hover (hit);
			return release (hit);
		}
		default: return {};
	}
}

} // namespace X11
} // namespace VSTGUI
