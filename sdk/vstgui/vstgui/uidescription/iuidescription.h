#pragma once

#include "../lib/ccolor.h"
#include "../lib/vstguibase.h"
#include "../lib/vstguifwd.h"

namespace VSTGUI {

/** What view creators may ask of the description that is being built: its named colours, fonts
    and bitmaps, its control tags, and the controller of the views. */
class IUIDescription
{
public:
	virtual ~IUIDescription () noexcept = default;

	virtual CBitmap* getBitmap (UTF8StringPtr name) const = 0;
	virtual CFontDesc* getFont (UTF8StringPtr name) const = 0;
	/** A colour by name or by colour text ("#RRGGBB", "#RRGGBBAA"). */
	virtual bool getColor (UTF8StringPtr name, CColor& color) const = 0;
	/** The tag of a named control tag, or -1. */
	virtual int32_t getTagForName (UTF8StringPtr name) const = 0;
	virtual IControlListener* getControlListener (UTF8StringPtr name) const = 0;
	virtual IController* getController () const = 0;
};

} // namespace VSTGUI
