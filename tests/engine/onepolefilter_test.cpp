#include "engine/onepolefilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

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

} // namespace
} // namespace Zelvo
