// Shared helpers of the engine tests: rows of settings, running a row through an engine, and
// signals.
#pragma once

#include "engine/enginetables.h"
#include "engine/reverbengine.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Zelvo::EngineTest {

inline constexpr std::uint32_t kSeed = 0x5EEDu;
inline constexpr float kStep = 1.0f / 8192.0f; // quantiser step of the internal output
// A comb capacity that holds every delay of the mode table (up to 10211 internal samples)
// and keeps preparation quick where the capacity itself is not under test.
inline constexpr float kTestMaxSeconds = 1.0f;

struct StereoBuffer
{
	std::vector<float> left;
	std::vector<float> right;

	explicit StereoBuffer (std::size_t samples, float value = 0.0f)
	: left (samples, value)
	, right (samples, value)
	{}
	std::int32_t size () const { return static_cast<std::int32_t> (left.size ()); }
};

// Cosmos with other combs: combBaseMs added to every comb's delay, and combCount of them.
inline ModeSettings cosmosWith (float combBaseMs, std::int32_t combCount = kModeTable[4].combCount)
{
	ModeSettings settings = kModeTable[4];
	settings.combBaseMs = combBaseMs;
	settings.combCount = combCount;
	return settings;
}

// Runs `input` through the engine in blocks of blockSize and returns the output.
inline StereoBuffer render (ReverbEngine& engine, const ModeSettings& mode,
                            const StereoBuffer& input, std::int32_t blockSize)
{
	StereoBuffer output (input.left.size ());
	for (std::int32_t start = 0; start < input.size (); start += blockSize)
	{
		const std::int32_t count = std::min (blockSize, input.size () - start);
		engine.process (input.left.data () + start, output.left.data () + start,
		                input.right.data () + start, output.right.data () + start, count, mode);
	}
	return output;
}

// A deterministic noise burst of `burstSamples` at the start, silence after it.
inline StereoBuffer noiseBurst (std::size_t samples, std::size_t burstSamples, float amplitude)
{
	StereoBuffer buffer (samples);
	std::uint32_t state = 12345u;
	const auto next = [&] {
		state = state * 1664525u + 1013904223u;
		return (static_cast<float> (state >> 8) / 16777216.0f * 2.0f - 1.0f) * amplitude;
	};
	for (std::size_t i = 0; i < burstSamples && i < samples; ++i)
	{
		buffer.left[i] = next ();
		buffer.right[i] = next ();
	}
	return buffer;
}

} // namespace Zelvo::EngineTest
