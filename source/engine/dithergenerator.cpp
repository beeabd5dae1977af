/*
 * Produces MT19937 outputs in batches. The constructor seeds all 624 state words from one value;
 * regenerate rewrites the whole state and rewinds next; generate tempers words from next onward,
 * four per SSE step, and calls regenerate whenever next reaches the end. Because next starts at
 * kStateSize, the first generate regenerates before its first output.
 */
#include "engine/dithergenerator.h"

#include <emmintrin.h>

#include <algorithm>

namespace Zelvo {

namespace {

constexpr std::int32_t kShift = 397; // the middle word of the recurrence
constexpr std::uint32_t kTwistMatrix = 0x9908B0DFu;
constexpr std::uint32_t kUpperBit = 0x80000000u;

std::uint32_t twist (std::uint32_t word, std::uint32_t nextWord, std::uint32_t middleWord)
{
	const std::uint32_t y = (word & kUpperBit) | (nextWord & ~kUpperBit);
	return middleWord ^ (y >> 1) ^ ((y & 1u) != 0 ? kTwistMatrix : 0u);
}

std::uint32_t temper (std::uint32_t y)
{
	y ^= y >> 11;
	y ^= (y << 7) & 0x9D2C5680u;
	y ^= (y << 15) & 0xEFC60000u;
	return y ^ (y >> 18);
}

__m128i temper (__m128i y)
{
	y = _mm_xor_si128 (y, _mm_srli_epi32 (y, 11));
	y = _mm_xor_si128 (y, _mm_and_si128 (_mm_slli_epi32 (y, 7), _mm_set1_epi32 (0x9D2C5680)));
	y = _mm_xor_si128 (
	    y, _mm_and_si128 (_mm_slli_epi32 (y, 15), _mm_set1_epi32 (static_cast<int> (0xEFC60000u))));
	return _mm_xor_si128 (y, _mm_srli_epi32 (y, 18));
}

} // namespace

DitherGenerator::DitherGenerator (std::uint32_t seed) noexcept
{
	state[0] = seed;
	for (std::uint32_t i = 1; i < kStateSize; ++i)
		state[i] = 1812433253u * (state[i - 1] ^ (state[i - 1] >> 30)) + i;
}

void DitherGenerator::regenerate () noexcept
{
	std::int32_t i = 0;
	// The loops split the indices so that i + 1 and the middle word stay inside the array. Past
	// word 226, the middle words are wrapped and were already rewritten in this pass, as the
	// in-place recurrence reads them.
	for (; i < kStateSize - kShift; ++i)
		state[i] = twist (state[i], state[i + 1], state[i + kShift]);
	for (; i < kStateSize - 1; ++i)
		state[i] = twist (state[i], state[i + 1], state[i + kShift - kStateSize]);
	state[i] = twist (state[i], state[0], state[kShift - 1]);
	next = 0;
}

void DitherGenerator::generate (std::uint32_t* outputs, std::int32_t count) noexcept
{
	while (count > 0)
	{
		if (next == kStateSize)
			regenerate ();
		// A request may cross a regeneration: with next = 620 and count = 10, four words are
		// tempered, the state is regenerated, then six more.
		const std::int32_t batch = std::min (count, kStateSize - next);
		std::int32_t k = 0;
		for (; k + 4 <= batch; k += 4)
		{
			// next + k need not be a multiple of four, so the load is unaligned.
			const auto* words = reinterpret_cast<const __m128i*> (state.data () + next + k);
			_mm_storeu_si128 (reinterpret_cast<__m128i*> (outputs + k),
			                  temper (_mm_loadu_si128 (words)));
		}
		for (; k < batch; ++k)
			outputs[k] = temper (state[next + k]);
		next += batch;
		outputs += batch;
		count -= batch;
	}
}

} // namespace Zelvo
