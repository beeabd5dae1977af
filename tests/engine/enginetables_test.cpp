/*
 * Checks the engine's constant tables against values written out here: one row of reverb settings
 * per mode, the sets of early reflection taps, the comb primes and the diffuser delays. The mode
 * rows must come in the order Room, Plate, Hall, Cathedral, Cosmos, which is the order of the
 * modes' numbers, and each row must name the reflection set with its own number. Floats are
 * compared exactly, because both sides come from the same literals. ModeSettings is also checked
 * to be nine fields of four bytes each, with no padding.
 */
#include "engine/enginetables.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace Zelvo {
namespace {

// One expected row: the mode's name, used only to label failures, and its settings in field order.
struct ModeRow
{
	const char* name;
	ModeSettings settings;
};

const ModeRow kExpectedModes[] = {
    {"Room", {17.0f, 7500.0f, 4, 0.62f, 0.64f, 0, 0.26f, 0.33f, 7.0f}},
    {"Plate", {0.0f, 7100.0f, 8, 0.77f, 0.75f, 1, 0.1f, 0.55f, 8.5f}},
    {"Hall", {25.0f, 7500.0f, 10, 0.82f, 0.72f, 2, 0.22f, 0.39f, 18.0f}},
    {"Cathedral", {36.5f, 7000.0f, 10, 0.91f, 0.75f, 3, 0.15f, 0.66f, 25.0f}},
    {"Cosmos", {65.0f, 9500.0f, 12, 0.91f, 0.78f, 4, 0.2f, 0.6f, 32.0f}},
};

TEST (ModeTable, RowsInModeOrder)
{
	// The table must have exactly one row per expected mode, which is five rows.
	ASSERT_EQ (kModeTable.size (), std::size (kExpectedModes));
	for (std::size_t mode = 0; mode < kModeTable.size (); ++mode)
	{
		SCOPED_TRACE (kExpectedModes[mode].name);
		const ModeSettings& actual = kModeTable[mode];
		const ModeSettings& expected = kExpectedModes[mode].settings;
		EXPECT_EQ (actual.preDelayMs, expected.preDelayMs);
		EXPECT_EQ (actual.dampingHz, expected.dampingHz);
		EXPECT_EQ (actual.combCount, expected.combCount);
		EXPECT_EQ (actual.feedback, expected.feedback);
		EXPECT_EQ (actual.diffusion, expected.diffusion);
		EXPECT_EQ (actual.reflectionSet, expected.reflectionSet);
		EXPECT_EQ (actual.reflectionLevel, expected.reflectionLevel);
		EXPECT_EQ (actual.lateLevel, expected.lateLevel);
		EXPECT_EQ (actual.combBaseMs, expected.combBaseMs);
		// Each mode uses its own reflection pattern and fits the comb bank.
		EXPECT_EQ (actual.reflectionSet, static_cast<std::int32_t> (mode));
		// No mode may ask for more combs than the comb bank holds.
		EXPECT_LE (actual.combCount, kMaxCombs);
	}
}

TEST (ModeTable, NineFieldsOfFourBytesInOrder)
{
	// Nine fields of four bytes make 36 bytes. Any padding or reordering would shift one of the
	// offsets below.
	EXPECT_EQ (sizeof (ModeSettings), 36u);
	EXPECT_EQ (offsetof (ModeSettings, preDelayMs), 0u);
	EXPECT_EQ (offsetof (ModeSettings, dampingHz), 4u);
	EXPECT_EQ (offsetof (ModeSettings, combCount), 8u);
	EXPECT_EQ (offsetof (ModeSettings, feedback), 12u);
	EXPECT_EQ (offsetof (ModeSettings, diffusion), 16u);
	EXPECT_EQ (offsetof (ModeSettings, reflectionSet), 20u);
	EXPECT_EQ (offsetof (ModeSettings, reflectionLevel), 24u);
	EXPECT_EQ (offsetof (ModeSettings, lateLevel), 28u);
	EXPECT_EQ (offsetof (ModeSettings, combBaseMs), 32u);
}

struct ExpectedSet
{
	std::int32_t tapCount;
	// Aggregate initialization zeroes any taps an expected set leaves out. As a result, the checks
	// below also require zeros after each set's tapCount.
	EarlyReflectionTap taps[kMaxReflectionTaps];
};

const ExpectedSet kExpectedSets[] = {
    {6,
     {{3.1f, 0.4f, 0.34f},
      {7.3f, 0.33f, 0.38f},
      {11.7f, 0.28f, 0.25f},
      {16.1f, 0.21f, 0.24f},
      {19.8f, 0.15f, 0.13f},
      {24.3f, 0.09f, 0.11f}}},
    {5,
     {{1.7f, 0.36f, 0.33f},
      {4.3f, 0.34f, 0.36f},
      {7.9f, 0.31f, 0.29f},
      {11.3f, 0.28f, 0.31f},
      {16.7f, 0.24f, 0.22f}}},
    {7,
     {{8.3f, 0.36f, 0.3f},
      {15.7f, 0.3f, 0.34f},
      {22.1f, 0.25f, 0.22f},
      {29.9f, 0.2f, 0.24f},
      {37.3f, 0.16f, 0.14f},
      {44.7f, 0.11f, 0.13f},
      {53.1f, 0.07f, 0.06f}}},
    {8,
     {{12.1f, 0.32f, 0.26f},
      {21.7f, 0.28f, 0.31f},
      {31.3f, 0.23f, 0.2f},
      {41.9f, 0.19f, 0.22f},
      {52.7f, 0.15f, 0.13f},
      {61.3f, 0.11f, 0.13f},
      {71.9f, 0.07f, 0.06f},
      {79.3f, 0.04f, 0.05f}}},
    {6,
     {{15.3f, 0.28f, 0.22f},
      {31.7f, 0.24f, 0.27f},
      {49.1f, 0.19f, 0.16f},
      {63.9f, 0.14f, 0.17f},
      {78.3f, 0.09f, 0.07f},
      {91.7f, 0.05f, 0.06f}}},
};

TEST (EarlyReflectionSets, TapsAsPublishedAndZeroBeyondTapCount)
{
	ASSERT_EQ (kEarlyReflectionSets.size (), std::size (kExpectedSets));
	for (std::size_t set = 0; set < kEarlyReflectionSets.size (); ++set)
	{
		const EarlyReflectionSet& actual = kEarlyReflectionSets[set];
		EXPECT_EQ (actual.tapCount, kExpectedSets[set].tapCount) << "set " << set;
		for (std::size_t tap = 0; tap < kMaxReflectionTaps; ++tap)
		{
			SCOPED_TRACE ("set " + std::to_string (set) + " tap " + std::to_string (tap));
			const EarlyReflectionTap& expected = kExpectedSets[set].taps[tap];
			EXPECT_EQ (actual.taps[tap].delayMs, expected.delayMs);
			EXPECT_EQ (actual.taps[tap].gainLeft, expected.gainLeft);
			EXPECT_EQ (actual.taps[tap].gainRight, expected.gainRight);
			// Delays must strictly increase, but only among the counted taps. The zero taps after
			// them are left out of this check.
			if (tap > 0 && static_cast<std::int32_t> (tap) < actual.tapCount)
			{
				EXPECT_GT (actual.taps[tap].delayMs, actual.taps[tap - 1].delayMs);
			}
		}
	}
	// Only the Cathedral set uses all taps.
	EXPECT_EQ (kEarlyReflectionSets[3].tapCount, kMaxReflectionTaps);
}

TEST (CombPrimes, ThePrimesFrom31To173)
{
	// Trial division up to the square root, which is enough for the small values walked here.
	const auto isPrime = [] (std::int32_t value) {
		for (std::int32_t divisor = 2; divisor * divisor <= value; ++divisor)
			if (value % divisor == 0)
				return false;
		return true;
	};
	// expected steps to the next prime once per table entry. So the table must list every prime
	// from 31 in order, with none skipped, and end at 173.
	std::int32_t expected = 31;
	for (const std::int32_t prime : kCombPrimes)
	{
		EXPECT_EQ (prime, expected);
		do
			++expected;
		while (!isPrime (expected));
	}
	EXPECT_EQ (kCombPrimes.back (), 173);
}

TEST (DiffuserDelays, RightOneSampleLongerThanLeft)
{
	// The right channel's delays must be the left's plus one sample: 81, 139, 215 and 95.
	const std::array<std::int32_t, kDiffuserStages> expectedLeft {80, 138, 214, 94};
	EXPECT_EQ (kDiffuserDelays.left, expectedLeft);
	for (std::size_t stage = 0; stage < kDiffuserStages; ++stage)
		EXPECT_EQ (kDiffuserDelays.right[stage], kDiffuserDelays.left[stage] + 1)
		    << "stage " << stage;
}

} // namespace
} // namespace Zelvo
