// Interface identifiers of the plug-in view interfaces, which no source of the Debian SDK
// subset defines, and of this layer's own offscreen view interface.

#include "offscreenplugview.h"
#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

namespace Steinberg {

DEF_CLASS_IID (IPlugView)
DEF_CLASS_IID (IPlugFrame)
DEF_CLASS_IID (IPlugViewContentScaleSupport)
#if SMTG_OS_LINUX
DEF_CLASS_IID (Linux::IRunLoop)
DEF_CLASS_IID (Linux::IEventHandler)
DEF_CLASS_IID (Linux::ITimerHandler)
#endif

} // namespace Steinberg

namespace VSTGUI {

DEF_CLASS_IID (IOffscreenPlugView)

} // namespace VSTGUI
