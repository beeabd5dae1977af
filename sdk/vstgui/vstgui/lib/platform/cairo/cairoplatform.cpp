// What the cairo platform provides to the platform-neutral layer.

#include "../platformresources.h"
#include "cairofonts.h"
#include "cairoimage.h"

namespace VSTGUI {

std::unique_ptr<OffscreenImage> OffscreenImage::create (int32_t width, int32_t height)
{
	return std::make_unique<CairoImage> (width, height);
}

void releasePlatformResources ()
{
	CairoFonts::release ();
}

} // namespace VSTGUI
