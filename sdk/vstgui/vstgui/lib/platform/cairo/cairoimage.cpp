/*
 * Backs an OffscreenImage with a cairo ARGB32 image surface. Draw contexts draw onto that surface
 * through CairoDrawBackend, and getPixel and writePNG read it back after flushing.
 */
#include "cairoimage.h"
#include "../common/premultipliedpixel.h"
#include "cairodrawbackend.h"
#include <algorithm>
#include <cairo.h>

namespace VSTGUI {

// Clamped to at least 1 before the surface is made from the members, which are declared before it,
// so a 0×0 or negative size gives a 1×1 image.
CairoImage::CairoImage (int32_t pixelWidth, int32_t pixelHeight)
: width (std::max (pixelWidth, 1))
, height (std::max (pixelHeight, 1))
, surface (cairo_image_surface_create (CAIRO_FORMAT_ARGB32, this->width, this->height))
{}

CairoImage::~CairoImage () noexcept
{
	cairo_surface_destroy (surface);
}

CDrawContext* CairoImage::createDrawContext ()
{
	cairo_t* cr = cairo_create (surface);
	auto backend = std::make_unique<CairoDrawBackend> (cr);
	// The backend took its own reference, so dropping this one keeps the context alive for as long
	// as the draw context lives.
	cairo_destroy (cr);
	return new CDrawContext (std::move (backend), CRect (0, 0, width, height));
}

CColor CairoImage::getPixel (int32_t x, int32_t y) const
{
	if (x < 0 || y < 0 || x >= width || y >= height)
		return kTransparentCColor;
	// Flushed so that pending drawing reaches the pixel data before it is read.
	cairo_surface_flush (surface);
	const unsigned char* data = cairo_image_surface_get_data (surface);
	const int stride = cairo_image_surface_get_stride (surface);
	uint32_t argb;
	// An ARGB32 pixel is 4 bytes in native byte order and rows lie stride bytes apart: pixel (3,
	// 2) at stride 400 starts at byte 812.
	std::copy_n (data + y * stride + x * 4, 4, reinterpret_cast<unsigned char*> (&argb));
	// cairo keeps colour premultiplied by alpha, so it is turned back into a plain colour.
	return colorFromPremultipliedARGB (argb);
}

bool CairoImage::writePNG (const std::string& path) const
{
	cairo_surface_flush (surface);
	return cairo_surface_write_to_png (surface, path.c_str ()) == CAIRO_STATUS_SUCCESS;
}

} // namespace VSTGUI
