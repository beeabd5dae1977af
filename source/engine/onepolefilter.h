// First-order recursive filter with a low-pass and a high-pass output.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace Zelvo {

// The weight c of the new input sample for a corner frequency at a sample rate:
// c = 1 - exp(f * (-2 pi / r)), in double precision, stored as a float. The high-pass output
// uses the same c: it subtracts the low-pass of corner f from the input.
inline float onePoleCoefficient (double cornerHz, double sampleRate) noexcept
{
	return static_cast<float> (1.0 - std::exp (cornerHz * (-2.0 * std::numbers::pi / sampleRate)));
}

struct OnePoleFilter
{
	float filterState = 0.0f;  // the low-pass value of the previous step
	std::int32_t highPass = 0; // 0: output the low-pass; otherwise output input minus low-pass
	float coefficient = 0.0f;  // c, the weight of the new input sample, 0..1

	float processSample (float x) noexcept
	{
		const float lowPass = (1.0f - coefficient) * filterState + coefficient * x;
		filterState = lowPass;
		return highPass != 0 ? x - lowPass : lowPass;
	}
};

} // namespace Zelvo
