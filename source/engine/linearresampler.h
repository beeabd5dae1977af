// Sample-rate conversion by linear interpolation, with a phase that carries over from one
// call to the next so that consecutive blocks form one continuous signal.
#pragma once

#include "engine/onepolefilter.h"

#include <cstdint>

namespace Zelvo {

// Each output lies on the straight line from lastSample to the next source sample, at the
// fraction phase, so the output lags the source by one source sample. The step between two
// outputs, in source samples, is sourceRate / destinationRate, derived anew on every call.
struct LinearResampler
{
	// Position of the next output in source samples, counted from lastSample (0) towards the
	// next source sample (1); 1 or more means whole source samples are to be passed over first.
	double phase = 0.0;
	float lastSample = 0.0f; // the source sample consumed most recently

	// Driven by the source: every source sample is read (until the destination is full) and
	// yields one output for every step the phase takes below 1. Returns the samples written,
	// at most destinationCapacity.
	std::int32_t convertIn (const float* source, std::int32_t sourceCount, float* destination,
	                        std::int32_t destinationCapacity, double sourceRate,
	                        double destinationRate) noexcept;

	// Driven by the destination: writes exactly destinationCount samples. Source samples left
	// unconsumed are discarded; when the source runs short the rest repeats lastSample. Leaves
	// phase within [0, 1). Returns destinationCount.
	std::int32_t convertOut (const float* source, std::int32_t sourceCount, float* destination,
	                         std::int32_t destinationCount, double sourceRate,
	                         double destinationRate) noexcept;
};

// The two channels of a stereo signal, read and written.
struct StereoSpan
{
	const float* left;
	const float* right;
};
struct StereoDestination
{
	float* left;
	float* right;
};

// convertIn and convertOut for the two channels of one signal through their two resamplers,
// which must have the same phase, as the engine's always have (they start from the same state
// and see the same counts and rates): the positions are worked out once, from the left
// resampler's phase, for both channels. The samples
// and the resamplers' states come out as the two mono conversions give them. convertOutStereo
// also runs each channel's output filter over its samples as they are made, so that the
// filters' chains of operations overlap those of the conversion; the destination channels
// must not be the same memory.
std::int32_t convertInStereo (LinearResampler& left, LinearResampler& right,
                              const StereoSpan& source, std::int32_t sourceCount,
                              const StereoDestination& destination,
                              std::int32_t destinationCapacity, double sourceRate,
                              double destinationRate) noexcept;
void convertOutStereo (LinearResampler& left, LinearResampler& right, const StereoSpan& source,
                       std::int32_t sourceCount, const StereoDestination& destination,
                       std::int32_t destinationCount, double sourceRate, double destinationRate,
                       OnePoleFilter& filterL, OnePoleFilter& filterR) noexcept;

} // namespace Zelvo
