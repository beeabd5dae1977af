/*
 * Gives noEvent one static, default-built Event shared by every call.
 */
#include "events.h"

namespace VSTGUI {

const Event& noEvent ()
{
	static const Event event;
	return event;
}

} // namespace VSTGUI
