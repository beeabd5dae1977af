/*
 * Checks what ReverbEngine::process does per block: the conversion helpers of the block set-up,
 * the delays, taps and coefficients a block loads from its settings, and the guards on block
 * length and preparation. The output stage is checked against DitherReference, which replays the
 * seeded generator, so silent input must reproduce the engine's quantised dither exactly. Further
 * tests cover the signal path (no combs, the limit before the late filters, one-sample blocks),
 * recovery from non-finite input, decay of states to exact zero, restoration of the caller's
 * MXCSR, and the timing of the first reflection across host rates and block sizes.
 */
#include "engine/blocksetup.h"
#include "enginetesthelpers.h"
#include "testnames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include <pmmintrin.h>
#include <xmmintrin.h>

namespace Zelvo {
namespace {

using EngineTest::kSeed;
using EngineTest::kStep;
using EngineTest::noiseBurst;
using EngineTest::render;
using EngineTest::StereoBuffer;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN ();
constexpr float kInfinity = std::numeric_limits<float>::infinity ();
constexpr float kFloatMax = std::numeric_limits<float>::max ();
// Preset in output buffers; a sample still equal to it was never written.
constexpr float kUntouched = 7.0f;

// Names of kModeTable rows 0 to 4, used only in failure messages.
const char* const kModeNames[] = {"Room", "Plate", "Hall", "Cathedral", "Cosmos"};

// A seeded engine prepared at 48 kHz.
class ReverbEngineProcess : public ::testing::Test
{
protected:
	// Every test starts from a newly prepared engine, so set-up from another test cannot leak in.
	void SetUp () override { engine.prepare (48000.0, EngineTest::kTestMaxSeconds); }

