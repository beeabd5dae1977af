// The engine's whole output, bit for bit, for a fixed dither seed: several seconds per case,
// folded into one hash, over every mode, the host rates, even and odd block sizes, resets
// between modes, settings that change between blocks, settings outside the mode table and
// input that is no number. Any change of the order of the float operations shows here.
//
// The hash is 64-bit FNV-1a over the output's bits: for every host sample, the four bytes of
// the left output's bit pattern (least significant first), then those of the right.
//
// To regenerate after an intended change of the sound, run
//   build/tests/engine/engine_tests --gtest_filter='*ReverbEngineOutputHash*'
// and copy the hash that each failing case prints into its row of kOutputCases.
#include "enginetesthelpers.h"
#include "testnames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

namespace Zelvo {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN ();
constexpr float kInfinity = std::numeric_limits<float>::infinity ();
constexpr float kFloatMax = std::numeric_limits<float>::max ();

class Fnv1a
{
public:
	void add (float sample)
	{
		std::uint32_t bits = 0;
		std::memcpy (&bits, &sample, sizeof bits);
		for (int byte = 0; byte < 4; ++byte)
		{
			hash ^= (bits >> (8 * byte)) & 0xFFu;
			hash *= 0x100000001B3u;
		}
	}
	std::uint64_t value () const { return hash; }

private:
	std::uint64_t hash = 0xCBF29CE484222325u;
};

enum class Input
{
	kBursts, // a low noise bed with a loud noise burst every 0.6 s
	kSilence,
	kNonFinite, // the bursts, with NaN, infinities and the largest floats in every burst
};

// One stretch of a case: optionally a reset first, then `seconds` of input in blocks whose
// sizes cycle through `blocks`, each block with the next row of `settings` (cycled).
struct Segment
{
	bool resetFirst;
	std::vector<ModeSettings> settings;
	std::vector<std::int32_t> blocks;
	double seconds;
	Input input;
};

struct OutputCase
{
	const char* name;
	double sampleRate;
	float maxSeconds;
	std::vector<Segment> segments;
	std::uint64_t hash;
};

void PrintTo (const OutputCase& c, std::ostream* os)
{
	*os << c.name;
}

// Host sample `index` of the input, the same on every platform: integer noise, no libm.
class InputSignal
{
public:
	explicit InputSignal (double sampleRate) : period (static_cast<std::int64_t> (sampleRate * 0.6))
	{}

	void fill (Input kind, float* left, float* right, std::int32_t count)
	{
		for (std::int32_t i = 0; i < count; ++i, ++index)
		{
			if (kind == Input::kSilence)
			{
				left[i] = 0.0f;
				right[i] = 0.0f;
				continue;
			}
			const std::int64_t inPeriod = index % period;
			const bool burst = inPeriod < period / 8;
			const float gain = burst ? 0.6f : 0.04f;
			left[i] = noise () * gain;
			right[i] = noise () * gain;
			if (kind == Input::kNonFinite && burst && inPeriod % 97 < 3)
			{
				const float odd[] = {kNaN, kInfinity, -kInfinity, kFloatMax, -kFloatMax};
				left[i] = odd[inPeriod % 5];
				right[i] = odd[(inPeriod + 2) % 5];
			}
		}
	}

private:
	float noise ()
	{
		state = state * 1664525u + 1013904223u;
		return static_cast<float> (state >> 8) / 16777216.0f * 2.0f - 1.0f;
	}

