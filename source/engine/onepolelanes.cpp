#include "engine/onepolelanes.h"

#include <xmmintrin.h>

#include <algorithm>

namespace Zelvo {

namespace {

constexpr std::int32_t kLanesPerRegister = 4;
constexpr std::int32_t kMaxRegisters = kMaxLanes / kLanesPerRegister;

// Lanes beyond the last one read and write this row; they start from 0 with a coefficient of
// 0 and so stay 0.
struct IdleLane
{
	alignas (16) float row[kMaxSpan] = {};
};

template <std::int32_t Registers>
void runRegisters (const float* const* input, float* const* output, std::int32_t count,
                   const float* coefficient, float* state) noexcept
{
	__m128 c[Registers];
	__m128 keep[Registers];
	__m128 s[Registers];
	for (std::int32_t r = 0; r < Registers; ++r)
	{
		c[r] = _mm_load_ps (coefficient + kLanesPerRegister * r);
		keep[r] = _mm_sub_ps (_mm_set1_ps (1.0f), c[r]); // 1 - c, as the scalar step forms it
		s[r] = _mm_load_ps (state + kLanesPerRegister * r);
	}

	// Four samples of four lanes at a time: transposed so that a register holds one sample of
	// four lanes, stepped, and transposed back.
	std::int32_t k = 0;
	for (; k + 4 <= count; k += 4)
		for (std::int32_t r = 0; r < Registers; ++r)
		{
			const float* const* in = input + kLanesPerRegister * r;
			float* const* out = output + kLanesPerRegister * r;
			__m128 x0 = _mm_loadu_ps (in[0] + k);
			__m128 x1 = _mm_loadu_ps (in[1] + k);
			__m128 x2 = _mm_loadu_ps (in[2] + k);
			__m128 x3 = _mm_loadu_ps (in[3] + k);
			_MM_TRANSPOSE4_PS (x0, x1, x2, x3);
			for (__m128* x : {&x0, &x1, &x2, &x3})
			{
				s[r] = _mm_add_ps (_mm_mul_ps (keep[r], s[r]), _mm_mul_ps (c[r], *x));
				*x = s[r];
			}
			_MM_TRANSPOSE4_PS (x0, x1, x2, x3);
			_mm_storeu_ps (out[0] + k, x0);
			_mm_storeu_ps (out[1] + k, x1);
			_mm_storeu_ps (out[2] + k, x2);
			_mm_storeu_ps (out[3] + k, x3);
		}
	for (; k < count; ++k)
		for (std::int32_t r = 0; r < Registers; ++r)
		{
			const float* const* in = input + kLanesPerRegister * r;
			float* const* out = output + kLanesPerRegister * r;
			const __m128 x = _mm_setr_ps (in[0][k], in[1][k], in[2][k], in[3][k]);
			s[r] = _mm_add_ps (_mm_mul_ps (keep[r], s[r]), _mm_mul_ps (c[r], x));
			alignas (16) float y[kLanesPerRegister];
			_mm_store_ps (y, s[r]);
			for (std::int32_t l = 0; l < kLanesPerRegister; ++l)
				out[l][k] = y[l];
		}

	for (std::int32_t r = 0; r < Registers; ++r)
		_mm_store_ps (state + kLanesPerRegister * r, s[r]);
}

} // namespace

void runOnePoleLanes (const float* const* inputs, float* const* outputs, std::int32_t lanes,
                      std::int32_t count, const float* coefficients, float* states) noexcept
{
	// The arrays below have room for the lanes of the widest bank and no more.
	if (lanes <= 0 || lanes > kMaxLanes)
		return;
	IdleLane idle;
	const float* input[kMaxLanes];
	float* output[kMaxLanes];
	alignas (16) float coefficient[kMaxLanes];
	alignas (16) float state[kMaxLanes];
	const std::int32_t registers = (lanes + kLanesPerRegister - 1) / kLanesPerRegister;
	for (std::int32_t l = 0; l < registers * kLanesPerRegister; ++l)
	{
		const bool used = l < lanes;
		input[l] = used ? inputs[l] : idle.row;
		output[l] = used ? outputs[l] : idle.row;
		coefficient[l] = used ? coefficients[l] : 0.0f;
		state[l] = used ? states[l] : 0.0f;
	}
	// One instantiation for each register count: the count is a template argument so that the
	// loops over the registers unroll and the coefficients and states stay in registers (with
	// the count a run-time value, the engine ran up to 3.4 % more instructions per frame).
	static_assert (kMaxRegisters == 6, "a case for every register count");
	switch (registers)
	{
		case 1: runRegisters<1> (input, output, count, coefficient, state); break;
		case 2: runRegisters<2> (input, output, count, coefficient, state); break;
		case 3: runRegisters<3> (input, output, count, coefficient, state); break;
		case 4: runRegisters<4> (input, output, count, coefficient, state); break;
		case 5: runRegisters<5> (input, output, count, coefficient, state); break;
		case 6: runRegisters<6> (input, output, count, coefficient, state); break;
	}
	std::copy_n (state, lanes, states);
}

} // namespace Zelvo
