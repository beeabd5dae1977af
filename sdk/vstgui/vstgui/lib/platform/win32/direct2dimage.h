#pragma once

#include "../offscreen/offscreenimage.h"
#include <memory>
#include <windows.h>

namespace VSTGUI {

/** An offscreen image drawn through Direct2D into a WIC bitmap: 32 bits a pixel with
    premultiplied alpha, at 96 dots an inch, so that one unit of the draw context is one pixel. */
class Direct2DImage : public OffscreenImage
{
public:
	/** width, height: in pixels; a size below one pixel is raised to one. */
	Direct2DImage (int32_t width, int32_t height);
	~Direct2DImage () noexcept override;
	Direct2DImage (const Direct2DImage&) = delete;
	Direct2DImage& operator= (const Direct2DImage&) = delete;

	int32_t getWidth () const override { return width; }
	int32_t getHeight () const override { return height; }
	CDrawContext* createDrawContext () override;
	CColor getPixel (int32_t x, int32_t y) const override;
	bool writePNG (const std::string& path) const override;
	/** Copies the pixels of the area, as 32-bit premultiplied ARGB (BGRA in memory), into the
	    same places of destination, which holds width x height of them row after row from the
	    top; the rest of destination stays as it is. False when the area is empty or not inside
	    the image (nothing is copied then), or when the drawing could not be finished or read. */
	bool copyPixels (const RECT& area, uint32_t* destination) const;

private:
	class BitmapTarget;

	int32_t width;
	int32_t height;
	/** Null when Windows could not provide the bitmap; the image then stays transparent. */
	std::shared_ptr<BitmapTarget> target;
};

} // namespace VSTGUI