	std::int64_t period;
	std::int64_t index = 0;
	std::uint32_t state = 2024u;
};

std::uint64_t outputHash (const OutputCase& c)
{
	ReverbEngine engine (EngineTest::kSeed);
	engine.prepare (c.sampleRate, c.maxSeconds);
	// The signal follows the rate the engine runs at, which may be the clamped one.
	InputSignal signal (engine.getSampleRate ());
	Fnv1a hash;
	std::vector<float> inL;
	std::vector<float> inR;
	std::vector<float> outL;
	std::vector<float> outR;
	for (const Segment& segment : c.segments)
	{
		if (segment.resetFirst)
			engine.reset ();
		auto remaining = static_cast<std::int64_t> (segment.seconds * c.sampleRate);
		for (std::size_t block = 0; remaining > 0; ++block)
		{
			const std::int32_t size = segment.blocks[block % segment.blocks.size ()];
			const auto count = static_cast<std::int32_t> (std::min<std::int64_t> (size, remaining));
			for (std::vector<float>* buffer : {&inL, &inR, &outL, &outR})
				buffer->assign (static_cast<std::size_t> (count), 0.0f);
			signal.fill (segment.input, inL.data (), inR.data (), count);
			engine.process (inL.data (), outL.data (), inR.data (), outR.data (), count,
			                segment.settings[block % segment.settings.size ()]);
			for (std::int32_t i = 0; i < count; ++i)
			{
				hash.add (outL[i]);
				hash.add (outR[i]);
			}
			remaining -= count;
		}
	}
	return hash.value ();
}

constexpr const ModeSettings& kRoom = kModeTable[0];
constexpr const ModeSettings& kPlate = kModeTable[1];
constexpr const ModeSettings& kHall = kModeTable[2];
constexpr const ModeSettings& kCathedral = kModeTable[3];
constexpr const ModeSettings& kCosmos = kModeTable[4];
using EngineTest::cosmosWith;

Segment play (const ModeSettings& settings, double seconds,
              std::vector<std::int32_t> blocks = {512}, Input input = Input::kBursts)
{
	return {false, {settings}, std::move (blocks), seconds, input};
}

Segment resetThenPlay (const ModeSettings& settings, double seconds,
                       std::vector<std::int32_t> blocks = {512}, Input input = Input::kBursts)
{
	return {true, {settings}, std::move (blocks), seconds, input};
}

constexpr float kTestCapacity = EngineTest::kTestMaxSeconds;

const ModeSettings kOutsideTheTable[] = {
    // preDelayMs dampingHz combs feedback diffusion set reflLevel lateLevel combBaseMs
    {kNaN, kNaN, 1000, 5.0f, 2.0f, 99, 0.5f, 0.5f, kNaN},
    {1.0e9f, -5.0f, 3, -1.0f, kNaN, -5, 10.0f, -3.0f, -100.0f},
    {200.0f, 0.0f, 5, kNaN, -1.0f, 2, -1.0f, 12.0f, 400.0f},
    {119.0f, 20000.0f, 7, 0.98f, 0.85f, 3, 0.3f, 0.9f, 3.0f},
    {-20.0f, 300.0f, 9, 0.97f, 0.84f, 1, 0.0f, 1.0f, 0.0f},
    {5.0f, 1.0e9f, 11, 0.2f, 0.1f, 4, 2.0f, 2.0f, 55.5f},
};

std::vector<ModeSettings> allModes ()
{
	return {kRoom, kCosmos, kPlate, kCathedral, kHall};
}

// clang-format off
const OutputCase kOutputCases[] = {
    // Every mode at the common rates and the edges of the accepted range.
    {"Room_44100", 44100.0, kTestCapacity, {play(kRoom, 3.0)}, 0x43f8d99f152cb0afu},
    {"Plate_44100", 44100.0, kTestCapacity, {play(kPlate, 3.0)}, 0x8afc7affb0c6d72u},
    {"Hall_44100", 44100.0, kTestCapacity, {play(kHall, 3.0)}, 0x27e97fa43d5f7623u},
    {"Cathedral_44100", 44100.0, kTestCapacity, {play(kCathedral, 3.0)}, 0xe8208b7042c36f3eu},
    {"Cosmos_44100", 44100.0, kTestCapacity, {play(kCosmos, 3.0)}, 0x6e98f8a528217bdbu},
    {"Room_48000", 48000.0, kTestCapacity, {play(kRoom, 3.0)}, 0x7246ef474603d648u},
    {"Plate_48000", 48000.0, kTestCapacity, {play(kPlate, 3.0)}, 0x802b40c5d5b07607u},
    {"Hall_48000", 48000.0, kTestCapacity, {play(kHall, 3.0)}, 0x9d836ad826a0f0ceu},
    {"Cathedral_48000", 48000.0, kTestCapacity, {play(kCathedral, 3.0)}, 0xf900de84a2653f07u},
    {"Cosmos_48000", 48000.0, kTestCapacity, {play(kCosmos, 3.0)}, 0x3c1426638a72052bu},
    {"Room_96000", 96000.0, kTestCapacity, {play(kRoom, 2.0)}, 0x9b33d9bbd3300683u},
    {"Plate_96000", 96000.0, kTestCapacity, {play(kPlate, 2.0)}, 0xe1b88a71c987d86fu},
    {"Hall_96000", 96000.0, kTestCapacity, {play(kHall, 2.0)}, 0x8e7fbf07d54b3ae9u},
    {"Cathedral_96000", 96000.0, kTestCapacity, {play(kCathedral, 2.0)}, 0x560acbc2cbe6ca5u},
    {"Cosmos_96000", 96000.0, kTestCapacity, {play(kCosmos, 2.0)}, 0x491c4ec2e8c2294fu},
    {"Room_22050", 22050.0, kTestCapacity, {play(kRoom, 3.0)}, 0xdb76af571ba236b7u},
    {"Cathedral_22050", 22050.0, kTestCapacity, {play(kCathedral, 3.0)}, 0x6ad503604cbff8dau},
    {"Cosmos_22050", 22050.0, kTestCapacity, {play(kCosmos, 3.0)}, 0x594dc7b4e1a69806u},
    {"Plate_192000", 192000.0, kTestCapacity, {play(kPlate, 2.0)}, 0xd69fc77c47eb5a23u},
    {"Cosmos_192000", 192000.0, kTestCapacity, {play(kCosmos, 2.0)}, 0xc94130cf8d7f5fe8u},
    {"Hall_16000_clamped", 16000.0, kTestCapacity, {play(kHall, 3.0)}, 0x99679e48116d9800u},
    {"Room_384000_clamped", 384000.0, kTestCapacity, {play(kRoom, 1.0)}, 0x4d6dcb9aff0a7513u},

    // Even and odd block sizes; one-sample blocks above the internal rate, where most calls
    // deliver no internal sample; a block longer than the engine handles.
    {"Cosmos_44100_blocks509", 44100.0, kTestCapacity, {play(kCosmos, 3.0, {509})},
     0x27fea574114ebf76u},
    {"Cosmos_48000_blocks64", 48000.0, kTestCapacity, {play(kCosmos, 3.0, {64})},
     0x3c1426638a72052bu},
    {"Cosmos_48000_blocks4096", 48000.0, kTestCapacity, {play(kCosmos, 3.0, {4096})},
     0x3c1426638a72052bu},
    {"Cosmos_48000_blocks1", 48000.0, kTestCapacity, {play(kCosmos, 2.0, {1})},
     0xd2caf994beb01b43u},
    {"Plate_44100_blocks1", 44100.0, kTestCapacity, {play(kPlate, 2.0, {1})}, 0x9bf467e467b2f11bu},
    {"Room_22050_blocks1", 22050.0, kTestCapacity, {play(kRoom, 2.0, {1})}, 0xd95db78281a1ec6au},
    {"Hall_192000_blocks1", 192000.0, kTestCapacity, {play(kHall, 0.5, {1})}, 0xba4b46f1a40af916u},
    {"Hall_96000_blocks509", 96000.0, kTestCapacity, {play(kHall, 2.0, {509})},
     0xb8102aea51aff5fbu},
    {"Plate_22050_blocks4096", 22050.0, kTestCapacity, {play(kPlate, 3.0, {4096})},
     0xf26e9b72d1ae4e46u},
    {"Cathedral_44100_mixedBlocks", 44100.0, kTestCapacity,
     {play(kCathedral, 3.0, {1, 3, 64, 509, 8192, 4096, 7, 100, 2, 512})}, 0xe4b1cbed6992d387u},
    {"Room_48000_blocks10000", 48000.0, kTestCapacity, {play(kRoom, 2.0, {10000})},
     0x8735c8216495dad5u},

    // Mode changes with a reset before each, the way the processor changes modes; the reset
    // in the loud Cosmos tail is followed by silence.
    {"ModeChanges_48000", 48000.0, kTestCapacity,
     {play(kCosmos, 1.5), resetThenPlay(kRoom, 1.0), resetThenPlay(kCathedral, 1.0),
      resetThenPlay(kPlate, 0.7), resetThenPlay(kHall, 1.0), resetThenPlay(kCosmos, 1.0),
      resetThenPlay(kCosmos, 1.0, {512}, Input::kSilence)}, 0xb3fdad9fef58f0a0u},
    {"ModeChanges_44100_blocks509", 44100.0, kTestCapacity,
     {play(kHall, 1.0, {509}), resetThenPlay(kCosmos, 1.0, {509}),
      resetThenPlay(kRoom, 0.5, {509}, Input::kSilence), resetThenPlay(kCathedral, 1.0, {509}),
      resetThenPlay(kPlate, 1.0, {509})}, 0xb1bf4d66cefa0bbau},
    {"ModeChanges_96000_blocks64", 96000.0, kTestCapacity,
     {play(kCathedral, 1.0, {64}), resetThenPlay(kPlate, 0.5, {64}),
      resetThenPlay(kCosmos, 1.0, {64}), resetThenPlay(kRoom, 0.5, {64})}, 0xb673d2207e39423u},
    {"ResetsInEveryMode_192000_blocks1", 192000.0, kTestCapacity,
     {play(kCosmos, 0.2, {1}), resetThenPlay(kRoom, 0.1, {1}), resetThenPlay(kHall, 0.1, {1})},
     0xf6b05f6141857425u},

    // Input that is no number, or beyond any audio level.
    {"NonFinite_Cosmos_44100", 44100.0, kTestCapacity,
     {play(kCosmos, 3.0, {441}, Input::kNonFinite)}, 0xf769f3575f85a828u},
    {"NonFinite_Room_96000", 96000.0, kTestCapacity,
     {play(kRoom, 2.0, {512}, Input::kNonFinite)}, 0x4368cdb68a8cac0du},
    {"NonFinite_then_reset_Plate_48000", 48000.0, kTestCapacity,
     {play(kPlate, 1.0, {64}, Input::kNonFinite), resetThenPlay(kPlate, 1.0, {64})},
     0xb479fee2baaf8559u},

    // Settings that change from block to block without a reset, also right after one.
    {"EveryModeInTurn_48000", 48000.0, kTestCapacity,
     {{false, allModes(), {512}, 3.0, Input::kBursts}}, 0xeaae079246826272u},
    {"EveryModeInTurnAfterReset_44100", 44100.0, kTestCapacity,
     {play(kCosmos, 1.0, {509}), {true, allModes(), {509, 64, 1000}, 2.0, Input::kBursts}},
     0x5a41e9d72e5e88u},
    {"CombsGrowAndShrink_48000", 48000.0, kTestCapacity,
     {play(kCosmos, 1.0),
      {true, {cosmosWith(7.0f), cosmosWith(150.0f), cosmosWith(400.0f), cosmosWith(900.0f),
              cosmosWith(1100.0f, 3), cosmosWith(600.0f, 1), cosmosWith(20.0f)},
       {256}, 3.0, Input::kBursts}}, 0x2cf199a0a79a1cb8u},

    // Settings outside the table: comb delays at the capacity's end, at its start, odd comb
    // counts, limited feedback, diffusion and damping, unknown reflection sets, large levels.
    {"LongCombs_capacity1s_48000", 48000.0, kTestCapacity,
     {play(cosmosWith(1200.0f), 2.0), resetThenPlay(cosmosWith(1200.0f), 2.0),
      resetThenPlay(cosmosWith(1099.0f, 5), 1.5, {509})}, 0xf0ea549037a5a429u},
    {"LongCombs_capacity10s_44100", 44100.0, 10.0f,
     {play(cosmosWith(10100.0f), 1.5, {4096}), resetThenPlay(cosmosWith(10100.0f), 1.5, {4096}),
      resetThenPlay(cosmosWith(9990.0f, 2), 1.0, {4096})}, 0x80ee1db2830f3fa2u},
    {"SmallCapacity0s_48000", 48000.0, 0.0f,
     {play(kCosmos, 1.0), resetThenPlay(cosmosWith(50.0f, 7), 1.0)}, 0xbd4ed22423099aabu},
    {"RingsOfTwelve_48000", 48000.0, -0.0995f, {play(kCosmos, 1.0, {509})}, 0xccd9d62760476a6bu},
    {"RingsOfOne_44100", 44100.0, -0.1f, {play(kHall, 1.0, {64, 1})}, 0xb77e9aa478533da9u},
    {"OutsideTheTable_48000", 48000.0, kTestCapacity,
     {{false,
       {kOutsideTheTable[0], kOutsideTheTable[1], kOutsideTheTable[2], kOutsideTheTable[3],
        kOutsideTheTable[4], kOutsideTheTable[5]},
       {512}, 3.0, Input::kBursts}}, 0x789c2890bc0e8cc2u},
    {"OutsideTheTable0_44100", 44100.0, kTestCapacity, {play(kOutsideTheTable[0], 2.0, {509})},
     0x3fe954a3e17f31b6u},
    {"OutsideTheTable1_44100", 44100.0, kTestCapacity, {play(kOutsideTheTable[1], 2.0, {509})},
     0xe8fcccb021a1d846u},
    {"OutsideTheTable2_44100", 44100.0, kTestCapacity, {play(kOutsideTheTable[2], 2.0, {509})},
     0x1ddba0a21b6c42e1u},
    {"OutsideTheTable3_96000", 96000.0, kTestCapacity, {play(kOutsideTheTable[3], 2.0)},
     0x7cd11ebd0c6feb4cu},
    {"OutsideTheTable4_22050", 22050.0, kTestCapacity, {play(kOutsideTheTable[4], 2.0)},
     0x768360e8b10160d6u},
    {"OutsideTheTable5_48000", 48000.0, kTestCapacity, {play(kOutsideTheTable[5], 2.0, {1, 64})},
     0x9ca8b96e814ccebu},
    {"NoCombs_48000", 48000.0, kTestCapacity,
     {play(cosmosWith(32.0f, 0), 1.0), play(cosmosWith(32.0f, -3), 1.0), play(kRoom, 1.0)},
     0x5c3df73c95d0bd43u},
};
// clang-format on

class ReverbEngineOutputHash : public ::testing::TestWithParam<OutputCase>
{};

TEST_P (ReverbEngineOutputHash, MatchesTheFrozenOutput)
{
	const OutputCase& c = GetParam ();
	const std::uint64_t hash = outputHash (c);
	EXPECT_EQ (hash, c.hash) << c.name << ": the output changed; its hash is now 0x" << std::hex
	                         << hash << "u";
}

INSTANTIATE_TEST_SUITE_P (Cases, ReverbEngineOutputHash, ::testing::ValuesIn (kOutputCases),
                          Testing::NamedAfterCase ());

} // namespace
} // namespace Zelvo
