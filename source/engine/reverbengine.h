// The stereo reverb: input low-pass and down-conversion to kInternalSampleRate, pre-delay,
// early reflections, damped comb banks, all-pass diffusers, late and mix filters, gain,
// clipping and dithered quantisation, up-conversion and output low-pass.
#pragma once

#include "engine/combbank.h"
#include "engine/delaylines.h"
#include "engine/dithergenerator.h"
#include "engine/enginetables.h"
#include "engine/linearresampler.h"
#include "engine/onepolefilter.h"

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace Zelvo {

struct BlockSetUp;

class ReverbEngine
{
public:
	// Seeds the dither generator from std::random_device.
	ReverbEngine () noexcept;
	// Seeds the dither generator with a known value, for reproducible output.
	explicit ReverbEngine (std::uint32_t ditherSeed) noexcept;

	ReverbEngine (const ReverbEngine&) = delete;
	ReverbEngine& operator= (const ReverbEngine&) = delete;
	~ReverbEngine () = default;

	// Sizes and clears all memory for a host rate (clamped to 22050..192000 Hz, NaN to 22050)
	// and a comb capacity of maxSeconds. Main thread only. When the memory cannot be had (or
	// maxSeconds gives no usable capacity), frees everything and leaves the engine unprepared.
	void prepare (double sampleRate, float maxSeconds) noexcept;

	// True once prepare has succeeded.
	bool isPrepared () const noexcept { return !filteredInL.empty (); }

	// The host rate that the engine runs at: prepare's, clamped (44100 before any prepare).
	double getSampleRate () const noexcept { return sampleRate; }

	// Silences every line, filter and resampler; keeps the set-up and the dither sequence.
	// Allocates nothing, and touches no ring: the rings are cleared lazily, by the blocks that
	// read them (see RingStorage).
	void reset () noexcept;

	// Runs one host block of up to kMaxEngineBlock samples with one mode's settings and writes
	// the reverberated signal only. Reads every input sample before writing any output, so an
	// output may be the same memory as its input. Writes nothing when the engine is unprepared
	// or numSamples is 0 or less; leaves output samples from kMaxEngineBlock on untouched.
	void process (const float* inL, float* outL, const float* inR, float* outR,
	              std::int32_t numSamples, float preDelayMs, float dampingHz,
	              std::int32_t combCount, float feedback, float diffusion,
	              std::int32_t reflectionSet, float reflectionLevel, float lateLevel,
	              float combBaseMs) noexcept;

	// The same with one mode's row of settings, its nine values in column order.
	void process (const float* inL, float* outL, const float* inR, float* outR,
	              std::int32_t numSamples, const ModeSettings& settings) noexcept
	{
		process (inL, outL, inR, outR, numSamples, settings.preDelayMs, settings.dampingHz,
		         settings.combCount, settings.feedback, settings.diffusion, settings.reflectionSet,
		         settings.reflectionLevel, settings.lateLevel, settings.combBaseMs);
	}

	using Diffusers = std::array<AllpassLine, kDiffuserStages>; // in series

	// A read-only look at the state that the output shows only indirectly, for tests and
	// measurement: what prepare sized, the lines with the set-up that the last block gave
	// them, the filters, the left down-converter (the right one keeps the same phase) and the
	// last block's samples at the internal rate. The signal path never uses it.
	struct View
	{
		std::int32_t maxDelaySamples;  // comb capacity, internal samples
		std::int32_t internalCapacity; // internal samples that the block buffers hold
		const CombBank& combL;
		const CombBank& combR;
		const Diffusers& allpassL;
		const Diffusers& allpassR;
		const DelayLine& preDelayL;
		const DelayLine& preDelayR;
		const EarlyReflectionLine& reflections;
		const OnePoleFilter& inputFilterL;
		const OnePoleFilter& inputFilterR;
		const OnePoleFilter& outputFilterL;
		const OnePoleFilter& outputFilterR;
		const OnePoleFilter& lateFilterL;
		const OnePoleFilter& lateFilterR;
		const OnePoleFilter& mixFilterL;
		const OnePoleFilter& mixFilterR;
		const LinearResampler& downsamplerL;
		std::span<const float> internalInL;
		std::span<const float> internalOutL;
		std::span<const float> internalOutR;
	};
	View view () const noexcept
	{
		return {
		    .maxDelaySamples = maxDelaySamples,
		    .internalCapacity = static_cast<std::int32_t> (internalInL.size ()),
		    .combL = combL,
		    .combR = combR,
		    .allpassL = allpassL,
		    .allpassR = allpassR,
		    .preDelayL = preDelayL,
		    .preDelayR = preDelayR,
		    .reflections = reflections,
		    .inputFilterL = inputFilterL,
		    .inputFilterR = inputFilterR,
		    .outputFilterL = outputFilterL,
		    .outputFilterR = outputFilterR,
		    .lateFilterL = lateFilterL,
		    .lateFilterR = lateFilterR,
		    .mixFilterL = mixFilterL,
		    .mixFilterR = mixFilterR,
		    .downsamplerL = downsamplerL,
		    .internalInL = internalInL,
		    .internalOutL = internalOutL,
		    .internalOutR = internalOutR,
		};
	}

private:
	// The per-block set-up, in the order process runs it.
	void setCombDelays (std::int32_t combs, float combBaseMs) noexcept;
	void updateDiffuserDelays () noexcept;
	void setEarlyReflections (std::int32_t reflectionSet) noexcept;
	void setPreDelays (float preDelayMs) noexcept;

	// Calls visit on every line that a block with `combs` combs steps: the pre-delays, the
	// reflections, the combs in use and, when there are any, the diffusers.
	template <typename Engine, typename Visit>
	static void forEachLineInUse (Engine& engine, std::int32_t combs, Visit visit);

	// Before a block of `steps` internal samples: the rings' lazy clearing, and the longest
	// span that the lines can run at once.
	void zeroUnwrittenReads (std::int32_t combs, std::int32_t steps) noexcept;
	std::int32_t longestSpan (std::int32_t combs) const noexcept;

	// The signal path at the internal rate over internal samples start .. start + count.
	void runSpan (std::int32_t start, std::int32_t count, const BlockSetUp& setUp) noexcept;
	void runLate (const float* mono, float* left, float* right, std::int32_t count,
	              const BlockSetUp& setUp) noexcept;
	void mixAndFilter (float* lateL, float* lateR, const float* earlyL, const float* earlyR,
	                   std::int32_t count, const BlockSetUp& setUp) noexcept;
	void quantise (const float* mixL, const float* mixR, float* outL, float* outR,
	               std::int32_t count) noexcept;

	// Calls visit on every delay line: the combs, the diffusers, the pre-delays, the reflections.
	template <typename Visit>
	void forEachLine (Visit visit);
	std::array<std::vector<float>*, 6> blockBuffers () noexcept;

	// Sizes every line and buffer; may throw std::bad_alloc.
	void allocate ();
	// Frees every line and buffer: the engine is unprepared afterwards.
	void release () noexcept;

	CombBank combL;
	CombBank combR;
	Diffusers allpassL;
	Diffusers allpassR;
	DelayLine preDelayL;
	DelayLine preDelayR;
	EarlyReflectionLine reflections;
	LinearResampler downsamplerL;
	LinearResampler downsamplerR;
	LinearResampler upsamplerL;
	LinearResampler upsamplerR;
	OnePoleFilter inputFilterL;
	OnePoleFilter inputFilterR;
	OnePoleFilter outputFilterL;
	OnePoleFilter outputFilterR;
	OnePoleFilter lateFilterL;
	OnePoleFilter lateFilterR;
	OnePoleFilter mixFilterL;
	OnePoleFilter mixFilterR;
	std::vector<float> filteredInL;
	std::vector<float> filteredInR;
	std::vector<float> internalInL;
	std::vector<float> internalInR;
	std::vector<float> internalOutL;
	std::vector<float> internalOutR;
	DitherGenerator ditherRng;
	std::uniform_real_distribution<float> ditherDistribution {-1.0f, 1.0f};
	double sampleRate = 44100.0;
	std::int32_t maxDelaySamples = 0;
};

} // namespace Zelvo
