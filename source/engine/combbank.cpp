#include "engine/combbank.h"

#include "engine/onepolelanes.h"

#include <emmintrin.h>

#include <algorithm>

namespace Zelvo {

namespace {

// The sum of rows[0..count) sample by sample, added in row order: ((0 + y0) + y1) + ...
void sumRows(const float (*rows)[kMaxSpan], std::int32_t rowCount, float* sum,
             std::int32_t count) noexcept
{
    std::int32_t k = 0;
    for (; k + 4 <= count; k += 4)
    {
        __m128 total = _mm_setzero_ps();
        for (std::int32_t r = 0; r < rowCount; ++r)
            total = _mm_add_ps(total, _mm_loadu_ps(rows[r] + k));
        _mm_storeu_ps(sum + k, total);
    }
    for (; k < count; ++k)
    {
        float total = 0.0f;
        for (std::int32_t r = 0; r < rowCount; ++r)
            total += rows[r][k];
        sum[k] = total;
    }
}

// The value a comb stores: damped * feedback + x, or 0 when not strictly inside the store
// limit (NaN included). In place over a row of damped values.
void feedBack(float* row, const float* x, std::int32_t count, float feedback) noexcept
{
    const __m128 gain = _mm_set1_ps(feedback);
    const __m128 upper = _mm_set1_ps(CombLine::kStoreLimit);
    const __m128 lower = _mm_set1_ps(-CombLine::kStoreLimit);
    std::int32_t k = 0;
    for (; k + 4 <= count; k += 4)
    {
        const __m128 stored = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(row + k), gain),
                                         _mm_loadu_ps(x + k));
        const __m128 inside = _mm_and_ps(_mm_cmpgt_ps(stored, lower), _mm_cmplt_ps(stored, upper));
        _mm_storeu_ps(row + k, _mm_and_ps(inside, stored));
    }
    for (; k < count; ++k)
    {
        const float stored = row[k] * feedback + x[k];
        row[k] = stored > -CombLine::kStoreLimit && stored < CombLine::kStoreLimit ? stored : 0.0f;
    }
}

} // namespace

// The span is no longer than any comb's delay, so every delayed sample it needs was written
// before it: the combs read the whole span first, the sums and the damping run over it, and
// the values to store go into the rings last. Per comb and per sample the arithmetic is that
// of the comb step: read, damp, feed back, store.
void runCombBanks(CombBank& left, CombBank& right, std::int32_t combs, const float* x,
                  float* sumL, float* sumR, std::int32_t count, float damping,
                  float feedback) noexcept
{
    alignas(16) float rows[kMaxLanes][kMaxSpan];
    CombLine* lines[kMaxLanes];
    float coefficients[kMaxLanes];
    float states[kMaxLanes] = {};
    std::fill_n(coefficients, kMaxLanes, damping);
    const std::int32_t lanes = 2 * combs;  // the left combs, then the right ones
    for (std::int32_t c = 0; c < combs; ++c)
    {
        lines[c] = &left[c];
        lines[combs + c] = &right[c];
    }
    for (std::int32_t l = 0; l < lanes; ++l)
    {
        lines[l]->readSpan(lines[l]->delaySamples, count, rows[l], lines[l]->length());
        states[l] = lines[l]->dampState;
    }
    sumRows(rows, combs, sumL, count);
    sumRows(rows + combs, combs, sumR, count);

    runOnePoleLanes(rows, lanes, count, coefficients, states);
    for (std::int32_t l = 0; l < lanes; ++l)
    {
        lines[l]->dampState = states[l];
        feedBack(rows[l], x, count, feedback);
        lines[l]->writeSpan(rows[l], count, lines[l]->length());
    }
}

} // namespace Zelvo
