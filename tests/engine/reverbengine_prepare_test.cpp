/*
 * Checks how a ReverbEngine is built, prepared and reset, reading its internals through view().
 * expectSilent asserts that every ring, filter state and block buffer is zero. setUpOf records the
 * delays, taps and filter coefficients that a processed block loads, so a test can check they
 * survive a prepare or reset. Several tests pair an engine with a twin that has the same seed but
 * hears only silence; after prepare or reset both must give identical samples, dither included.
 * Further cases cover host-rate clamping, capacities that cannot be met and, on Linux, allocation
 * failure under a capped address space.
 */
#include "enginetesthelpers.h"
#include "testnames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <span>
#include <string>

#if defined(__linux__)
#include <fstream>
#include <sys/resource.h>
#endif

namespace Zelvo {
namespace {

using EngineTest::kSeed;

// The float NaN and infinity feed prepare's maxSeconds argument; the double versions feed its
// sample rate.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN ();
constexpr float kInfinity = std::numeric_limits<float>::infinity ();
constexpr double kNaNRate = std::numeric_limits<double>::quiet_NaN ();
constexpr double kInfiniteRate = std::numeric_limits<double>::infinity ();

// Returns true for an empty span too, so a ring that was never allocated counts as silent.
bool allZero (std::span<const float> samples)
{
	return std::all_of (samples.begin (), samples.end (), [] (float x) { return x == 0.0f; });
}

// Every ring, state and phase is zero, and so are the internal block buffers.
void expectSilent (const ReverbEngine& engine)
{
	// One view is taken up front and every line below is read through it.
	const ReverbEngine::View view = engine.view ();
	for (std::size_t c = 0; c < kMaxCombs; ++c)
		for (const CombLine* comb : {&view.combL[c], &view.combR[c]})
		{
			EXPECT_TRUE (allZero (comb->ringBuffer)) << "comb " << c;
			EXPECT_EQ (comb->writePos, 0) << "comb " << c;
			EXPECT_EQ (comb->dampState, 0.0f) << "comb " << c;
		}
	for (std::size_t s = 0; s < kDiffuserStages; ++s)
		for (const AllpassLine* allpass : {&view.allpassL[s], &view.allpassR[s]})
		{
			EXPECT_TRUE (allZero (allpass->ringBuffer)) << "diffuser " << s;
			EXPECT_EQ (allpass->writePos, 0) << "diffuser " << s;
		}
	for (const DelayLine* line : {&view.preDelayL, &view.preDelayR})
	{
		EXPECT_TRUE (allZero (line->ringBuffer));
		EXPECT_EQ (line->writePos, 0);
	}
	EXPECT_TRUE (allZero (view.reflections.ringBuffer));
	EXPECT_EQ (view.reflections.writePos, 0);
	for (std::size_t j = 0; j < kMaxReflectionTaps; ++j)
	{
		EXPECT_EQ (view.reflections.tapStateL[j], 0.0f) << "tap " << j;
		EXPECT_EQ (view.reflections.tapStateR[j], 0.0f) << "tap " << j;
	}
	for (const OnePoleFilter* filter :
	     {&view.inputFilterL, &view.inputFilterR, &view.outputFilterL, &view.outputFilterR,
	      &view.lateFilterL, &view.lateFilterR, &view.mixFilterL, &view.mixFilterR})
		EXPECT_EQ (filter->filterState, 0.0f);
	// Only the left downsampler is checked: its phase and its held last sample.
	EXPECT_EQ (view.downsamplerL.phase, 0.0);
	EXPECT_EQ (view.downsamplerL.lastSample, 0.0f);
	// Of the internal block buffers, the left input and both outputs must be zero over their whole
	// length.
	for (const std::span<const float> buffer :
	     {view.internalInL, view.internalOutL, view.internalOutR})
		EXPECT_TRUE (allZero (buffer));
}

// The set-up that process derives from the settings: delays, taps, coefficients.
struct EngineSetUp
{
	// Comb delays as left/right pairs, then diffuser pairs, then the two pre-delays; two calls
	// only have to produce the same order.
	std::vector<std::int32_t> delays;
	std::int32_t tapCount;
	// Four floats for every tap slot, used or not: delay, left gain, right gain, coefficient.
	std::vector<float> taps;
	// Coefficient and high-pass flag of the late and mix filters only; the input and output
	// filters are left out because a prepare at another host rate changes them, as the
	// second-prepare test shows.
	std::vector<float> coefficients;