	ReverbEngine engine {kSeed};
};

// ---- Conversions of the per-block set-up ----

TEST (BlockSetUp, MillisecondConversionFactors)
{
	// 24 internal samples per millisecond on the left; right combs use 24.24, one percent more,
	// which is why their delays come out slightly longer.
	EXPECT_EQ (kSamplesPerMs, 24.000002f);
	EXPECT_EQ (kRightCombSamplesPerMs, 24.240002f);
}

TEST (BlockSetUp, MillisecondsToInternalSamples)
{
	constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min ();
	struct Case
	{
		float ms;
		std::int32_t expected;
	};
	// Conversion truncates toward zero: 3.1 ms × 24 = 74.4 gives 74, 0.04 ms gives 0.96 and so 0,
	// −1 ms gives −24. NaN, the infinities and products beyond int32 (9e7 ms × 24 = 2.16e9) give
	// INT32_MIN, while 8e7 ms × 24 still fits.
	const Case cases[] = {
	    {17.0f, 408},
	    {0.0f, 0},
	    {-1.0f, -24},
	    {3.1f, 74},
	    {0.04f, 0},
	    {kNaN, kMin},
	    {kInfinity, kMin},
	    {-kInfinity, kMin},
	    // 1920000160 rounded to single precision
	    {8.0e7f, 1920000128},
	    {9.0e7f, kMin},
	    {-9.0e7f, kMin},
	};
	for (const Case& c : cases)
		EXPECT_EQ (msToInternalSamples (c.ms), c.expected) << c.ms << " ms";
}

TEST (BlockSetUp, DampingCoefficient)
{
	struct Case
	{
		float hz;
		double expected; // seven significant digits
	};
	// Frequencies above the limit, NaN and infinity all give the 10000 Hz coefficient; 0 Hz and
	// below give 0.02.
	const auto atLimit = static_cast<double> (dampingCoefficient (10000.0f));
	const Case cases[] = {
	    {7500.0f, 0.8596331}, {7100.0f, 0.8441367}, {7000.0f, 0.8400023},
	    {9500.0f, 0.9168488}, {0.0f, 0.02},         {-500.0f, 0.02},
	    {20000.0f, atLimit},  {kNaN, atLimit},      {kInfinity, atLimit},
	};
	for (const Case& c : cases)
		EXPECT_NEAR (static_cast<double> (dampingCoefficient (c.hz)), c.expected, 0.5e-7)
		    << c.hz << " Hz";
	// The limit's coefficient lies above the 9500 Hz case and below 0.98.
	EXPECT_GT (atLimit, 0.9168488);
	EXPECT_LT (atLimit, 0.98);
}

TEST (BlockSetUp, DiffuserInputScale)
{
	// 4 stages give 1/6 and 12 give 1/18, so the scale falls as the count grows; zero and negative
	// counts give 0.
	EXPECT_EQ (diffuserInputScale (4), 0.16666667f);
	EXPECT_EQ (diffuserInputScale (12), 0.055555556f);
	EXPECT_EQ (diffuserInputScale (0), 0.0f);
	EXPECT_EQ (diffuserInputScale (-2), 0.0f);
}

// ---- Set-up that a block loads into the engine ----

void processSilentBlock (ReverbEngine& engine, const ModeSettings& mode)
{
	// 64 silent samples processed in place, enough to load the block's set-up.
	StereoBuffer buffer (64);
	engine.process (buffer.left.data (), buffer.left.data (), buffer.right.data (),
	                buffer.right.data (), 64, mode);
}

struct CombDelayCase
{
	std::size_t mode;
	std::vector<std::int32_t> left;
	std::vector<std::int32_t> right;
};

// Room (row 0) sets four combs and Cosmos (row 4) all twelve; each right delay is about one
// percent longer, e.g. 426 × 1.01 ≈ 430.
TEST_F (ReverbEngineProcess, CombDelays)
{
	const CombDelayCase cases[] = {
	    {0, {426, 1044, 2094, 3744}, {430, 1054, 2114, 3781}},
	    {4,
	     {1026, 1644, 2694, 4344, 1878, 3180, 5010, 7344, 10110, 4308, 6642, 9912},
	     {1036, 1660, 2720, 4387, 1896, 3211, 5060, 7417, 10211, 4351, 6708, 10011}},
	};
	for (const CombDelayCase& c : cases)
	{
		processSilentBlock (engine, kModeTable[c.mode]);
		for (std::size_t comb = 0; comb < c.left.size (); ++comb)
		{
			EXPECT_EQ (engine.view ().combL[comb].delaySamples, c.left[comb])
			    << kModeNames[c.mode] << " left comb " << comb;
			EXPECT_EQ (engine.view ().combR[comb].delaySamples, c.right[comb])
			    << kModeNames[c.mode] << " right comb " << comb;
		}
	}
}

// A block with fewer combs leaves the unused combs' delays as the previous block set them.
TEST_F (ReverbEngineProcess, CombsBeyondCountKeepTheirDelays)
{
	processSilentBlock (engine, kModeTable[4]); // sets all twelve
	processSilentBlock (engine, kModeTable[0]); // sets four
	EXPECT_EQ (engine.view ().combL[0].delaySamples, 426);
	EXPECT_EQ (engine.view ().combL[4].delaySamples, 1878);
	EXPECT_EQ (engine.view ().combR[11].delaySamples, 10011);
}

TEST_F (ReverbEngineProcess, DiffuserDelays)
{
	// Hall's block loads the fixed kDiffuserDelays table into both channels.
	processSilentBlock (engine, kModeTable[2]);
	for (std::size_t stage = 0; stage < kDiffuserStages; ++stage)
	{
		EXPECT_EQ (engine.view ().allpassL[stage].delaySamples, kDiffuserDelays.left[stage]);
		EXPECT_EQ (engine.view ().allpassR[stage].delaySamples, kDiffuserDelays.right[stage]);
	}
}

struct TapCase
{
	std::size_t mode;
	std::vector<std::int32_t> delays;
};

TEST_F (ReverbEngineProcess, ReflectionTaps)
{
	const TapCase cases[] = {
	    {0, {74, 175, 280, 386, 475, 583}},
	    {4, {367, 760, 1178, 1533, 1879, 2200}},
	};
	for (const TapCase& c : cases)
	{
		processSilentBlock (engine, kModeTable[c.mode]);
		const EarlyReflectionLine& reflections = engine.view ().reflections;
		const EarlyReflectionSet& set = kEarlyReflectionSets[c.mode];
		ASSERT_EQ (reflections.tapCount, static_cast<std::int32_t> (c.delays.size ()));
		for (std::size_t j = 0; j < c.delays.size (); ++j)
		{
			SCOPED_TRACE (std::string (kModeNames[c.mode]) + " tap " + std::to_string (j));
			EXPECT_EQ (reflections.tapDelay[j], c.delays[j]);
			EXPECT_EQ (reflections.tapGainL[j], set.taps[j].gainLeft);
			EXPECT_EQ (reflections.tapGainR[j], set.taps[j].gainRight);
			// Tap coefficients step down by 0.05 per tap from 0.95.
			EXPECT_EQ (reflections.tapCoef[j], 0.95f - static_cast<float> (j) * 0.05f);
		}
	}
}

// Moderate settings outside the mode table, with the early reflections of `set`.
ModeSettings withReflectionSet (std::int32_t set)
{
	return {.preDelayMs = 10.0f,
	        .dampingHz = 7000.0f,
	        .combCount = 4,
	        .feedback = 0.5f,
	        .diffusion = 0.5f,
	        .reflectionSet = set,
	        .reflectionLevel = 0.2f,
	        .lateLevel = 0.2f,
	        .combBaseMs = 10.0f};
}

// Out-of-range sets are clamped: −3 uses set 0 and 9 uses set 4, taking that set's tap count and
// first delay.
TEST_F (ReverbEngineProcess, ReflectionSetIsLimited)
{
	StereoBuffer buffer (64);
	for (const auto& [requested, used] : {std::pair {-3, 0}, std::pair {9, 4}})
	{
		engine.process (buffer.left.data (), buffer.left.data (), buffer.right.data (),
		                buffer.right.data (), 64, withReflectionSet (requested));
		EXPECT_EQ (engine.view ().reflections.tapCount, kEarlyReflectionSets[used].tapCount)
		    << "set " << requested;
		EXPECT_EQ (engine.view ().reflections.tapDelay[0],
		           msToInternalSamples (kEarlyReflectionSets[used].taps[0].delayMs))
		    << "set " << requested;
	}
}

TEST_F (ReverbEngineProcess, PreDelayLengths)
{
	// In every mode the right pre-delay is one sample longer than the left.
	const std::int32_t expected[] = {408, 1, 600, 876, 1560};
	for (std::size_t mode = 0; mode < kModeTable.size (); ++mode)
	{
		processSilentBlock (engine, kModeTable[mode]);
		EXPECT_EQ (engine.view ().preDelayL.delaySamples, expected[mode]) << kModeNames[mode];
		EXPECT_EQ (engine.view ().preDelayR.delaySamples, expected[mode] + 1) << kModeNames[mode];
	}
}

// Every delay, frequency and gain at `value`, a thousand combs and a reflection set that does
// not exist; low mix levels.
ModeSettings everySettingAt (float value)
{
	// Every delay, frequency and gain share one extreme value; a combCount and reflectionSet of
	// 1000 exceed every table.
	return {.preDelayMs = value,
	        .dampingHz = value,
	        .combCount = 1000,
	        .feedback = value,
	        .diffusion = value,
	        .reflectionSet = 1000,
	        .reflectionLevel = 0.1f,
	        .lateLevel = 0.1f,
	        .combBaseMs = value};
}

// Non-finite and huge settings must still leave each comb delay between 1 and its ring length
// minus one, and the output finite.
TEST_F (ReverbEngineProcess, ExtremeSettingsStayWithinTheLines)
{
	StereoBuffer buffer (256);
	for (const float value : {kNaN, kInfinity, -kInfinity, 1.0e9f, -1.0e9f})
	{
		SCOPED_TRACE (value);
		engine.process (buffer.left.data (), buffer.left.data (), buffer.right.data (),
		                buffer.right.data (), 256, everySettingAt (value));
		for (std::size_t c = 0; c < kMaxCombs; ++c)
		{
			EXPECT_GE (engine.view ().combL[c].delaySamples, 1);
			EXPECT_LT (engine.view ().combL[c].delaySamples, engine.view ().combL[c].length ());
			EXPECT_LT (engine.view ().combR[c].delaySamples, engine.view ().combR[c].length ());
		}
		EXPECT_GE (engine.view ().preDelayL.delaySamples, 1);
		// At this capacity the right pre-delay stays at or below 2881.
		EXPECT_LE (engine.view ().preDelayR.delaySamples, 2881);
		EXPECT_TRUE (std::all_of (buffer.left.begin (), buffer.left.end (),
		                          [] (float x) { return std::isfinite (x); }));
	}
}

// ---- Guards and buffers ----

TEST_F (ReverbEngineProcess, EmptyBlockReadsAndWritesNothing)
{
	// Both engines render the same 512 samples, so they reach the empty calls in the same state.
	const StereoBuffer input = noiseBurst (512, 512, 0.5f);
	render (engine, kModeTable[0], input, 512);
	ReverbEngine twin (kSeed);
	twin.prepare (48000.0, EngineTest::kTestMaxSeconds);
	render (twin, kModeTable[0], input, 512);

	// Zero, negative and the most negative count are all treated as an empty block.
	for (const std::int32_t numSamples : {0, -1, std::numeric_limits<std::int32_t>::min ()})
	{
		StereoBuffer output (16, kUntouched);
		engine.process (input.left.data (), output.left.data (), input.right.data (),
		                output.right.data (), numSamples, kModeTable[0]);
		EXPECT_EQ (std::count (output.left.begin (), output.left.end (), kUntouched), 16)
		    << numSamples;
		EXPECT_EQ (std::count (output.right.begin (), output.right.end (), kUntouched), 16)
		    << numSamples;
	}
	// Nothing moved on: the engine goes on as its twin, which had no empty blocks.
	const StereoBuffer next = noiseBurst (9600, 480, 0.5f);
	const StereoBuffer heard = render (engine, kModeTable[0], next, 480);
	const StereoBuffer expected = render (twin, kModeTable[0], next, 480);
	EXPECT_EQ (heard.left, expected.left);
	EXPECT_EQ (heard.right, expected.right);
}

TEST (ReverbEngineUnprepared, WritesNothing)
{
	ReverbEngine engine (kSeed);
	const StereoBuffer input (64, 0.5f);
	StereoBuffer output (64, kUntouched);
	engine.process (input.left.data (), output.left.data (), input.right.data (),
	                output.right.data (), 64, kModeTable[0]);
	EXPECT_EQ (std::count (output.left.begin (), output.left.end (), kUntouched), 64);
	EXPECT_EQ (std::count (output.right.begin (), output.right.end (), kUntouched), 64);
}

TEST_F (ReverbEngineProcess, LongBlockWritesOnlyTheFirst8192Samples)
{
	// A 10000-sample call writes only the first kMaxEngineBlock samples of each channel and leaves
	// the rest preset.
	const StereoBuffer input = noiseBurst (10000, 10000, 0.25f);
	StereoBuffer output (10000, kUntouched);
	engine.process (input.left.data (), output.left.data (), input.right.data (),
	                output.right.data (), 10000, kModeTable[1]);
	for (const std::vector<float>* channel : {&output.left, &output.right})
	{
		const auto firstUntouched = std::find (channel->begin (), channel->end (), kUntouched);
		EXPECT_EQ (firstUntouched - channel->begin (), kMaxEngineBlock);
		EXPECT_EQ (std::count (channel->begin (), channel->end (), kUntouched),
		           10000 - kMaxEngineBlock);
	}
}

// The same pointer as input and output must give, bit for bit, what separate buffers give, in
// every mode.
TEST (ReverbEngineInPlace, SameResultAsSeparateBuffers)
{
	for (std::size_t mode = 0; mode < kModeTable.size (); ++mode)
	{
		ReverbEngine separate (kSeed);
		ReverbEngine inPlace (kSeed);
		separate.prepare (44100.0, EngineTest::kTestMaxSeconds);
		inPlace.prepare (44100.0, EngineTest::kTestMaxSeconds);
		const StereoBuffer input = noiseBurst (4410, 1000, 0.5f);
		const StereoBuffer expected = render (separate, kModeTable[mode], input, 441);

		StereoBuffer buffer = input;
		// 441 host samples per call, matching render's block size, so both engines see identical
		// blocks.
		for (std::int32_t start = 0; start < buffer.size (); start += 441)
			inPlace.process (buffer.left.data () + start, buffer.left.data () + start,
			                 buffer.right.data () + start, buffer.right.data () + start, 441,
			                 kModeTable[mode]);
		EXPECT_EQ (buffer.left, expected.left) << kModeNames[mode];
		EXPECT_EQ (buffer.right, expected.right) << kModeNames[mode];
	}
}

// ---- Output stage: dither and quantiser ----

// The internal output of silent input is the dither alone: floor(d) / 8192, where d is the
// mean of two uniform values drawn from the top 24 bits of the generator.
class DitherReference
{
public:
	// Seeded like the engine, so both produce the same sequence of draws.
	explicit DitherReference (std::uint32_t seed) : generator (seed) {}

