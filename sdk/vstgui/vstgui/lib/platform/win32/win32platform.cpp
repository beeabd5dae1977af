// What the Windows platform provides to the platform-neutral layer.

#include "../platformresources.h"
#include "direct2dimage.h"
#include "direct2dresources.h"

namespace VSTGUI {

std::unique_ptr<OffscreenImage> OffscreenImage::create (int32_t width, int32_t height)
{
	return std::make_unique<Direct2DImage> (width, height);
}

void releasePlatformResources ()
{
	Direct2DResources::release ();
}

} // namespace VSTGUI
