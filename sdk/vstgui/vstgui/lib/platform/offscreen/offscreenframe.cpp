/*
 * Gives a CFrame a platform frame that has no window. Areas that ask to be redrawn are only
 * collected, and render draws the whole frame into an OffscreenImage when asked. The mouse calls
 * build one event each and dispatch it to the frame. The menu that showMenu accepts is kept until
 * chooseMenuEntry succeeds, dismissMenu is called or the frame is destroyed.
 */
#include "offscreenframe.h"
#include "../../cframe.h"
#include <cmath>

namespace VSTGUI {

OffscreenPlatformFrame::OffscreenPlatformFrame (CFrame& ownerFrame) : frame (ownerFrame)
{}

OffscreenPlatformFrame::~OffscreenPlatformFrame () noexcept
{
	// A menu still shown at destruction is dismissed, so it learns that no choice will come.
	dismissMenu ();
}

OffscreenPlatformFrame* OffscreenPlatformFrame::of (const CFrame* frame)
{
	// dynamic_cast gives null when the frame's platform frame is of another kind or is missing.
	return frame ? dynamic_cast<OffscreenPlatformFrame*> (frame->getPlatformFrame ()) : nullptr;
}

void OffscreenPlatformFrame::invalidRect (const CRect& rect)
{
	// The first rectangle after a clear is taken as it is rather than united with the empty one.
	if (invalidArea.isEmpty ())
		invalidArea = rect;
	else
		invalidArea.unite (rect);
}

void OffscreenPlatformFrame::setSize (const CRect& size)
{
	invalidRect (size);
}

bool OffscreenPlatformFrame::showMenu (COptionMenu* menu, const CPoint& where)
{
	// A second menu is refused while one is shown.
	if (!menu || openMenu)
		return false;
	openMenu = menu;
	openMenuLocation = where;
	return true;
}

std::unique_ptr<OffscreenImage> OffscreenPlatformFrame::render () const
{
	const CRect size = frame.getViewSize ();
	// Partial pixels are rounded up: a frame 100.2 wide gives an image 101 pixels wide.
	auto image = OffscreenImage::create (static_cast<int32_t> (std::ceil (size.getWidth ())),
	                                     static_cast<int32_t> (std::ceil (size.getHeight ())));
	auto context = owned (image->createDrawContext ());
	frame.drawRect (context, size);
	return image;
}

bool OffscreenPlatformFrame::writePNG (const std::string& path) const
{
	return render ()->writePNG (path);
}

bool OffscreenPlatformFrame::mouseDown (const CPoint& where, MouseEventButtonState buttons)
{
	MouseDownEvent event (where, buttons);
	// Every press counts as a single click.
	event.clickCount = 1;
	frame.dispatchEvent (event);
	return event.consumed;
}

bool OffscreenPlatformFrame::mouseUp (const CPoint& where, MouseEventButtonState buttons)
{
	MouseUpEvent event (where, buttons);
	frame.dispatchEvent (event);
	return event.consumed;
}

bool OffscreenPlatformFrame::mouseMove (const CPoint& where, MouseEventButtonState buttons)
{
	MouseMoveEvent event (where, buttons);
	frame.dispatchEvent (event);
	return event.consumed;
}

void OffscreenPlatformFrame::click (const CPoint& where, MouseButton button)
{
	mouseDown (where, button);
	mouseUp (where, button);
}

bool OffscreenPlatformFrame::chooseMenuEntry (const std::vector<int32_t>& path)
{
	if (!openMenu)
		return false;
	// The menu is closed before the choice runs, so that the choice may show another menu.
	SharedPointer<COptionMenu> menu = std::move (openMenu);
	// A successful choice leaves the menu closed; a path that chooses nothing puts the menu back,
	// so it is still shown.
	if (menu->chooseEntry (path))
		return true;
	openMenu = menu;
	return false;
}

void OffscreenPlatformFrame::dismissMenu ()
{
	// openMenu is emptied before dismiss runs.
	if (auto menu = std::move (openMenu))
		menu->dismiss ();
}

} // namespace VSTGUI
