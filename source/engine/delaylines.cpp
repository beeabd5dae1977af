#include "engine/delaylines.h"

#include "engine/onepolelanes.h"

#include <xmmintrin.h>

namespace Zelvo {

// The span is no longer than the delay, so every delayed sample it needs was written before
// it: the whole span is read first and written last; per sample the arithmetic is that of the
// all-pass step.
void AllpassLine::process (float* samples, std::int32_t count, float coefficient) noexcept
{
	alignas (16) float wrappedDelayed[kMaxSpan];
	alignas (16) float wrappedWrites[kMaxSpan];
	const float* delayed = samplesBehind (delaySamples, count, wrappedDelayed);
	float* writes = writeTarget (count, wrappedWrites);
	const __m128 g = _mm_set1_ps (coefficient);
	std::int32_t k = 0;
	for (; k + 4 <= count; k += 4)
	{
		const __m128 a = _mm_loadu_ps (samples + k);
		const __m128 t = _mm_sub_ps (_mm_loadu_ps (delayed + k), _mm_mul_ps (g, a));
		_mm_storeu_ps (writes + k, _mm_add_ps (a, _mm_mul_ps (g, t)));
		_mm_storeu_ps (samples + k, t);
	}
	for (; k < count; ++k)
	{
		const float a = samples[k];
		const float t = delayed[k] - coefficient * a;
		writes[k] = a + coefficient * t;
		samples[k] = t;
	}
	writeSpan (writes, count);
}

// The inputs go in first; the span is short enough that no tap reads past them into the
// samples they overwrote. The taps' smoothing runs side by side, and the sums take the taps
// in order, as the per-sample step does.
void EarlyReflectionLine::process (const float* input, float* left, float* right,
                                   std::int32_t count) noexcept
{
	static_assert (kMaxReflectionTaps <= kMaxLanes, "every tap has a lane");
	writeSpan (input, count, ringSize);
	alignas (16) float taps[kMaxReflectionTaps][kMaxSpan];
	const float* read[kMaxReflectionTaps];
	float* smoothed[kMaxReflectionTaps];
	for (std::int32_t j = 0; j < tapCount; ++j)
	{
		read[j] = samplesBehind (tapDelay[j] - 1 + count, count, taps[j], ringSize);
		smoothed[j] = taps[j];
	}
	runOnePoleLanes (read, smoothed, tapCount, count, tapCoef.data (), tapStateL.data ());
	std::copy_n (tapStateL.begin (), tapCount, tapStateR.begin ());

	std::int32_t k = 0;
	for (; k + 4 <= count; k += 4)
	{
		__m128 sumL = _mm_setzero_ps ();
		__m128 sumR = _mm_setzero_ps ();
		for (std::int32_t j = 0; j < tapCount; ++j)
		{
			const __m128 v = _mm_load_ps (taps[j] + k);
			sumL = _mm_add_ps (sumL, _mm_mul_ps (v, _mm_set1_ps (tapGainL[j])));
			sumR = _mm_add_ps (sumR, _mm_mul_ps (v, _mm_set1_ps (tapGainR[j])));
		}
		_mm_storeu_ps (left + k, sumL);
		_mm_storeu_ps (right + k, sumR);
	}
	for (; k < count; ++k)
	{
		float sumL = 0.0f;
		float sumR = 0.0f;
		for (std::int32_t j = 0; j < tapCount; ++j)
		{
			sumL += taps[j][k] * tapGainL[j];
			sumR += taps[j][k] * tapGainR[j];
		}
		left[k] = sumL;
		right[k] = sumR;
	}
}

} // namespace Zelvo
