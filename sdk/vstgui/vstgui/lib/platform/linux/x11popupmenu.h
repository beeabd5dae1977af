#pragma once

#include "../../controls/coptionmenu.h"
#include "x11window.h"
#include <memory>
#include <vector>

namespace VSTGUI {
namespace X11 {

/** A menu shown by the window platform itself: an override-redirect window at a point of the
    screen, drawn with cairo, that holds the pointer and the keyboard while it is open. An entry
    is chosen with a click, or by dragging the pointer onto it with the button that opened the
    menu still held and releasing the button there; that button's release without a drag chooses
    nothing, also where the menu was moved under the pointer to fit on the screen. A submenu
    opens beside its entry when the pointer rests on it or it is clicked. A click outside every
    level, Escape, and losing its hold on the input (another client took the menu's window away)
    close the menu without a choice. Checked entries carry a check mark whatever the menu's
    style. */
class PopupMenu
{
public:
	/** Layout, in pixels: each level has kPadding above its first and below its last row. */
	static constexpr int32_t kRowHeight = 22;
	static constexpr int32_t kSeparatorHeight = 9;
	static constexpr int32_t kPadding = 4;
	static constexpr int32_t kCheckColumnWidth = 24;
	static constexpr int32_t kArrowColumnWidth = 20;
	static constexpr int32_t kMinimumWidth = 120;

	struct Outcome
	{
		enum class Kind
		{
			kNone,
			kChosen,
			kDismissed
		};
		Kind kind {Kind::kNone};
		/** For kChosen: the index in the menu, then in each submenu on the way. */
		std::vector<int32_t> path;
	};

	/** Opens the menu with its top-left corner at the point (screen coordinates), moved onto the
	    screen where it would reach past an edge, and takes the pointer and the keyboard. isOpen
	    tells whether that worked. */
	PopupMenu (xcb_connection_t& connection, const xcb_screen_t& screen, COptionMenu& menu,
	           const CPoint& screenPosition);
	~PopupMenu () noexcept;
	PopupMenu (const PopupMenu&) = delete;
	PopupMenu& operator= (const PopupMenu&) = delete;

	bool isOpen () const { return !levels.empty (); }
	COptionMenu* getMenu () const;
	/** The window of each open level, the menu's own first. */
	std::vector<xcb_window_t> getWindows () const;
	bool ownsWindow (xcb_window_t window) const;

	/** Whether an event of the connection is the menu's: all pointer and key input while it
	    holds them, and the exposure and focus changes of its windows. */
	bool takes (const xcb_generic_event_t& event) const;
	/** Handles an event that the menu takes. */
	Outcome handleEvent (const xcb_generic_event_t& event);

private:
	struct Level
	{
		SharedPointer<COptionMenu> menu;
		std::unique_ptr<Window> window;
		/** The level's place on the screen. */
		CRect screenRect;
		/** Each entry's row, in the level's window. */
		std::vector<CRect> rows;
		int32_t hovered {-1};
	};
	struct Hit
	{
		size_t level {0};
		int32_t row {-1};
	};

	bool openLevel (COptionMenu& menu, CPoint screenPosition);
	void closeLevelsAfter (size_t level);
	void draw (Level& level);
	/** The level and row under a point of the screen; row -1 over a level's padding, level
	    past the last one outside every level. */
	Hit hitTest (const CPoint& screenPoint) const;
	void hover (const Hit& hit);
	Outcome release (const Hit& hit);
	Outcome press (const Hit& hit);
	std::vector<int32_t> pathTo (const Hit& hit) const;

	xcb_connection_t& connection;
	const xcb_screen_t& screen;
	std::vector<Level> levels;
	/** Set once a button was pressed inside the menu or the pointer went further than a hand's
	    tremor from where it was when the menu opened: from then on, releasing a button over an
	    entry chooses it. Until then a release is the one of the click that opened the menu. */
	bool armed {false};
	CPoint pointerAtOpening;
};

} // namespace X11
} // namespace VSTGUI
