// The engine's delay lines: ring storage, read and written a span of samples at a time. Every
// delay stays below the length a line wraps at, so a read position behind the write position
// needs the length added only once.
#pragma once

#include "engine/enginetables.h"

#include <xmmintrin.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Zelvo {

// Ring storage shared by the lines: the samples and the index of the next write. Not
// copyable: a line owns its memory, which is sized once, outside the audio thread. A ring
// wraps at its length unless a caller gives another size (wrapAt).
//
// Clearing is lazy. A cleared ring rewinds to 0 and counts as unwritten; until its write
// position first wraps, a read behind position 0 lands on samples from before the clear, so
// zeroUnwrittenReads zeroes exactly those that the next reads will find, block by block. A
// clear thus costs nothing however long the ring, and the reads see a silent ring.
struct RingStorage
{
	std::vector<float> ringBuffer;
	std::int32_t writePos = 0;
	bool wrappedSinceClear = false; // once true, every sample was written since the clear

	RingStorage () = default;
	RingStorage (const RingStorage&) = delete;
	RingStorage& operator= (const RingStorage&) = delete;
	~RingStorage () = default;

	std::int32_t length () const noexcept { return static_cast<std::int32_t> (ringBuffer.size ()); }

	// Makes the ring `samples` long (samples already present stay, new ones are 0) and clears
	// the ring. Allocates; may throw std::bad_alloc.
	void setLength (std::int32_t samples)
	{
		ringBuffer.resize (static_cast<std::size_t> (samples));
		clear ();
	}

	// Frees the ring's memory.
	void release () noexcept
	{
		ringBuffer = std::vector<float> ();
		clear ();
	}

	// Before `steps` reads, each `behind` samples behind the write position of its step, with
	// one write per step: zeroes the samples among them not written since the clear.
	void zeroUnwrittenReads (std::int32_t behind, std::int32_t steps,
	                         std::optional<std::int32_t> wrapAt = {}) noexcept
	{
		const std::int32_t wrap = wrapAt.value_or (length ());
		if (wrappedSinceClear || writePos >= behind)
			return;
		const std::int32_t first = wrap - behind + writePos;
		std::fill_n (ringBuffer.data () + first, std::min (steps, behind - writePos), 0.0f);
	}

	// The `count` samples starting `behind` samples behind the write position: in the ring
	// itself when they lie in one piece, else gathered into scratch.
	const float* samplesBehind (std::int32_t behind, std::int32_t count, float* scratch,
	                            std::optional<std::int32_t> wrapAt = {}) const noexcept
	{
		const std::int32_t wrap = wrapAt.value_or (length ());
		std::int32_t index = writePos - behind;
		if (index < 0)
			index += wrap;
		const std::int32_t first = std::min (count, wrap - index);
		if (first == count)
			return ringBuffer.data () + index;
		copySamples (ringBuffer.data () + index, first, scratch);
		copySamples (ringBuffer.data (), count - first, scratch + first);
		return scratch;
	}

	// Where the next `count` samples go: the ring itself when they fit before its end, else
	// scratch, from which writeSpan copies them.
	float* writeTarget (std::int32_t count, float* scratch,
	                    std::optional<std::int32_t> wrapAt = {}) noexcept
	{
		const std::int32_t wrap = wrapAt.value_or (length ());
		return writePos + count <= wrap ? ringBuffer.data () + writePos : scratch;
	}

	// Writes `count` samples at the write position (nothing to copy when source is
	// writeTarget's place in the ring) and advances it past them.
	void writeSpan (const float* source, std::int32_t count,
	                std::optional<std::int32_t> wrapAt = {}) noexcept
	{
		const std::int32_t wrap = wrapAt.value_or (length ());
		float* const target = ringBuffer.data () + writePos;
		if (source != target)
		{
			const std::int32_t first = std::min (count, wrap - writePos);
			copySamples (source, first, target);
			copySamples (source + first, count - first, ringBuffer.data ());
		}
		writePos += count;
		if (writePos >= wrap)
		{
			writePos -= wrap;
			wrappedSinceClear = true;
		}
	}

protected:
	// Silences the ring for every read to come and rewinds it. Each line clears through a clear
	// of its own, which also clears the states it keeps beside its ring; this one cannot be
	// reached through a RingStorage, which would leave those states as they were.
	void clear () noexcept
	{
		writePos = 0;
		wrappedSinceClear = false;
	}

private:
	// Spans are short: a copy in SSE registers costs less than a call of memcpy.
	static void copySamples (const float* source, std::int32_t count, float* target) noexcept
	{
		std::int32_t k = 0;
		for (; k + 4 <= count; k += 4)
			_mm_storeu_ps (target + k, _mm_loadu_ps (source + k));
		for (; k < count; ++k)
			target[k] = source[k];
	}
};

