#pragma once

#include "cpoint.h"

namespace VSTGUI {

/** A bitmap's place in the API. This layer loads no image files, so a bitmap only has a size. */
class CBitmap : public CBaseObject
{
public:
	explicit CBitmap (const CPoint& bitmapSize) : size (bitmapSize) {}
	~CBitmap () noexcept override = default;

	CCoord getWidth () const { return size.x; }
	CCoord getHeight () const { return size.y; }

private:
	CPoint size;
};

} // namespace VSTGUI
