/*
 * Converts between the mode parameter's normalized value and a mode index, and stores or loads the
 * mode as the whole component state: one signed 32-bit integer, always read and written
 * little-endian through the SDK's stream helper.
 */
#include "processor/quorlmontids.h"

#include "base/source/fstreamer.h"

#include <algorithm>

namespace Zelvo {

int32_t modeFromNormalized (double value)
{
	// Adding 0.5 rounds to the nearest index: 0.6 gives 2.9, truncated to 2 (kHall), and 0.625
	// gives 3.0, which is kCathedral.
	const double scaled = value * 4.0 + 0.5;
	if (!(scaled >= 0.0))
		return kRoom;
	if (scaled >= static_cast<double> (kCosmos + 1))
		return kCosmos;
	return static_cast<int32_t> (scaled);
}

double normalizedFromMode (double mode)
{
	const double value = mode * 0.25;
	if (!(value >= 0.0))
		return 0.0;
	return std::min (value, 1.0);
}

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
