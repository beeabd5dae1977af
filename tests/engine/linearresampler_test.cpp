/*
 * Checks LinearResampler's convertIn and convertOut against expected samples, the count they
 * return and the phase and lastSample they leave behind. Table cases each run from a fresh
 * resampler through runCase, which also guards the destination past the expected output. Single
 * tests cover negative counts, odd phases and carrying state across calls, and a sweep checks the
 * phase range at several host rates. The stereo suite runs paired resamplers and output filters
 * next to two mono resamplers and filters, block after block, and requires identical samples and
 * state.
 */
#include "engine/linearresampler.h"

#include "engine/onepolefilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Zelvo {
namespace {

// Counts from 1, so ramp (3) is {1, 2, 3}; an output of 0 can then only come from a fresh
// resampler's zero lastSample, never from the source.
std::vector<float> ramp (int count)
{
	std::vector<float> values;
	for (int i = 1; i <= count; ++i)
		values.push_back (static_cast<float> (i));
	return values;
}

// Evenly spaced values: steps (0.0f, 0.5f, 4) is {0, 0.5, 1, 1.5}.
std::vector<float> steps (float first, float increment, int count)
{
	std::vector<float> values;
	for (int i = 0; i < count; ++i)
		values.push_back (first + increment * static_cast<float> (i));
	return values;
}

struct ConvertCase
{
	const char* name;
	std::vector<float> source;
	std::int32_t destinationSize; // capacity for convertIn, count for convertOut
	double step;                  // source rate / destination rate
	std::vector<float> expectedOutput;
	// Compared with the resampler's phase after the call.
	double expectedPhase;
	// Compared with the resampler's lastSample after the call.
	float expectedLastSample;
};

// Destination guard value: samples beyond the returned count must keep it.
constexpr float kUntouched = -999.0f;

using Conversion = std::int32_t (LinearResampler::*) (const float*, std::int32_t, float*,
                                                      std::int32_t, double, double) noexcept;

// Runs one conversion from a zero state; the expected output is all that may be written.
void runCase (Conversion convert, const ConvertCase& c)
{
	SCOPED_TRACE (c.name);
	LinearResampler resampler;
	// Four guard slots past the capacity expose any write beyond it; max keeps the vector's size
	// valid for the negative-capacity case.
	std::vector<float> destination (static_cast<std::size_t> (std::max (c.destinationSize, 0)) + 4,
	                                kUntouched);
	const std::int32_t written =
	    (resampler.*convert) (c.source.data (), static_cast<std::int32_t> (c.source.size ()),
	                          destination.data (), c.destinationSize, 24000.0 * c.step, 24000.0);
	ASSERT_EQ (written, static_cast<std::int32_t> (c.expectedOutput.size ()));
	// Walks the whole buffer, so every slot past the written count must still hold kUntouched.
	for (std::size_t i = 0; i < destination.size (); ++i)
	{
		const float expected = i < c.expectedOutput.size () ? c.expectedOutput[i] : kUntouched;
		EXPECT_EQ (destination[i], expected) << "output " << i;
	}
	EXPECT_EQ (resampler.phase, c.expectedPhase);
	EXPECT_EQ (resampler.lastSample, c.expectedLastSample);
}

TEST (LinearResamplerConvertIn, Cases)
{
	// Step 2 on 1..8: the first output is the zero lastSample, each later output lands two source
	// samples on (2, 4, 6), and lastSample ends at 8. With capacity 5 at step 0.5 the outputs stop
	// at 2, and the expected state is lastSample 3 with phase -0.5.
	const ConvertCase cases[] = {
	    {"step 2 keeps every other sample, one behind",
	     ramp (8),
	     100,
	     2.0,
	     {0, 2, 4, 6},
	     0.0,
	     8.0f},
	    {"step 0.5 interpolates halfway, one behind", ramp (8), 100, 0.5, steps (0.0f, 0.5f, 16),
	     0.0, 8.0f},
	    {"full destination stops reading", ramp (8), 5, 0.5, {0, 0.5f, 1, 1.5f, 2}, -0.5, 3.0f},
	    {"no source", {}, 100, 0.5, {}, 0.0, 0.0f},
	    {"no capacity", ramp (8), 0, 0.5, {}, 0.0, 0.0f},
	    {"negative capacity", ramp (8), -3, 0.5, {}, 0.0, 0.0f},
	};
	for (const ConvertCase& c : cases)
		runCase (&LinearResampler::convertIn, c);
}

TEST (LinearResamplerConvertIn, NegativeSourceCountChangesNothing)
{
	// The braces give phase 0.25 and lastSample 3, so the test can see that neither moves.
	LinearResampler resampler {0.25, 3.0f};
	const float source[] = {1.0f};
	float destination[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
	EXPECT_EQ (resampler.convertIn (source, -1, destination, 4, 48000.0, 24000.0), 0);
	EXPECT_EQ (destination[0], kUntouched);
	EXPECT_EQ (resampler.phase, 0.25);
	EXPECT_EQ (resampler.lastSample, 3.0f);
}

TEST (LinearResamplerConvertOut, Cases)
{
	// At step 0.5, four source samples reach 4 at the ninth output; the tenth repeats 4. With six
	// source samples, eight outputs end at 4, and 5 and 6 leave no trace in lastSample.
	const ConvertCase cases[] = {
	    {"step 0.5 interpolates halfway, one behind", ramp (4), 8, 0.5, steps (0.0f, 0.5f, 8), 0.0,
	     4.0f},
	    {"short source repeats the last sample",
	     ramp (4),
	     10,
	     0.5,
	     {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4},
	     0.0,
	     4.0f},
	    {"unconsumed source is discarded", ramp (6), 8, 0.5, steps (0.0f, 0.5f, 8), 0.0, 4.0f},
	    {"step 2 skips a sample per output", ramp (8), 4, 2.0, {0, 2, 4, 6}, 0.0, 8.0f},
	};
	for (const ConvertCase& c : cases)
		runCase (&LinearResampler::convertOut, c);
}

TEST (LinearResamplerConvertOut, NextCallStartsFromLastConsumedSample)
{
	LinearResampler resampler;
	const std::vector<float> first = ramp (6);
	std::vector<float> destination (8);
	resampler.convertOut (first.data (), 6, destination.data (), 8, 12000.0, 24000.0);
	// Eight halfway steps from 0 consume source samples up to 4, so the next call interpolates
	// from 4.
	ASSERT_EQ (resampler.lastSample, 4.0f);
	const float second[] = {10.0f};
	resampler.convertOut (second, 1, destination.data (), 2, 12000.0, 24000.0);
	EXPECT_EQ (destination[0], 4.0f);
	// Halfway between the carried 4 and the new 10 is 7.
	EXPECT_EQ (destination[1], 7.0f);
}

TEST (LinearResamplerConvertOut, ZeroCountStillWrapsPhase)
{
	// A zero or negative count is returned unchanged, with no write and a null source.
	for (const std::int32_t count : {0, -2})
	{
		LinearResampler resampler {3.75, 1.0f};
		float destination[1] = {kUntouched};
		EXPECT_EQ (resampler.convertOut (nullptr, 0, destination, count, 24000.0, 48000.0), count);
		EXPECT_EQ (destination[0], kUntouched) << "count " << count;
		// 3.75 wraps to 0.75 even though nothing is produced.
		EXPECT_EQ (resampler.phase, 0.75) << "count " << count;
	}
}

TEST (LinearResamplerConvertOut, NegativeOrNaNPhaseInterpolatesFromLastSample)
{
	for (const double phase : {-0.5, std::numeric_limits<double>::quiet_NaN ()})
	{
		LinearResampler resampler {phase, 2.0f};
		const float source[] = {6.0f};
		float destination[1] = {};
		resampler.convertOut (source, 1, destination, 1, 24000.0, 48000.0);
		// The output equals lastSample 2 rather than anything toward the source's 6.
		EXPECT_EQ (destination[0], 2.0f) << "phase " << phase;
	}
}

// The phase stays in [0, 1) after every call, whatever the ratio and the source on hand.
class LinearResamplerPhaseSweep : public ::testing::TestWithParam<double>
{};

TEST_P (LinearResamplerPhaseSweep, ConvertOutLeavesPhaseInUnitRange)
{
	const double hostRate = GetParam ();
	LinearResampler resampler;
	const std::vector<float> source = ramp (40);
	std::vector<float> destination (200);
	// One resampler carries its state across every call: source counts 0, 3, …, 39 against output
	// counts 1, 38, …, 186.
	for (std::int32_t sourceCount = 0; sourceCount <= 40; sourceCount += 3)
		for (std::int32_t count = 1; count <= 200; count += 37)
		{
			resampler.convertOut (source.data (), sourceCount, destination.data (), count, 24000.0,
			                      hostRate);
			ASSERT_GE (resampler.phase, 0.0) << sourceCount << " source, " << count << " outputs";
			ASSERT_LT (resampler.phase, 1.0) << sourceCount << " source, " << count << " outputs";
		}
}

INSTANTIATE_TEST_SUITE_P (HostRates, LinearResamplerPhaseSweep,
                          ::testing::Values (22050.0, 44100.0, 48000.0, 96000.0, 192000.0));

// The stereo conversions give each channel what its mono conversion gives (and, on the way
// out, what the output filter then makes of it), block after block, over rates that deliver
// several, one or no samples per source sample, and with a capacity that fills up.
struct StereoCase
{
	double sourceRate;
	double destinationRate;
	std::int32_t destinationSize; // capacity for convertIn, count for convertOut
};

// Lets gtest show a readable case in failure messages.
void PrintTo (const StereoCase& c, std::ostream* os)
{
	*os << c.sourceRate << " Hz to " << c.destinationRate << " Hz, " << c.destinationSize
	    << " destination samples";
}

class LinearResamplerStereo : public ::testing::TestWithParam<StereoCase>
{};

// Values in [-0.5, 0.5); each seed gives its own fixed sequence.
std::vector<float> noiseOf (std::uint32_t seed, int count)
{
	std::vector<float> values;
	for (int i = 0; i < count; ++i)
	{
		seed = seed * 1664525u + 1013904223u;
		values.push_back (static_cast<float> (seed >> 8) / 16777216.0f - 0.5f);
	}
	return values;
}

TEST_P (LinearResamplerStereo, EachChannelAsItsMonoConversion)
{
	const StereoCase& c = GetParam ();
	LinearResampler left;
	LinearResampler right;
	LinearResampler monoLeft;
	LinearResampler monoRight;
	// Zero state and coefficient 0.7; the copies below let the mono path start from the same
	// filter.
	OnePoleFilter filterL {0.0f, 0, 0.7f};
	OnePoleFilter filterR {0.0f, 0, 0.7f};
	OnePoleFilter monoFilterL = filterL;
	OnePoleFilter monoFilterR = filterR;
	const auto size = static_cast<std::size_t> (c.destinationSize);
	for (int block = 0; block < 6; ++block)
	{
		SCOPED_TRACE ("block " + std::to_string (block));
		// Lengths 37 to 42 shift where each block ends relative to the output periods, and the
		// right channel's seeds (+99) keep the channels different.
		const std::vector<float> sourceL = noiseOf (static_cast<std::uint32_t> (block), 37 + block);
		const std::vector<float> sourceR =
		    noiseOf (static_cast<std::uint32_t> (block) + 99, 37 + block);
		const auto count = static_cast<std::int32_t> (sourceL.size ());
		std::vector<float> stereoL (size);
		std::vector<float> stereoR (size);
		std::vector<float> expectedL (size);
		std::vector<float> expectedR (size);

		const std::int32_t written = convertInStereo (
		    left, right, {sourceL.data (), sourceR.data ()}, count,
		    {stereoL.data (), stereoR.data ()}, c.destinationSize, c.sourceRate, c.destinationRate);
		const std::int32_t writtenL =
		    monoLeft.convertIn (sourceL.data (), count, expectedL.data (), c.destinationSize,
		                        c.sourceRate, c.destinationRate);
		monoRight.convertIn (sourceR.data (), count, expectedR.data (), c.destinationSize,
		                     c.sourceRate, c.destinationRate);
		// The stereo call returns a single count, checked against the left mono conversion's.
		EXPECT_EQ (written, writtenL);
		EXPECT_EQ (stereoL, expectedL);
		EXPECT_EQ (stereoR, expectedR);

		convertOutStereo (left, right, {sourceL.data (), sourceR.data ()}, count,
		                  {stereoL.data (), stereoR.data ()}, c.destinationSize, c.sourceRate,
		                  c.destinationRate, filterL, filterR);
		monoLeft.convertOut (sourceL.data (), count, expectedL.data (), c.destinationSize,
		                     c.sourceRate, c.destinationRate);
		monoRight.convertOut (sourceR.data (), count, expectedR.data (), c.destinationSize,
		                      c.sourceRate, c.destinationRate);
		// Filtering each mono output in order reproduces what convertOutStereo does to its own
		// output.
		for (std::size_t k = 0; k < size; ++k)
		{
			expectedL[k] = monoFilterL.processSample (expectedL[k]);
			expectedR[k] = monoFilterR.processSample (expectedR[k]);
		}
		EXPECT_EQ (stereoL, expectedL);
		EXPECT_EQ (stereoR, expectedR);
		// State must also match, since every block continues from the one before.
		for (const auto& [stereo, mono] :
		     {std::pair {&left, &monoLeft}, std::pair {&right, &monoRight}})
		{
			EXPECT_EQ (stereo->phase, mono->phase);
			EXPECT_EQ (stereo->lastSample, mono->lastSample);
		}
		EXPECT_EQ (filterL.filterState, monoFilterL.filterState);
		EXPECT_EQ (filterR.filterState, monoFilterR.filterState);
	}
}

// 192000 Hz gives eight source samples per output, 24000 into 44100 gives close to two outputs per
// source sample, and 22050 Hz with a capacity of 20 fills the destination, because 37 source
// samples would give about 40 outputs.
INSTANTIATE_TEST_SUITE_P (
    Rates, LinearResamplerStereo,
    ::testing::Values (StereoCase {48000.0, 24000.0, 40}, StereoCase {44100.0, 24000.0, 40},
                       StereoCase {22050.0, 24000.0, 60}, StereoCase {192000.0, 24000.0, 8},
                       StereoCase {24000.0, 44100.0, 70}, StereoCase {22050.0, 24000.0, 20}));

} // namespace
} // namespace Zelvo