	// Each internal sample takes four draws: two for left, two for right.
	void skipInternalSamples (std::size_t count) { generator.discard (4 * count); }

	float nextQuantisedSilence ()
	{
		const float u1 = uniform ();
		const float u2 = uniform ();
		// The mean lies in [−1, 1), so floor gives −1 or 0 and the sample is −1/8192 or 0; e.g. u1
		// = −0.3, u2 = 0.1 give −0.1, floor −1, so −1/8192.
		return std::floor ((u1 + u2) / 2.0f) / 8192.0f;
	}

private:
	// The top 24 bits times 2^−23 span [0, 2), shifted down to [−1, 1).
	float uniform () { return -1.0f + static_cast<float> (generator () >> 8) * 0x1p-23f; }

	std::mt19937 generator;
};

// Runs silent blocks at 48 kHz (240 internal samples each) and checks the internal outputs
// against the reference, left from the first two draws of a sample, right from the next two.
void expectDitherSequence (ReverbEngine& engine, DitherReference& reference, int blocks)
{
	// 480 host samples at 48000 Hz make 240 internal samples.
	const StereoBuffer silence (480);
	StereoBuffer output (480);
	for (int block = 0; block < blocks; ++block)
	{
		engine.process (silence.left.data (), output.left.data (), silence.right.data (),
		                output.right.data (), 480, kModeTable[0]);
		for (std::size_t k = 0; k < 240; ++k)
		{
			// Left draws come before right for each internal sample.
			const float expectedL = reference.nextQuantisedSilence ();
			const float expectedR = reference.nextQuantisedSilence ();
			ASSERT_EQ (engine.view ().internalOutL[k], expectedL) << "block " << block << ", " << k;
			ASSERT_EQ (engine.view ().internalOutR[k], expectedR) << "block " << block << ", " << k;
		}
	}
}

TEST_F (ReverbEngineProcess, SilentInputGivesTheDitherSequence)
{
	DitherReference reference (kSeed);
	expectDitherSequence (engine, reference, 4);
}

// 960 samples in blocks of 480 at 48000 Hz give 480 internal samples; reset must not reseed, so
// the reference skips 480 × 4 draws.
TEST_F (ReverbEngineProcess, ResetContinuesTheDitherSequence)
{
	const StereoBuffer input = noiseBurst (960, 960, 0.5f);
	render (engine, kModeTable[2], input, 480); // 480 internal samples
	engine.reset ();

	DitherReference reference (kSeed);
	reference.skipInternalSamples (480);
	expectDitherSequence (engine, reference, 2);
}

class ReverbEngineSilence : public ::testing::TestWithParam<double>
{};

// Silent input still yields dither: each internal sample is 0 or −kStep, about half of them
// negative, and the host output stays within [−kStep, 0].
TEST_P (ReverbEngineSilence, IsLowLevelNoiseNotDigitalSilence)
{
	ReverbEngine engine (kSeed);
	engine.prepare (GetParam (), EngineTest::kTestMaxSeconds);
	const std::int32_t blockSize = 512;
	StereoBuffer buffer (blockSize);
	std::size_t internalSamples = 0;
	std::size_t negativeSteps = 0;
	for (int block = 0; block < 40; ++block)
	{
		std::fill (buffer.left.begin (), buffer.left.end (), 0.0f);
		std::fill (buffer.right.begin (), buffer.right.end (), 0.0f);
		// The pre-delay line advances once per internal sample.
		const std::int32_t writePos = engine.view ().preDelayL.writePos;
		engine.process (buffer.left.data (), buffer.left.data (), buffer.right.data (),
		                buffer.right.data (), blockSize, kModeTable[3]);
		const std::int32_t ring = engine.view ().preDelayL.length ();
		// Adding the ring length before the modulo keeps the count positive when the write
		// position wraps.
		const std::int32_t m = (engine.view ().preDelayL.writePos - writePos + ring) % ring;
		for (std::int32_t k = 0; k < m; ++k)
			for (const float value :
			     {engine.view ().internalOutL[k], engine.view ().internalOutR[k]})
			{
				ASSERT_TRUE (value == 0.0f || value == -kStep)
				    << "internal sample " << k << ": " << value;
				++internalSamples;
				negativeSteps += value < 0.0f ? 1 : 0;
			}
		for (const std::vector<float>* channel : {&buffer.left, &buffer.right})
			for (const float value : *channel)
			{
				ASSERT_GE (value, -kStep);
				ASSERT_LE (value, 0.0f);
			}
	}
	// The share of negative internal samples, checked against a band around one half.
	const double negativeShare =
	    static_cast<double> (negativeSteps) / static_cast<double> (internalSamples);
	EXPECT_GT (negativeShare, 0.45);
	EXPECT_LT (negativeShare, 0.55);
}

INSTANTIATE_TEST_SUITE_P (HostRates, ReverbEngineSilence,
                          ::testing::Values (22050.0, 44100.0, 48000.0, 96000.0, 192000.0));

TEST_F (ReverbEngineProcess, LargeMixIsClippedToTwo)
{
	// The early reflections fifty times over, the late reverb at full level.
	constexpr ModeSettings kLoudMix {.preDelayMs = 0.0f,
	                                 .dampingHz = 7000.0f,
	                                 .combCount = 4,
	                                 .feedback = 0.5f,
	                                 .diffusion = 0.5f,
	                                 .reflectionSet = 1,
	                                 .reflectionLevel = 50.0f,
	                                 .lateLevel = 1.0f,
	                                 .combBaseMs = 10.0f};
	// Half a second of full-scale noise in 480-sample blocks; each block leaves 240 internal
	// samples to inspect.
	const StereoBuffer input = noiseBurst (24000, 24000, 1.0f);
	float lowest = 0.0f;
	float highest = 0.0f;
	StereoBuffer output (480);
	for (std::int32_t start = 0; start < input.size (); start += 480)
	{
		engine.process (input.left.data () + start, output.left.data (),
		                input.right.data () + start, output.right.data (), 480, kLoudMix);
		for (std::size_t k = 0; k < 240; ++k)
			for (const float value :
			     {engine.view ().internalOutL[k], engine.view ().internalOutR[k]})
			{
				// Each internal output is a multiple of 1/8192 and lies within one step of ±2.
				ASSERT_EQ (value, std::floor (value * 8192.0f) / 8192.0f) << "not on the grid";
				ASSERT_GE (value, -2.0f - kStep);
				ASSERT_LE (value, 2.0f + kStep);
				lowest = std::min (lowest, value);
				highest = std::max (highest, value);
			}
	}
	// Both limits must be reached, so the test sees clipping and not merely a quiet mix.
	EXPECT_GE (highest, 2.0f - kStep);
	EXPECT_LE (lowest, -2.0f + kStep);
}

// ---- Signal path ----

TEST_F (ReverbEngineProcess, NoCombsLeavesTheEarlyReflectionsAlone)
{
	const StereoBuffer input = noiseBurst (9600, 2400, 0.5f);
	// Zero and negative comb counts both switch the late path off.
	for (const std::int32_t combCount : {0, -4})
	{
		SCOPED_TRACE ("combCount " + std::to_string (combCount));
		ReverbEngine withoutCombs (kSeed);
		ReverbEngine silentLate (kSeed);
		withoutCombs.prepare (48000.0, EngineTest::kTestMaxSeconds);
		silentLate.prepare (48000.0, EngineTest::kTestMaxSeconds);
		ModeSettings noCombs = kModeTable[0];
		noCombs.combCount = combCount;
		ModeSettings noLateLevel = kModeTable[0];
		noLateLevel.lateLevel = 0.0f;

		// Without combs the output must equal that of the same settings with the late level at 0.
		const StereoBuffer early = render (withoutCombs, noCombs, input, 480);
		const StereoBuffer reference = render (silentLate, noLateLevel, input, 480);
		EXPECT_EQ (early.left, reference.left);
		EXPECT_EQ (early.right, reference.right);
		// No comb or diffuser line advanced, and the left late filter stayed at rest.
		for (std::size_t c = 0; c < kMaxCombs; ++c)
			EXPECT_EQ (withoutCombs.view ().combL[c].writePos, 0) << "comb " << c;
		for (std::size_t s = 0; s < kDiffuserStages; ++s)
		{
			EXPECT_EQ (withoutCombs.view ().allpassL[s].writePos, 0) << "diffuser " << s;
			EXPECT_EQ (withoutCombs.view ().allpassR[s].writePos, 0) << "diffuser " << s;
		}
		EXPECT_EQ (withoutCombs.view ().lateFilterL.filterState, 0.0f);
		// Guards against both engines being silent, which would also make them equal.
		const float peak = *std::max_element (early.left.begin (), early.left.end ());
		EXPECT_GT (peak, 0.01f) << "the early reflections are missing";
	}
}

// Settings beyond the mode table (one comb, feedback and diffusion at their limits) let a loud
// low square wave drive the late reverb past 5; it enters the late filters limited to 4.
TEST_F (ReverbEngineProcess, LateReverbEntersItsFiltersLimited)
{
	ModeSettings oneLoudComb = kModeTable[4];
	oneLoudComb.combCount = 1;
	oneLoudComb.feedback = kMaxFeedback;
	oneLoudComb.diffusion = kMaxDiffusion;
	StereoBuffer input (24000);
	for (std::size_t i = 0; i < input.left.size (); ++i)
		input.left[i] = input.right[i] = (i / 512) % 2 ? 2.0f : -2.0f;
	StereoBuffer output (input.left.size ());
	// Small blocks let the filter state be checked often along the way.
	constexpr std::int32_t kBlock = 16;
	for (std::int32_t start = 0; start < input.size (); start += kBlock)
	{
		engine.process (input.left.data () + start, output.left.data () + start,
		                input.right.data () + start, output.right.data () + start, kBlock,
		                oneLoudComb);
		const ReverbEngine::View view = engine.view ();
		ASSERT_LE (std::fabs (view.lateFilterL.filterState), 4.0f) << "block at " << start;
		ASSERT_LE (std::fabs (view.lateFilterR.filterState), 4.0f) << "block at " << start;
	}
}

// At 48000 Hz two host samples make one internal sample; the first one-sample call already
// produces one, the second produces none and leaves the stored internal input alone.
TEST_F (ReverbEngineProcess, OneSampleBlocksStillComputeAnInternalSample)
{
	const float first = 0.5f;
	const float second = -0.25f;
	float out = 0.0f;
	float outR = 0.0f;

	engine.process (&first, &out, &first, &outR, 1, kModeTable[0]);
	EXPECT_EQ (engine.view ().downsamplerL.phase, 1.0); // one output, phase 0 -> 2 -> 1
	EXPECT_EQ (engine.view ().preDelayL.writePos, 1);
	const float storedInternal = engine.view ().internalInL[0];

	engine.process (&second, &out, &second, &outR, 1, kModeTable[0]);
	EXPECT_EQ (engine.view ().downsamplerL.phase, 0.0); // no output this time
	EXPECT_EQ (engine.view ().internalInL[0], storedInternal);
	EXPECT_EQ (engine.view ().preDelayL.writePos, 2)
	    << "the second call computed no internal sample";
	// Comb 0 advanced with the pre-delay: two internal samples over two calls.
	EXPECT_EQ (engine.view ().combL[0].writePos, 2);
}

// Input that is no number, or beyond any audio level, must not poison the engine: the output
// stays finite throughout and the reverb answers the input again without a reset.
struct BadInputCase
{
	const char* name;
	float first;
	float second; // the burst alternates between the two
};

void PrintTo (const BadInputCase& c, std::ostream* os)
{
	*os << c.name;
}

class ReverbEngineBadInput : public ::testing::TestWithParam<BadInputCase>
{};

TEST_P (ReverbEngineBadInput, RecoversWithoutReset)
{
	const BadInputCase& c = GetParam ();
	ReverbEngine engine (kSeed);
	engine.prepare (44100.0, EngineTest::kTestMaxSeconds);
	StereoBuffer input = noiseBurst (44100 * 2, 44100 * 2, 0.3f);
	// The same input with silence where the burst has samples that are no audio.
	StereoBuffer admitted = input;
	// NaN fails the comparison, so it counts as non-audio too.
	const auto isAudio = [] (float x) { return std::fabs (x) <= 1.0f; };
	// 441 bad samples starting 0.1 s in; left alternates by even index and right by multiples of
	// three, so both values reach both channels.
	for (std::size_t i = 4410; i < 4410 + 441; ++i)
	{
		input.left[i] = i % 2 == 0 ? c.first : c.second;
		input.right[i] = i % 3 == 0 ? c.second : c.first;
		admitted.left[i] = isAudio (input.left[i]) ? input.left[i] : 0.0f;
		admitted.right[i] = isAudio (input.right[i]) ? input.right[i] : 0.0f;
	}
	const StereoBuffer output = render (engine, kModeTable[4], input, 441);
	for (std::size_t i = 0; i < output.left.size (); ++i)
	{
		ASSERT_TRUE (std::isfinite (output.left[i])) << "left sample " << i;
		ASSERT_TRUE (std::isfinite (output.right[i])) << "right sample " << i;
	}
	// No filter, line or tap keeps anything of those samples: they entered as silence.
	ReverbEngine reference (kSeed);
	reference.prepare (44100.0, EngineTest::kTestMaxSeconds);
	const StereoBuffer expected = render (reference, kModeTable[4], admitted, 441);
	// Exact equality: the bad samples must act exactly as silence would.
	EXPECT_EQ (output.left, expected.left);
	EXPECT_EQ (output.right, expected.right);

	// The last half second still carries the reverberated noise, well above the dither.
	double energy = 0.0;
	for (std::size_t i = output.left.size () - 22050; i < output.left.size (); ++i)
	{
		const auto x = static_cast<double> (output.left[i]);
		energy += x * x;
	}
	// The RMS over the last half second must exceed 0.01.
	EXPECT_GT (std::sqrt (energy / 22050.0), 0.01);
}

INSTANTIATE_TEST_SUITE_P (Bursts, ReverbEngineBadInput,
                          ::testing::Values (BadInputCase {"NaN", kNaN, 0.5f},
                                             BadInputCase {"Infinity", kInfinity, -kInfinity},
                                             BadInputCase {"FloatMax", kFloatMax, -kFloatMax}),
                          Testing::NamedAfterCase ());

// ---- Floating-point mode ----

// Once the input falls silent the recursive states decay; with denormals flushed they reach
// exact zero instead of settling on the smallest subnormal numbers for good.
TEST (ReverbEngineSilentTail, DecaysToExactZero)
{
	ReverbEngine engine (kSeed);
	engine.prepare (48000.0, EngineTest::kTestMaxSeconds);
	// Two short combs with little feedback, to keep the test quick.
	ModeSettings shortRoom = kModeTable[0];
	shortRoom.combCount = 2;
	shortRoom.feedback = 0.3f;
	// Six seconds with noise only in the first, leaving five seconds of silence to decay.
	const StereoBuffer input = noiseBurst (48000 * 6, 48000, 0.5f);
	render (engine, shortRoom, input, 4096);

	// The samples that a line will still read: its delay's worth behind the write position.
	const auto pendingIsSilent = [] (const auto& line) {
		// Walks back delaySamples positions from the write position, adding the ring length to
		// wrap.
		for (std::int32_t back = 1; back <= line.delaySamples; ++back)
		{
			const std::int32_t index = (line.writePos - back + line.length ()) % line.length ();
			if (line.ringBuffer[static_cast<std::size_t> (index)] != 0.0f)
				return false;
		}
		return true;
	};
	for (std::size_t c = 0; c < 2; ++c)
	{
		EXPECT_TRUE (pendingIsSilent (engine.view ().combL[c])) << "left comb " << c;
		EXPECT_TRUE (pendingIsSilent (engine.view ().combR[c])) << "right comb " << c;
		EXPECT_EQ (engine.view ().combL[c].dampState, 0.0f) << "left comb " << c;
		EXPECT_EQ (engine.view ().combR[c].dampState, 0.0f) << "right comb " << c;
	}
	for (std::size_t s = 0; s < kDiffuserStages; ++s)
	{
		EXPECT_TRUE (pendingIsSilent (engine.view ().allpassL[s])) << "left diffuser " << s;
		EXPECT_TRUE (pendingIsSilent (engine.view ().allpassR[s])) << "right diffuser " << s;
	}
	for (std::size_t j = 0; j < kMaxReflectionTaps; ++j)
		EXPECT_EQ (engine.view ().reflections.tapStateL[j], 0.0f) << "tap " << j;
	for (const OnePoleFilter* filter : {&engine.view ().lateFilterL, &engine.view ().lateFilterR,
	                                    &engine.view ().mixFilterL, &engine.view ().mixFilterR})
		EXPECT_EQ (filter->filterState, 0.0f);
}

// process must hand back MXCSR as it found it, whether the caller had denormal flushing off or on.
TEST_F (ReverbEngineProcess, RestoresTheCallersFloatingPointMode)
{
	const unsigned int callersMode = _mm_getcsr ();
	const StereoBuffer input = noiseBurst (512, 512, 0.5f);
	StereoBuffer output (512);
	constexpr unsigned int kFlushDenormals = _MM_FLUSH_ZERO_MASK | _MM_DENORMALS_ZERO_MASK;
	for (const unsigned int mode : {callersMode & ~kFlushDenormals, callersMode | kFlushDenormals})
	{
		_mm_setcsr (mode);
		engine.process (input.left.data (), output.left.data (), input.right.data (),
		                output.right.data (), 512, kModeTable[4]);
		EXPECT_EQ (_mm_getcsr (), mode);
	}
	// Restores the test runner's own mode.
	_mm_setcsr (callersMode);
}

// Default-constructed engines must seed differently, so their dither, and with it their output for
// silence, differs.
TEST (ReverbEngineSeeding, TwoDefaultEnginesDiffer)
{
	ReverbEngine first;
	ReverbEngine second;
	first.prepare (48000.0, EngineTest::kTestMaxSeconds);
	second.prepare (48000.0, EngineTest::kTestMaxSeconds);
	const StereoBuffer silence (4800);
	const StereoBuffer a = render (first, kModeTable[0], silence, 480);
	const StereoBuffer b = render (second, kModeTable[0], silence, 480);
	EXPECT_NE (a.left, b.left);
	EXPECT_NE (a.right, b.right);
}

// The first early reflection of a short pulse arrives after the pre-delay and the first tap,
// whatever the host rate and block size: Room delays the left channel by 407 internal samples
// and reads its first tap 73 samples behind, 480 samples or 20 ms in all.
struct OnsetCase
{
	double sampleRate;
	std::int32_t blockSize;
};

void PrintTo (const OnsetCase& c, std::ostream* os)
{
	*os << c.sampleRate << " Hz, blocks of " << c.blockSize;
}

class ReverbEngineOnset : public ::testing::TestWithParam<OnsetCase>
{};

TEST_P (ReverbEngineOnset, FirstReflectionAfter20Ms)
{
	const auto [sampleRate, blockSize] = GetParam ();
	ReverbEngine engine (kSeed);
	engine.prepare (sampleRate, EngineTest::kTestMaxSeconds);
	// 50 ms of input with a 1 ms pulse of 1.0 on both channels.
	const auto samples = static_cast<std::size_t> (sampleRate * 0.05);
	StereoBuffer input (samples);
	const auto pulse = static_cast<std::size_t> (sampleRate * 0.001);
	std::fill_n (input.left.begin (), pulse, 1.0f);
	std::fill_n (input.right.begin (), pulse, 1.0f);

	const StereoBuffer output = render (engine, kModeTable[0], input, blockSize);
	// The onset is the first left sample above 0.05 in magnitude.
	const auto onset = std::find_if (output.left.begin (), output.left.end (),
	                                 [] (float x) { return std::fabs (x) > 0.05f; });
	ASSERT_NE (onset, output.left.end ()) << "no reflection within 50 ms";
	const double onsetMs = static_cast<double> (onset - output.left.begin ()) * 1000.0 / sampleRate;
	// 20.05 ms within 0.1 ms, the same for every rate and block size.
	EXPECT_NEAR (onsetMs, 20.05, 0.1);
	// The right channel must stay within ±2, the clip level.
	for (const float x : output.right)
		ASSERT_LE (std::fabs (x), 2.0f);
}

INSTANTIATE_TEST_SUITE_P (RatesAndBlocks, ReverbEngineOnset,
                          ::testing::Values (OnsetCase {22050.0, 16}, OnsetCase {22050.0, 4096},
                                             OnsetCase {44100.0, 16}, OnsetCase {44100.0, 100},
                                             OnsetCase {44100.0, 4096}, OnsetCase {48000.0, 64},
                                             OnsetCase {96000.0, 100}, OnsetCase {192000.0, 16},
                                             OnsetCase {192000.0, 4096}),
                          [] (const ::testing::TestParamInfo<OnsetCase>& paramInfo) {
	                          // Gives names such as 44100Hz_block16.
	                          return std::to_string (
	                                     static_cast<int> (paramInfo.param.sampleRate)) +
	                                 "Hz_block" + std::to_string (paramInfo.param.blockSize);
                          });

} // namespace
} // namespace Zelvo
