#pragma once

#include "../crect.h"
#include "../vstguifwd.h"

namespace VSTGUI {

/** Kinds of parent a frame can be opened in. kOffscreen: no window; the frame is drawn and
    operated by tests and tools. */
enum class PlatformType : int32_t
{
	kHWND,
	kNSView,
	kUIView,
	kX11EmbedWindowID,
	kDefaultNative,
	kOffscreen
};

/** What a platform needs, beyond the parent, to open a frame there (see X11::FrameConfig). */
class IPlatformFrameConfig
{
public:
	virtual ~IPlatformFrameConfig () noexcept = default;
};

/** What a frame needs of the place it is shown in (a window, or nothing at all). */
class IPlatformFrame
{
public:
	virtual ~IPlatformFrame () noexcept = default;

	/** The rectangle of the frame (its own coordinates) needs drawing. */
	virtual void invalidRect (const CRect& rect) = 0;
	/** The frame took a new size. */
	virtual void setSize (const CRect& size) = 0;
	/** Shows the menu at a point of the frame and answers at once; the choice arrives later
	    through the menu's chooseEntry, or dismiss closes it. False when it cannot be shown. */
	virtual bool showMenu (COptionMenu* menu, const CPoint& where) = 0;
};

} // namespace VSTGUI
