#include "engine/combbank.h"

#include "engine/onepolelanes.h"

#include <emmintrin.h>

#include <algorithm>

namespace Zelvo {

namespace {

// The sum of the rows sample by sample, added in row order: ((0 + y0) + y1) + ... Each
// sample's sum is a chain of additions; sixteen samples' chains run at once.
void sumRows (const float* const* rows, std::int32_t rowCount, float* sum,
              std::int32_t count) noexcept
{
	constexpr std::int32_t kVectors = 4;
	std::int32_t k = 0;
	for (; k + 4 * kVectors <= count; k += 4 * kVectors)
	{
		__m128 total[kVectors];
		for (__m128& vector : total)
			vector = _mm_setzero_ps ();
		for (std::int32_t r = 0; r < rowCount; ++r)
			for (std::int32_t v = 0; v < kVectors; ++v)
				total[v] = _mm_add_ps (total[v], _mm_loadu_ps (rows[r] + k + 4 * v));
		for (std::int32_t v = 0; v < kVectors; ++v)
			_mm_storeu_ps (sum + k + 4 * v, total[v]);
	}
	for (; k < count; ++k)
	{
		float total = 0.0f;
		for (std::int32_t r = 0; r < rowCount; ++r)
			total += rows[r][k];
		sum[k] = total;
	}
}

// The values a comb stores over a span: damped * feedback + x, or 0 where that is not
// strictly inside kCombStoreLimit (NaN included).
void valuesToStore (const float* damped, const float* x, float* stored, std::int32_t count,
                    float feedback) noexcept
{
	const __m128 gain = _mm_set1_ps (feedback);
	const __m128 upper = _mm_set1_ps (kCombStoreLimit);
	const __m128 lower = _mm_set1_ps (-kCombStoreLimit);
	std::int32_t k = 0;
	for (; k + 4 <= count; k += 4)
	{
		const __m128 value =
		    _mm_add_ps (_mm_mul_ps (_mm_loadu_ps (damped + k), gain), _mm_loadu_ps (x + k));
		const __m128 inside = _mm_and_ps (_mm_cmpgt_ps (value, lower), _mm_cmplt_ps (value, upper));
		_mm_storeu_ps (stored + k, _mm_and_ps (inside, value));
	}
	for (; k < count; ++k)
	{
		const float value = damped[k] * feedback + x[k];
		stored[k] = value > -kCombStoreLimit && value < kCombStoreLimit ? value : 0.0f;
	}
}

} // namespace

// The span is no longer than any comb's delay, so every delayed sample it needs was written
// before it: the combs read the whole span first, the sums and the damping run over it, and
// the values to store go into the rings last. Per comb and per sample the arithmetic is that
// of the comb step: read, damp, feed back, store.
void runCombBanks (CombBank& left, CombBank& right, std::int32_t combs, const float* x, float* sumL,
                   float* sumR, std::int32_t count, float damping, float feedback) noexcept
{
	alignas (16) float scratch[kMaxLanes][kMaxSpan];
	alignas (16) float damped[kMaxLanes][kMaxSpan];
	CombLine* lines[kMaxLanes] = {};
	const float* delayed[kMaxLanes] = {};
	float* dampedRows[kMaxLanes] = {};
	float coefficients[kMaxLanes];
	float states[kMaxLanes] = {};
	std::fill_n (coefficients, kMaxLanes, damping);
	const std::int32_t lanes = 2 * combs; // the left combs, then the right ones
	for (std::int32_t c = 0; c < combs; ++c)
	{
		lines[c] = &left[c];
		lines[combs + c] = &right[c];
	}
	for (std::int32_t l = 0; l < lanes; ++l)
	{
		CombLine& line = *lines[l];
		delayed[l] = line.samplesBehind (line.delaySamples, count, scratch[l]);
		dampedRows[l] = damped[l];
		states[l] = line.dampState;
	}
	sumRows (delayed, combs, sumL, count);
	sumRows (delayed + combs, combs, sumR, count);

	runOnePoleLanes (delayed, dampedRows, lanes, count, coefficients, states);
	for (std::int32_t l = 0; l < lanes; ++l)
	{
		CombLine& line = *lines[l];
		line.dampState = states[l];
		float* stored = line.writeTarget (count, scratch[l]);
		valuesToStore (damped[l], x, stored, count, feedback);
		line.writeSpan (stored, count);
	}
}

} // namespace Zelvo
