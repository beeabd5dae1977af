#pragma once

#include "base/source/fobject.h"
#include "pluginterfaces/gui/iplugview.h"

#include <vector>

namespace Zelvo::Host {

// VST 3 interfaces have no virtual destructor by design: objects are destroyed through release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** The frame a host gives an editor: resizes the (offscreen) window as the editor asks and
    tells the editor its new size, recording each request. */
class PlugFrame : public Steinberg::FObject, public Steinberg::IPlugFrame
{
public:
	struct Size
	{
		Steinberg::int32 width;
		Steinberg::int32 height;
		bool operator== (const Size&) const = default;
	};

	const std::vector<Size>& resizeRequests () const { return requests; }

	Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view,
	                                          Steinberg::ViewRect* newSize) SMTG_OVERRIDE;

	OBJ_METHODS (PlugFrame, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IPlugFrame)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	std::vector<Size> requests;
};

#pragma GCC diagnostic pop

} // namespace Zelvo::Host
