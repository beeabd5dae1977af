// How the settings of a block become delays, gains and coefficients: the record of the
// engine's per-block set-up, and the conversions and limiting that make it.
#pragma once

#include "engine/enginetables.h"
#include "engine/onepolefilter.h"

#include <cstdint>
#include <limits>

namespace Zelvo {

// Milliseconds to internal samples: 0.001f * 24000 rounds to 24.000002f, one unit in the
// last place above 24.
inline constexpr float kSamplesPerMs = 0.001f * static_cast<float> (kInternalSampleRate);
// Right combs are about 1 % longer than their left partners: 24.000002f * 1.01f = 24.240002f.
inline constexpr float kRightCombSamplesPerMs = kSamplesPerMs * 1.01f;

// Comb c (counted from 0) is delayed by prime * kCombMsPerPrime * (c + 1) + combBaseMs.
inline constexpr float kCombMsPerPrime = 0.25f;
// The comb sum reaches the diffusers scaled by 2/3, shared among the combs in use.
inline constexpr float kDiffuserInputGain = 0.6666667f;

// What process derives from the settings for one block, beyond the lines' delays.
struct BlockSetUp
{
	std::int32_t combs;    // combs per channel that run; 0 or less: none
	float damping;         // coefficient of the low-pass in every comb's feedback path
	float feedback;        // comb feedback gain
	float diffuserScale;   // gain of the comb sum on its way into the diffusers
	float diffusion;       // all-pass coefficient
	float reflectionLevel; // weight of the early reflections in the mix
	float lateLevel;       // weight of the late reverb in the mix
};

// Takes hi for a value above hi or NaN, then lo for a value below lo.
inline float limitTo (float x, float lo, float hi) noexcept
{
	const float upper = x <= hi ? x : hi;
	return upper < lo ? lo : upper;
}

// Truncation toward zero; NaN or a value outside the 32-bit range gives the most negative
// integer, so that a lower limit applied next takes effect.
inline std::int32_t truncateToInt32 (float x) noexcept
{
	constexpr float kTwoTo31 = 2147483648.0f;
	if (!(x >= -kTwoTo31 && x < kTwoTo31))
		return std::numeric_limits<std::int32_t>::min ();
	return static_cast<std::int32_t> (x);
}

inline std::int32_t msToInternalSamples (float ms, float samplesPerMs = kSamplesPerMs) noexcept
{
	return truncateToInt32 (ms * samplesPerMs);
}

// Coefficient of the low-pass inside every comb's feedback path.
inline float dampingCoefficient (float dampingHz) noexcept
{
	const float hz = dampingHz <= kMaxDampingHz ? dampingHz : kMaxDampingHz;
	return limitTo (onePoleCoefficient (hz, kInternalSampleRate), kMinDamping, kMaxDamping);
}

// Scale of the comb sum on its way into the diffusers; 0 when no comb runs.
inline float diffuserInputScale (std::int32_t combs) noexcept
{
	return combs > 0 ? kDiffuserInputGain / static_cast<float> (combs) : 0.0f;
}

} // namespace Zelvo
