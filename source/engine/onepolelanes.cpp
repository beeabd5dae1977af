#include "engine/onepolelanes.h"

#include <xmmintrin.h>

#include <algorithm>

namespace Zelvo {

namespace {

constexpr std::int32_t kLanesPerRegister = 4;
constexpr std::int32_t kRegistersAtOnce = 2;
constexpr std::int32_t kLanesAtOnce = kLanesPerRegister * kRegistersAtOnce;

// Lanes beyond the last one of a pass read and write this row; they start from 0 with a
// coefficient of 0 and so stay 0.
struct IdleLanes
{
    alignas(16) float row[kMaxSpan] = {};
};

} // namespace

void runOnePoleLanes(float (*rows)[kMaxSpan], std::int32_t lanes, std::int32_t count,
                     const float* coefficients, float* states) noexcept
{
    IdleLanes idle;
    for (std::int32_t first = 0; first < lanes; first += kLanesAtOnce)
    {
        float* row[kLanesAtOnce];
        alignas(16) float coefficient[kLanesAtOnce];
        alignas(16) float state[kLanesAtOnce];
        for (std::int32_t l = 0; l < kLanesAtOnce; ++l)
        {
            const bool used = first + l < lanes;
            row[l] = used ? rows[first + l] : idle.row;
            coefficient[l] = used ? coefficients[first + l] : 0.0f;
            state[l] = used ? states[first + l] : 0.0f;
        }
        __m128 c[kRegistersAtOnce];
        __m128 keep[kRegistersAtOnce];
        __m128 s[kRegistersAtOnce];
        for (std::int32_t r = 0; r < kRegistersAtOnce; ++r)
        {
            c[r] = _mm_load_ps(coefficient + kLanesPerRegister * r);
            keep[r] = _mm_sub_ps(_mm_set1_ps(1.0f), c[r]);  // 1 - c, as the scalar step forms it
            s[r] = _mm_load_ps(state + kLanesPerRegister * r);
        }

        // Four samples of four lanes at a time: transposed so that a register holds one
        // sample of four lanes, stepped, and transposed back.
        std::int32_t k = 0;
        for (; k + 4 <= count; k += 4)
            for (std::int32_t r = 0; r < kRegistersAtOnce; ++r)
            {
                float* const* lane = row + kLanesPerRegister * r;
                __m128 x0 = _mm_loadu_ps(lane[0] + k);
                __m128 x1 = _mm_loadu_ps(lane[1] + k);
                __m128 x2 = _mm_loadu_ps(lane[2] + k);
                __m128 x3 = _mm_loadu_ps(lane[3] + k);
                _MM_TRANSPOSE4_PS(x0, x1, x2, x3);
                for (__m128* x : {&x0, &x1, &x2, &x3})
                {
                    s[r] = _mm_add_ps(_mm_mul_ps(keep[r], s[r]), _mm_mul_ps(c[r], *x));
                    *x = s[r];
                }
                _MM_TRANSPOSE4_PS(x0, x1, x2, x3);
                _mm_storeu_ps(lane[0] + k, x0);
                _mm_storeu_ps(lane[1] + k, x1);
                _mm_storeu_ps(lane[2] + k, x2);
                _mm_storeu_ps(lane[3] + k, x3);
            }
        for (; k < count; ++k)
            for (std::int32_t r = 0; r < kRegistersAtOnce; ++r)
            {
                float* const* lane = row + kLanesPerRegister * r;
                const __m128 x = _mm_setr_ps(lane[0][k], lane[1][k], lane[2][k], lane[3][k]);
                s[r] = _mm_add_ps(_mm_mul_ps(keep[r], s[r]), _mm_mul_ps(c[r], x));
                alignas(16) float y[kLanesPerRegister];
                _mm_store_ps(y, s[r]);
                for (std::int32_t l = 0; l < kLanesPerRegister; ++l)
                    lane[l][k] = y[l];
            }

        for (std::int32_t r = 0; r < kRegistersAtOnce; ++r)
            _mm_store_ps(state + kLanesPerRegister * r, s[r]);
        std::copy_n(state, std::min(kLanesAtOnce, lanes - first), states + first);
    }
}

} // namespace Zelvo