// Pre-delay line. It writes before it reads, so a delay of d returns the input of d - 1 steps
// earlier and a delay of 1 returns the input itself.
struct DelayLine : RingStorage
{
	std::int32_t delaySamples = 1;

	using RingStorage::clear; // the ring is its only state

	// Room for delays up to maxDelay: the ring is maxDelay + 1 samples long.
	void resize (std::int32_t maxDelay) { setLength (maxDelay + 1); }

	// The longest span that process can run at once: its reads must not reach the samples it
	// writes over.
	std::int32_t longestSpan () const noexcept { return length () - delaySamples; }

	void zeroUnwrittenReads (std::int32_t steps) noexcept
	{
		RingStorage::zeroUnwrittenReads (delaySamples - 1, steps);
	}

	// Writes `count` inputs, then gives the `count` outputs they delay, in the ring or in
	// scratch.
	const float* process (const float* input, std::int32_t count, float* scratch) noexcept
	{
		writeSpan (input, count);
		return samplesBehind (delaySamples - 1 + count, count, scratch);
	}
};

// All-pass diffuser: reads before it writes, a delay of delaySamples.
struct AllpassLine : RingStorage
{
	std::int32_t delaySamples = 1;

	using RingStorage::clear; // the ring is its only state

	// The longest span that process can run at once: it reads no sample written in the span.
	std::int32_t longestSpan () const noexcept { return delaySamples; }

	void zeroUnwrittenReads (std::int32_t steps) noexcept
	{
		RingStorage::zeroUnwrittenReads (delaySamples, steps);
	}

	// In place over `count` samples: t = delayed - coefficient * a is the output, and
	// a + coefficient * t goes into the line.
	void process (float* samples, std::int32_t count, float coefficient) noexcept;
};

// Comb filter with a damping low-pass in its feedback path. Its output is the raw delayed
// value: the damping shapes only what is fed back. The comb bank runs the combs side by side
// (see combbank.h); a comb reads before it writes, a delay of delaySamples.
struct CombLine : RingStorage
{
	std::int32_t delaySamples = 1;
	float dampState = 0.0f;

	void clear () noexcept
	{
		RingStorage::clear ();
		dampState = 0.0f;
	}

	// The longest span that the bank can run at once: it reads no sample written in the span.
	std::int32_t longestSpan () const noexcept { return delaySamples; }

	void zeroUnwrittenReads (std::int32_t steps) noexcept
	{
		RingStorage::zeroUnwrittenReads (delaySamples, steps);
	}
};

// Early reflections: one mono input, up to kMaxReflectionTaps smoothed taps summed with a
// left and a right gain. Wraps at ringSize. It writes before its taps read, so tap j reads the
// input of tapDelay[j] - 1 steps earlier.
struct EarlyReflectionLine : RingStorage
{
	std::int32_t ringSize = 0;
	std::int32_t tapCount = 0;
	std::array<std::int32_t, kMaxReflectionTaps> tapDelay {}; // internal samples
	std::array<float, kMaxReflectionTaps> tapGainL {};
	std::array<float, kMaxReflectionTaps> tapGainR {};
	std::array<float, kMaxReflectionTaps> tapCoef {}; // smoothing: near 1 passes the tap
	std::array<float, kMaxReflectionTaps> tapStateL {};
	std::array<float, kMaxReflectionTaps> tapStateR {};

	void clear () noexcept
	{
		RingStorage::clear ();
		tapStateL.fill (0.0f);
		tapStateR.fill (0.0f);
	}

	// The longest span that process can run at once: its reads must not reach the samples it
	// writes over.
	std::int32_t longestSpan () const noexcept
	{
		const std::int32_t longestTap =
		    tapCount > 0 ? *std::max_element (tapDelay.begin (), tapDelay.begin () + tapCount) : 0;
		return ringSize - longestTap;
	}

	// Each tap reads its own samples behind the write position.
	void zeroUnwrittenReads (std::int32_t steps) noexcept
	{
		for (std::int32_t j = 0; j < tapCount; ++j)
			RingStorage::zeroUnwrittenReads (tapDelay[j] - 1, steps, ringSize);
	}

	// Writes `count` inputs, then sums the smoothed taps into left and right. Both smoothing
	// states of a tap see the same samples and coefficient, so they always hold the same value;
	// only the gains tell the sides apart.
	void process (const float* input, float* left, float* right, std::int32_t count) noexcept;
};

} // namespace Zelvo
