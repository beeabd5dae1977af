#pragma once

#include "../../ccolor.h"
#include "../../cdrawcontext.h"
#include <memory>
#include <string>

namespace VSTGUI {

/** An offscreen ARGB image that starts fully transparent, drawn through the platform's drawing
    library (cairo on Linux, Direct2D on Windows). */
class OffscreenImage
{
public:
	/** width, height: in pixels; a size below one pixel is raised to one. */
	static std::unique_ptr<OffscreenImage> create (int32_t width, int32_t height);

	virtual ~OffscreenImage () noexcept = default;

	virtual int32_t getWidth () const = 0;
	virtual int32_t getHeight () const = 0;

	/** A draw context on the image, with the image's pixels as its coordinates. The caller owns
	    it (forget it); it keeps the image's pixels alive while it exists. */
	virtual CDrawContext* createDrawContext () = 0;

	/** The pixel's colour, without premultiplied alpha; transparent outside the image. */
	virtual CColor getPixel (int32_t x, int32_t y) const = 0;

	/** Writes the image as a PNG file; false when the file cannot be written. */
	virtual bool writePNG (const std::string& path) const = 0;
};

} // namespace VSTGUI