	// The defaulted equality compares all four members, so one comparison checks the whole set-up.
	bool operator== (const EngineSetUp&) const = default;
};

EngineSetUp setUpOf (const ReverbEngine& engine)
{
	EngineSetUp setUp;
	for (std::size_t c = 0; c < kMaxCombs; ++c)
	{
		setUp.delays.push_back (engine.view ().combL[c].delaySamples);
		setUp.delays.push_back (engine.view ().combR[c].delaySamples);
	}
	for (std::size_t s = 0; s < kDiffuserStages; ++s)
	{
		setUp.delays.push_back (engine.view ().allpassL[s].delaySamples);
		setUp.delays.push_back (engine.view ().allpassR[s].delaySamples);
	}
	setUp.delays.push_back (engine.view ().preDelayL.delaySamples);
	setUp.delays.push_back (engine.view ().preDelayR.delaySamples);
	const EarlyReflectionLine& reflections = engine.view ().reflections;
	setUp.tapCount = reflections.tapCount;
	for (std::size_t j = 0; j < kMaxReflectionTaps; ++j)
		setUp.taps.insert (setUp.taps.end (),
		                   {static_cast<float> (reflections.tapDelay[j]), reflections.tapGainL[j],
		                    reflections.tapGainR[j], reflections.tapCoef[j]});
	for (const OnePoleFilter* filter : {&engine.view ().lateFilterL, &engine.view ().lateFilterR,
	                                    &engine.view ().mixFilterL, &engine.view ().mixFilterR})
		setUp.coefficients.insert (setUp.coefficients.end (),
		                           {filter->coefficient, static_cast<float> (filter->highPass)});
	return setUp;
}

// Runs some noise through Cosmos so that every line and state holds something.
void excite (ReverbEngine& engine)
{
	// 4096 samples that are all noise at 0.5, rendered through kModeTable[4] in one block of 4096,
	// enough to move write positions and fill states.
	const EngineTest::StereoBuffer input = EngineTest::noiseBurst (4096, 4096, 0.5f);
	EngineTest::render (engine, kModeTable[4], input, 4096);
}

// What excite does to the dither generator, with silence: the lines stay silent.
void exciteWithSilence (ReverbEngine& engine)
{
	// Same length, mode and block size as excite, so an engine given this draws exactly as much
	// dither as one given excite and stays aligned with it.
	EngineTest::render (engine, kModeTable[4], EngineTest::StereoBuffer (4096), 4096);
}

// Runs `input` in blocks of blockSize, each block with the next row of settings.
EngineTest::StereoBuffer renderCycling (ReverbEngine& engine,
                                        const std::vector<ModeSettings>& settings,
                                        const EngineTest::StereoBuffer& input,
                                        std::int32_t blockSize)
{
	// The output is sized like the input and written at the same offsets, block by block.
	EngineTest::StereoBuffer output (input.left.size ());
	std::size_t block = 0;
	// The block counter picks the settings row and wraps with the modulo; settings must not be
	// empty, or the modulo divides by zero.
	for (std::int32_t start = 0; start < input.size (); start += blockSize, ++block)
	{
		// The last block takes what is left: two seconds at 48000 Hz, 96000 samples, in blocks of
		// 509 end with 96000 − 188 × 509 = 308.
		const std::int32_t count = std::min (blockSize, input.size () - start);
		engine.process (input.left.data () + start, output.left.data () + start,
		                input.right.data () + start, output.right.data () + start, count,
		                settings[block % settings.size ()]);
	}
	return output;
}

// Both engines give the same output for a burst of noise and two seconds of its tail.
void expectSameOutput (ReverbEngine& engine, ReverbEngine& reference,
                       const std::vector<ModeSettings>& settings, double sampleRate,
                       std::int32_t blockSize)
{
	// Samples per second at this rate, truncated; two of these make the input, with noise in the
	// first hundredth.
	const auto seconds = static_cast<std::size_t> (sampleRate);
	const EngineTest::StereoBuffer input =
	    EngineTest::noiseBurst (2 * seconds, seconds / 100, 0.5f);
	// Both engines hear the same input with the same rotation of settings, so a difference can
	// only come from their state.
	const EngineTest::StereoBuffer heard = renderCycling (engine, settings, input, blockSize);
	const EngineTest::StereoBuffer expected = renderCycling (reference, settings, input, blockSize);
	for (std::size_t i = 0; i < heard.left.size (); ++i)
	{
		// ASSERT returns at the first differing sample, so one failure is reported rather than
		// thousands.
		ASSERT_EQ (heard.left[i], expected.left[i]) << "left sample " << i;
		ASSERT_EQ (heard.right[i], expected.right[i]) << "right sample " << i;
	}
}

// A fresh engine reports 44100 Hz and owns no storage; every line's delay starts at 1 and the
// input filter coefficient at 0.
TEST (ReverbEngineConstruction, EmptyAndUnprepared)
{
	ReverbEngine engine (kSeed);
	EXPECT_FALSE (engine.isPrepared ());
	EXPECT_EQ (engine.getSampleRate (), 44100.0);
	EXPECT_EQ (engine.view ().maxDelaySamples, 0);
	EXPECT_EQ (engine.view ().reflections.tapCount, 0);
	EXPECT_EQ (engine.view ().reflections.ringSize, 0);
	const EngineSetUp setUp = setUpOf (engine);
	EXPECT_TRUE (std::all_of (setUp.delays.begin (), setUp.delays.end (),
	                          [] (std::int32_t delay) { return delay == 1; }));
	EXPECT_EQ (engine.view ().inputFilterL.coefficient, 0.0f);

	// reset on an unprepared engine allocates nothing and leaves it unprepared.
	engine.reset ();
	EXPECT_FALSE (engine.isPrepared ());
	EXPECT_TRUE (engine.view ().combL[0].ringBuffer.empty ());
	EXPECT_TRUE (engine.view ().reflections.ringBuffer.empty ());
	EXPECT_TRUE (engine.view ().internalOutR.empty ());
}

// Comb rings get maxDelaySamples + 1 slots. The same 242400 appears at 48000 Hz in the reset test,
// and the rings keep 242401 slots after a prepare at 96000 Hz, so their sizes follow the capacity
// in seconds, not the host rate.
TEST (ReverbEnginePrepare, SizesEveryLineAndSilencesIt)
{
	ReverbEngine engine (kSeed);
	engine.prepare (44100.0, 10.0f);
	ASSERT_TRUE (engine.isPrepared ());
	EXPECT_EQ (engine.getSampleRate (), 44100.0);
	// A capacity of 0 s gives 2400 in SmallCapacityBoundsCombDelays, so 10 s adds 240000, 24000
	// per second.
	EXPECT_EQ (engine.view ().maxDelaySamples, 242400);
	for (std::size_t c = 0; c < kMaxCombs; ++c)
	{
		EXPECT_EQ (engine.view ().combL[c].length (), 242401) << "comb " << c;
		EXPECT_EQ (engine.view ().combR[c].length (), 242401) << "comb " << c;
	}
	for (std::size_t s = 0; s < kDiffuserStages; ++s)
	{
		EXPECT_EQ (engine.view ().allpassL[s].length (), 1201) << "diffuser " << s;
		EXPECT_EQ (engine.view ().allpassR[s].length (), 1201) << "diffuser " << s;
	}
	EXPECT_EQ (engine.view ().preDelayL.length (), 3601);
	EXPECT_EQ (engine.view ().preDelayR.length (), 3601);
	EXPECT_EQ (engine.view ().reflections.length (), 12001);
	EXPECT_EQ (engine.view ().reflections.ringSize, 12001);
	// The internal block buffers are sized per host rate; the rate table below lists them.
	EXPECT_EQ (engine.view ().internalCapacity, 4522);

	for (const OnePoleFilter* filter :
	     {&engine.view ().inputFilterL, &engine.view ().inputFilterR, &engine.view ().outputFilterL,
	      &engine.view ().outputFilterR})
	{
		// The input and output filters share one host-rate coefficient, low-pass; only the mix
		// filters are high-pass.
		EXPECT_EQ (filter->coefficient, 0.75943345f);
		EXPECT_EQ (filter->highPass, 0);
	}
	for (const OnePoleFilter* filter : {&engine.view ().lateFilterL, &engine.view ().lateFilterR})
	{
		EXPECT_EQ (filter->coefficient, 0.7921204f);
		EXPECT_EQ (filter->highPass, 0);
	}
	for (const OnePoleFilter* filter : {&engine.view ().mixFilterL, &engine.view ().mixFilterR})
	{
		EXPECT_EQ (filter->coefficient, 0.02072615f);
		EXPECT_EQ (filter->highPass, 1);
	}
	// Newly allocated lines and buffers start silent.
	expectSilent (engine);
}

// One host rate to prepare at, with the rate the engine keeps and the buffer capacity and
// host-filter coefficient expected there.
struct RateCase
{
	double requested;
	double stored;
	std::int32_t internalCapacity;
	float hostCoefficient;
};

// Lets gtest print a failing case as its requested rate.
void PrintTo (const RateCase& c, std::ostream* os)
{
	*os << c.requested << " Hz";
}

class ReverbEnginePrepareRate : public ::testing::TestWithParam<RateCase>
{};

TEST_P (ReverbEnginePrepareRate, ClampsRateAndSizesBlockBuffers)
{
	const RateCase& c = GetParam ();
	ReverbEngine engine (kSeed);
	engine.prepare (c.requested, EngineTest::kTestMaxSeconds);
	ASSERT_TRUE (engine.isPrepared ());
	// The engine clamps the rate to 22050..192000 Hz; NaN and 0 land on the low edge and infinity
	// on the high edge.
	EXPECT_EQ (engine.getSampleRate (), c.stored);
	EXPECT_EQ (engine.view ().internalCapacity, c.internalCapacity);
	EXPECT_EQ (engine.view ().inputFilterR.coefficient, c.hostCoefficient);
	EXPECT_EQ (engine.view ().outputFilterL.coefficient, c.hostCoefficient);
}

// Rates outside the range expect exactly the figures of the edge they clamp to, e.g. 384000 Hz
// gives the same 1088 and coefficient as 192000 Hz.
INSTANTIATE_TEST_SUITE_P (HostRates, ReverbEnginePrepareRate,
                          ::testing::Values (RateCase {44100.0, 44100.0, 4522, 0.75943345f},
                                             RateCase {48000.0, 48000.0, 4160, 0.72990918f},
                                             RateCase {96000.0, 96000.0, 2112, 0.48029736f},
                                             RateCase {22050.0, 22050.0, 8980, 0.94212776f},
                                             RateCase {192000.0, 192000.0, 1088, 0.27909595f},
                                             RateCase {kNaNRate, 22050.0, 8980, 0.94212776f},
                                             RateCase {0.0, 22050.0, 8980, 0.94212776f},
                                             RateCase {16000.0, 22050.0, 8980, 0.94212776f},
                                             RateCase {384000.0, 192000.0, 1088, 0.27909595f},
                                             RateCase {kInfiniteRate, 192000.0, 1088, 0.27909595f}),
                          [] (const ::testing::TestParamInfo<RateCase>& paramInfo) {
	                          // gtest names may only hold letters, digits and underscores, so NaN
	                          // and infinity get spelled-out names; other rates print as whole
	                          // hertz, e.g. 44100Hz.
	                          const double rate = paramInfo.param.requested;
	                          if (std::isnan (rate))
		                          return std::string ("NaN");
	                          if (std::isinf (rate))
		                          return std::string ("Infinity");
	                          return std::to_string (static_cast<long long> (rate)) + "Hz";
                          });

// engine hears noise and silentTwin silence for the same span, so their dither positions match;
// after both are re-prepared at 96000 Hz they must give identical output.
TEST (ReverbEnginePrepare, SecondPrepareAtAnotherRateSilencesAndKeepsSetUp)
{
	ReverbEngine engine (kSeed);
	ReverbEngine silentTwin (kSeed);
	engine.prepare (44100.0, 10.0f);
	silentTwin.prepare (44100.0, 10.0f);
	excite (engine);
	exciteWithSilence (silentTwin);
	const EngineSetUp before = setUpOf (engine);

	engine.prepare (96000.0, 10.0f);
	silentTwin.prepare (96000.0, 10.0f);
	ASSERT_TRUE (engine.isPrepared ());
	// The set-up loaded by the last block survives the new rate.
	EXPECT_TRUE (setUpOf (engine) == before);
	expectSameOutput (engine, silentTwin, {kModeTable[4]}, 96000.0, 512);
	EXPECT_EQ (engine.getSampleRate (), 96000.0);
	EXPECT_EQ (engine.view ().internalCapacity, 2112);
	// The host-rate coefficient changes to the 96000 Hz value from the rate table.
	EXPECT_EQ (engine.view ().inputFilterL.coefficient, 0.48029736f);
	EXPECT_EQ (engine.view ().combR[11].length (), 242401);
}

TEST (ReverbEngineReset, KeepsSetUpAndSizes)
{
	ReverbEngine engine (kSeed);
	engine.prepare (48000.0, 10.0f);
	excite (engine);
	const EngineSetUp before = setUpOf (engine);
	// Shows that excite really advanced the lines, so what reset keeps is the set-up of a used
	// engine.
	ASSERT_NE (engine.view ().combL[0].writePos, 0);

	engine.reset ();
	// reset clears signal state but keeps delays, taps, coefficients, rate and ring sizes.
	EXPECT_TRUE (setUpOf (engine) == before);
	EXPECT_EQ (engine.getSampleRate (), 48000.0);
	EXPECT_EQ (engine.view ().maxDelaySamples, 242400);
	EXPECT_EQ (engine.view ().combL[0].length (), 242401);
	EXPECT_EQ (engine.view ().internalCapacity, 4160);
}

// A reset silences the reverb as far as any output can show: afterwards the engine gives
// what an engine that only ever had silence gives, with its dither generator at the same
// point. The rings are cleared lazily, by the blocks that read them; the cases reach the ends
// of long rings, read them in blocks that deliver no internal sample, and change the delays
// from block to block.
struct ResetCase
{
	const char* name;
	double sampleRate;
	float maxSeconds;
	std::vector<ModeSettings> settings; // one per block, cycled
	std::int32_t blockSize;
};

void PrintTo (const ResetCase& c, std::ostream* os)
{
	*os << c.name;
}

class ReverbEngineResetSilences : public ::testing::TestWithParam<ResetCase>
{};

// Both engines get identical settings and block sizes and only the first hears noise, so after
// reset any difference can only be leftover signal.
TEST_P (ReverbEngineResetSilences, LikeAnEngineThatOnlyHadSilence)
{
	const ResetCase& c = GetParam ();
	ReverbEngine engine (kSeed);
	ReverbEngine silentTwin (kSeed);
	engine.prepare (c.sampleRate, c.maxSeconds);
	silentTwin.prepare (c.sampleRate, c.maxSeconds);
	// Two seconds of loud noise fill every ring that the settings reach, and wrap most.
	const auto seconds = static_cast<std::size_t> (c.sampleRate);
	// The noise covers all two seconds, at 0.9.
	const EngineTest::StereoBuffer loud = EngineTest::noiseBurst (2 * seconds, 2 * seconds, 0.9f);
	const EngineTest::StereoBuffer quiet (2 * seconds);
	renderCycling (engine, c.settings, loud, c.blockSize);
	renderCycling (silentTwin, c.settings, quiet, c.blockSize);
	// Neither engine is re-prepared, and each has drawn the same dither, so both continue from the
	// same point.
	engine.reset ();
	silentTwin.reset ();
	expectSameOutput (engine, silentTwin, c.settings, c.sampleRate, c.blockSize);
}

// Block size 509 keeps block edges out of step with the ring lengths. At 48000 Hz two host samples
// make one internal sample, so at 192000 Hz blocks of 7 give one internal sample in seven blocks
// out of eight and none in the eighth.
INSTANTIATE_TEST_SUITE_P (
    Cases, ReverbEngineResetSilences,
    ::testing::Values (
        ResetCase {"Cosmos_48000", 48000.0, 10.0f, {kModeTable[4]}, 512},
        ResetCase {"EveryMode_44100",
                   44100.0,
                   EngineTest::kTestMaxSeconds,
                   {kModeTable[0], kModeTable[4], kModeTable[1], kModeTable[3], kModeTable[2]},
                   509},
        // Comb delays at the end of the capacity: 1.1 s, more than the rings' length behind.
        ResetCase {"LongestCombs_48000",
                   48000.0,
                   EngineTest::kTestMaxSeconds,
                   {EngineTest::cosmosWith (1200.0f)},
                   4096},
        ResetCase {"GrowingCombs_96000",
                   96000.0,
                   EngineTest::kTestMaxSeconds,
                   {EngineTest::cosmosWith (10.0f), EngineTest::cosmosWith (300.0f),
                    EngineTest::cosmosWith (700.0f), EngineTest::cosmosWith (1100.0f)},
                   2048},
        ResetCase {
            "Plate_192000_blocks7", 192000.0, EngineTest::kTestMaxSeconds, {kModeTable[1]}, 7}),
    Testing::NamedAfterCase ());

// With a capacity of 0 s the delay limit is 2400; Cosmos's longer combs are clamped below it while
// short ones keep their value.
TEST (ReverbEnginePrepare, SmallCapacityBoundsCombDelays)
{
	ReverbEngine engine (kSeed);
	engine.prepare (48000.0, 0.0f);
	ASSERT_TRUE (engine.isPrepared ());
	ASSERT_EQ (engine.view ().maxDelaySamples, 2400);
	excite (engine);
	for (std::size_t c = 0; c < kMaxCombs; ++c)
	{
		// A delay must stay below the ring's length of 2401, here at most 2399.
		EXPECT_LE (engine.view ().combL[c].delaySamples, 2399) << "comb " << c;
		EXPECT_LE (engine.view ().combR[c].delaySamples, 2399) << "comb " << c;
	}
	EXPECT_EQ (engine.view ().combL[0].delaySamples, 1026); // within the capacity: unchanged
}

// Checks that a failed prepare released every ring and buffer (capacity 0, not only size 0) and
// left the engine inert.
void expectUnpreparedAndEmpty (ReverbEngine& engine)
{
	EXPECT_FALSE (engine.isPrepared ());
	EXPECT_EQ (engine.view ().maxDelaySamples, 0);
	for (std::size_t c = 0; c < kMaxCombs; ++c)
	{
		EXPECT_EQ (engine.view ().combL[c].ringBuffer.capacity (), 0u) << "comb " << c;
		EXPECT_EQ (engine.view ().combR[c].ringBuffer.capacity (), 0u) << "comb " << c;
	}
	EXPECT_EQ (engine.view ().allpassR[3].ringBuffer.capacity (), 0u);
	EXPECT_EQ (engine.view ().preDelayR.ringBuffer.capacity (), 0u);
	EXPECT_EQ (engine.view ().reflections.ringBuffer.capacity (), 0u);
	EXPECT_EQ (engine.view ().reflections.ringSize, 0);
	EXPECT_EQ (engine.view ().internalOutL.data (), nullptr); // freed
	EXPECT_EQ (engine.view ().internalOutR.data (), nullptr);

	// An unprepared engine writes nothing.
	std::vector<float> input (64, 0.5f);
	// The outputs are preset to 7.0, which must survive the call.
	std::vector<float> outL (64, 7.0f);
	std::vector<float> outR (64, 7.0f);
	engine.process (input.data (), outL.data (), input.data (), outR.data (), 64, kModeTable[0]);
	EXPECT_TRUE (std::all_of (outL.begin (), outL.end (), [] (float x) { return x == 7.0f; }));
	EXPECT_TRUE (std::all_of (outR.begin (), outR.end (), [] (float x) { return x == 7.0f; }));
}

TEST (ReverbEnginePrepare, UnusableCapacityLeavesEngineUnprepared)
{
	// NaN, a negative capacity, and capacities beyond 32 bits.
	for (const float maxSeconds : {kNaN, -1.0f, 1.0e6f, kInfinity, -kInfinity})
	{
		SCOPED_TRACE ("maxSeconds " + std::to_string (maxSeconds));
		ReverbEngine engine (kSeed);
		// Starting prepared shows that a failed prepare tears down a working engine, not only that
		// an empty one stays empty.
		engine.prepare (48000.0, EngineTest::kTestMaxSeconds);
		ASSERT_TRUE (engine.isPrepared ());
		engine.prepare (48000.0, maxSeconds);
		expectUnpreparedAndEmpty (engine);

		// An ordinary prepare recovers the engine; no reset or new object is needed.
		engine.prepare (48000.0, EngineTest::kTestMaxSeconds);
		EXPECT_TRUE (engine.isPrepared ());
	}
}

#if defined(__linux__)
// Address space of this process in bytes, from /proc.
std::size_t addressSpaceInUse ()
{
	// The first field of statm is the total program size in pages, counted here as 4096 bytes
	// each.
	std::ifstream statm ("/proc/self/statm");
	std::size_t pages = 0;
	statm >> pages;
	return pages * 4096u;
}

// Runs in a child process: with the address space capped, a prepare that needs far more than
// the cap fails part-way through its allocations; the engine must free what it had, stay
// unprepared, and prepare normally once memory is available again.
void prepareWithCappedAddressSpace ()
{
	ReverbEngine engine (kSeed);
	engine.prepare (48000.0, 10.0f);
	// Exit codes 2 to 5 mark which step failed; the death test accepts only 0.
	if (!engine.isPrepared ())
		std::exit (2);

	// The cap is current use plus 96 MiB: room for the later 10 s prepare but not for the 200 s
	// one.
	const std::size_t cap = addressSpaceInUse () + (96u << 20);
	const rlimit limit {cap, cap};
	if (setrlimit (RLIMIT_AS, &limit) != 0)
		std::exit (3);
	engine.prepare (48000.0, 200.0f); // 24 comb rings of 19 MB: runs out after a few
	// After the failed prepare, a comb ring and an internal buffer must both have been freed.
	if (engine.isPrepared () || engine.view ().combL[0].ringBuffer.capacity () != 0 ||
	    engine.view ().internalOutL.data () != nullptr)
		std::exit (4);

	engine.prepare (48000.0, 10.0f); // 23 MB: fits the cap again
	std::exit (engine.isPrepared () ? 0 : 5);
}

// EXPECT_EXIT runs the body in a child process, so the address-space limit never reaches the rest
// of the test binary.
TEST (ReverbEnginePrepareDeathTest, AllocationFailureLeavesEngineUnprepared)
{
#if defined(__SANITIZE_ADDRESS__)
	GTEST_SKIP () << "AddressSanitizer reserves more address space than the cap allows";
#endif
	EXPECT_EXIT (prepareWithCappedAddressSpace (), ::testing::ExitedWithCode (0), "");
}
#endif

} // namespace
} // namespace Zelvo
