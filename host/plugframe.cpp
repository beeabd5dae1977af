#include "host/plugframe.h"

namespace Zelvo::Host {

using namespace Steinberg;

tresult PLUGIN_API PlugFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
	if (!view || !newSize)
		return kInvalidArgument;
	requests.push_back ({newSize->getWidth (), newSize->getHeight ()});
	// The window now has that size; the editor hears of it as from a resized window.
	view->onSize (newSize);
	return kResultTrue;
}

} // namespace Zelvo::Host
