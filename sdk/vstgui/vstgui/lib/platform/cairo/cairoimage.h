#pragma once

#include "../offscreen/offscreenimage.h"

using cairo_surface_t = struct _cairo_surface;

namespace VSTGUI {

/** An offscreen image drawn through cairo. */
class CairoImage : public OffscreenImage
{
public:
	/** width, height: in pixels; a size below one pixel is raised to one. */
	CairoImage (int32_t width, int32_t height);
	~CairoImage () noexcept override;
	CairoImage (const CairoImage&) = delete;
	CairoImage& operator= (const CairoImage&) = delete;

	int32_t getWidth () const override { return width; }
	int32_t getHeight () const override { return height; }
	CDrawContext* createDrawContext () override;
	CColor getPixel (int32_t x, int32_t y) const override;
	bool writePNG (const std::string& path) const override;

	/** The cairo surface holding the pixels, for copying them elsewhere. */
	cairo_surface_t* getCairoSurface () const { return surface; }

private:
	int32_t width;
	int32_t height;
	cairo_surface_t* surface;
};

} // namespace VSTGUI
