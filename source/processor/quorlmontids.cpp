#include "processor/quorlmontids.h"

#include "base/source/fstreamer.h"

namespace Zelvo {

bool writeComponentState (Steinberg::IBStream& stream, int32_t mode)
{
	Steinberg::IBStreamer streamer (&stream, kLittleEndian);
	return streamer.writeInt32 (mode);
}

bool readComponentState (Steinberg::IBStream& stream, int32_t& mode)
{
	Steinberg::IBStreamer streamer (&stream, kLittleEndian);
	Steinberg::int32 value = 0;
	if (!streamer.readInt32 (value))
		return false;
	mode = value;
	return true;
}

} // namespace Zelvo
