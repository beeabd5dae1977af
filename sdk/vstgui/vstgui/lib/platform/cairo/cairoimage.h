#pragma once

#include "../../ccolor.h"
#include "../../cdrawcontext.h"
#include <memory>
#include <string>

using cairo_surface_t = struct _cairo_surface;

namespace VSTGUI {

/** An offscreen ARGB image drawn through cairo; starts fully transparent. */
class CairoImage
{
public:
	/** width, height: in pixels; a size below one pixel is raised to one. */
	CairoImage (int32_t width, int32_t height);
	~CairoImage () noexcept;
	CairoImage (const CairoImage&) = delete;
	CairoImage& operator= (const CairoImage&) = delete;

	int32_t getWidth () const { return width; }
	int32_t getHeight () const { return height; }

	/** A draw context on the image, with the image's pixels as its coordinates. The caller owns
	    it (forget it); it keeps the image's surface alive while it exists. */
	CDrawContext* createDrawContext ();

	/** The pixel's colour, without premultiplied alpha; transparent outside the image. */
	CColor getPixel (int32_t x, int32_t y) const;

	/** The cairo surface holding the pixels, for copying them elsewhere. */
	cairo_surface_t* getCairoSurface () const { return surface; }

	/** Writes the image as a PNG file; false when the file cannot be written. */
	bool writePNG (const std::string& path) const;

private:
	int32_t width;
	int32_t height;
	cairo_surface_t* surface;
};

} // VSTGUI
