#pragma once

#include "../../controls/coptionmenu.h"
#include "../../events.h"
#include "../iplatformframe.h"
#include "offscreenimage.h"
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {

/** A frame's place when it has no window (PlatformType::kOffscreen): tests and tools draw the
    frame into an image, send it mouse input, and see and choose the menu it shows. */
class OffscreenPlatformFrame : public IPlatformFrame
{
public:
	explicit OffscreenPlatformFrame (CFrame& frame);
	~OffscreenPlatformFrame () noexcept override;

	/** The offscreen place of an open frame, or null when it is shown elsewhere or closed. */
	static OffscreenPlatformFrame* of (const CFrame* frame);

	void invalidRect (const CRect& rect) override;
	void setSize (const CRect& size) override;
	bool showMenu (COptionMenu* menu, const CPoint& where) override;

	// Drawing
	/** An image of the whole frame at its current size (zoom included). */
	std::unique_ptr<OffscreenImage> render () const;
	bool writePNG (const std::string& path) const;
	/** The union of the rectangles that asked to be redrawn since the last clear. */
	CRect getInvalidRect () const { return invalidArea; }
	void clearInvalidRect () { invalidArea = CRect (); }

	// Mouse input, in window coordinates. Each dispatches one event and answers whether it
	// was consumed.
	bool mouseDown (const CPoint& where, MouseEventButtonState buttons);
	bool mouseUp (const CPoint& where, MouseEventButtonState buttons);
	bool mouseMove (const CPoint& where, MouseEventButtonState buttons = {});
	/** A mouse down followed by a mouse up at the same point. */
	void click (const CPoint& where, MouseButton button = MouseButton::Left);

	// The menu shown (one at a time).
	COptionMenu* getOpenMenu () const { return openMenu; }
	CPoint getOpenMenuLocation () const { return openMenuLocation; }
	/** Chooses an entry of the shown menu (path: index in the menu, then in each submenu);
	    false when no menu is shown or the path names no entry that may be chosen. */
	bool chooseMenuEntry (const std::vector<int32_t>& path);
	/** Closes the shown menu without a choice. */
	void dismissMenu ();

private:
	CFrame& frame;
	CRect invalidArea;
	SharedPointer<COptionMenu> openMenu;
	CPoint openMenuLocation;
};

} // namespace VSTGUI
