#pragma once

// The meter scale between a linear peak, a meter value (0..1) and decibels. The processor, the
// meter view and the host tools share it; it includes no SDK header, so that all of them can.

#include <algorithm>
#include <cmath>

namespace Zelvo {

// Meter value 0 is kMeterMinDb, 1 is kMeterMaxDb, linear in decibels between.
inline constexpr double kMeterMinDb = -72.0;
inline constexpr double kMeterMaxDb = 12.0;

/** The meter value (0..1) of a linear peak; 0 for silence and NaN, 1 for +12 dB and above. */
inline float meterValueFromPeak (float peak)
{
	const double magnitude = std::fabs (static_cast<double> (peak));
	if (!(magnitude > 0.0))
		return 0.0f;
	const double value =
	    (20.0 * std::log10 (magnitude) - kMeterMinDb) * (1.0 / (kMeterMaxDb - kMeterMinDb));
	if (value < 0.0)
		return 0.0f;
	return static_cast<float> (std::min (value, 1.0));
}

/** The level in decibels that a meter value stands for, in double precision. */
constexpr double decibelsFromMeterValue (float value)
{
	return static_cast<double> (value) * (kMeterMaxDb - kMeterMinDb) + kMeterMinDb;
}

} // namespace Zelvo
