#include "engine/onepolefilter.h"
#include "engine/onepolelanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Zelvo {
namespace {

struct CoefficientCase
{
	double cornerHz;
	double sampleRate;
	float expected;
};

// The host-rate 10 kHz low-passes at the edge and common rates, and the internal-rate filters.
const CoefficientCase kCoefficientCases[] = {
    {10000.0, 22050.0, 0.94212776f},  {10000.0, 44100.0, 0.75943345f},
    {10000.0, 48000.0, 0.72990918f},  {10000.0, 96000.0, 0.48029736f},
    {10000.0, 192000.0, 0.27909595f}, {6000.0, 24000.0, 0.7921204f},
    {80.0, 24000.0, 0.02072615f},
};

TEST (OnePoleCoefficient, KnownCorners)
{
	for (const CoefficientCase& c : kCoefficientCases)
		EXPECT_EQ (onePoleCoefficient (c.cornerHz, c.sampleRate), c.expected)
		    << c.cornerHz << " Hz at " << c.sampleRate << " Hz";
}

TEST (OnePoleFilter, ConstructedFilterOutputsZero)
{
	OnePoleFilter filter;
	EXPECT_EQ (filter.processSample (1.0f), 0.0f);
	EXPECT_EQ (filter.processSample (-3.0f), 0.0f);
}

TEST (OnePoleFilter, LowPassWithCoefficientOnePassesInput)
{
	OnePoleFilter filter {0.0f, 0, 1.0f};
	for (const float x : {0.25f, -1.5f, 3.0f})
	{
		EXPECT_EQ (filter.processSample (x), x);
		EXPECT_EQ (filter.filterState, x);
	}
}

TEST (OnePoleFilter, LowPassWithCoefficientZeroHoldsState)
{
	OnePoleFilter filter {0.5f, 0, 0.0f};
	for (const float x : {1.0f, -2.0f, 7.0f})
		EXPECT_EQ (filter.processSample (x), 0.5f);
}

TEST (OnePoleFilter, HighPassOfAStepDecaysGeometrically)
{
	const float c = 0.25f;
	OnePoleFilter filter {0.0f, 1, c};
	float expected = 1.0f - c;
	for (int n = 0; n < 20; ++n)
	{
		const float output = filter.processSample (1.0f);
		EXPECT_NEAR (output, expected, 1e-6f) << "sample " << n;
		EXPECT_NEAR (filter.filterState, 1.0f - expected, 1e-6f) << "sample " << n;
		expected *= 1.0f - c;
	}
}

TEST (OnePoleFilter, SingleStepArithmetic)
{
	// lp = (1 - c) * state + c * x, each product rounded on its own.
	OnePoleFilter filter {0.3f, 0, 0.7f};
	const float expected = (1.0f - 0.7f) * 0.3f + 0.7f * 0.9f;
	EXPECT_EQ (filter.processSample (0.9f), expected);
}

TEST (OnePoleFilter, NonFiniteInputSticksInState)
{
	OnePoleFilter filter {0.0f, 0, 0.5f};
	filter.processSample (std::numeric_limits<float>::quiet_NaN ());
	EXPECT_TRUE (std::isnan (filter.processSample (0.0f)));
	EXPECT_TRUE (std::isnan (filter.filterState));
}

// Inputs, coefficients and states of runOnePoleLanes, the same for the same sizes, and outputs
// filled with a value that no lane writes.
struct Lanes
{
	Lanes (std::int32_t lanes, std::int32_t count)
	{
		std::uint32_t noise = 12345u;
		for (std::int32_t l = 0; l < lanes; ++l)
		{
			std::vector<float>& row = inputs.emplace_back ();
			for (std::int32_t k = 0; k < count; ++k)
			{
				noise = noise * 1664525u + 1013904223u;
				row.push_back (static_cast<float> (noise >> 8) / 16777216.0f - 0.5f);
			}
			outputs.emplace_back (count, 1000.0f);
			coefficients.push_back (0.02f + 0.04f * static_cast<float> (l));
			states.push_back (0.01f * static_cast<float> (l));
		}
		for (std::int32_t l = 0; l < lanes; ++l)
		{
			inputRows.push_back (inputs[l].data ());
			outputRows.push_back (outputs[l].data ());
		}
	}

	void run (std::int32_t lanes, std::int32_t count)
	{
		runOnePoleLanes (inputRows.data (), outputRows.data (), lanes, count, coefficients.data (),
		                 states.data ());
	}

	std::vector<std::vector<float>> inputs;
	std::vector<std::vector<float>> outputs;
	std::vector<const float*> inputRows;
	std::vector<float*> outputRows;
	std::vector<float> coefficients;
	std::vector<float> states;
};

// Every lane count up to the widest bank's, whole vectors and a remainder: each lane gives the
// bits of the scalar low-pass step.
TEST (OnePoleLanes, EveryLaneCountStepsAsTheScalarFilter)
{
	for (std::int32_t lanes = 1; lanes <= kMaxLanes; ++lanes)
		for (const std::int32_t count : {kMaxSpan, 7})
		{
			Lanes run (lanes, count);
			const Lanes before (lanes, count);
			run.run (lanes, count);
			for (std::int32_t l = 0; l < lanes; ++l)
			{
				OnePoleFilter filter {before.states[l], 0, before.coefficients[l]};
				for (std::int32_t k = 0; k < count; ++k)
					ASSERT_EQ (run.outputs[l][k], filter.processSample (before.inputs[l][k]))
					    << lanes << " lanes, lane " << l << ", sample " << k;
				EXPECT_EQ (run.states[l], filter.filterState) << lanes << " lanes, lane " << l;
			}
		}
}

// The lanes have room for the widest bank and no more: a call with more, or with none, leaves
// every output and state as it was.
TEST (OnePoleLanes, MoreLanesThanTheWidestBankOrNoneRunNothing)
{
	for (const std::int32_t lanes : {kMaxLanes + 1, 2 * kMaxLanes, 0, -1})
	{
		constexpr std::int32_t kRows = 2 * kMaxLanes;
		Lanes run (kRows, kMaxSpan);
		const Lanes before (kRows, kMaxSpan);
		run.run (lanes, kMaxSpan);
		EXPECT_EQ (run.outputs, before.outputs) << lanes << " lanes";
		EXPECT_EQ (run.states, before.states) << lanes << " lanes";
	}
}

} // namespace
} // namespace Zelvo
