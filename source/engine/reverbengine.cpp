#include "engine/reverbengine.h"

#include "engine/blocksetup.h"
#include "engine/denormalflushguard.h"

#include <emmintrin.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <new>

namespace Zelvo {

namespace {

// ---- Host side ----
constexpr double kHostFilterCornerHz = 10000.0; // input and output low-passes

// ---- Internal rate ----
constexpr double kInternalRate = kInternalSampleRate; // Hz, for the resampling ratios
constexpr double kLateFilterCornerHz = 6000.0;
constexpr double kMixFilterCornerHz = 80.0; // high-pass

// Output stage: gain, clipping to kOutputLimit, and steps of 1/8192 with triangular dither.
constexpr float kOutputGain = 5.0f;
constexpr float kQuantiserSteps = 8192.0f; // per unit

// A delay that fits a line of `length` samples: at most length - 1, at least 1.
std::int32_t fitToLine (std::int32_t delay, std::int32_t length) noexcept
{
	return std::max (std::min (delay, length - 1), 1);
}

double clampHostRate (double rate) noexcept
{
	if (!(rate >= kMinHostRate))
		return kMinHostRate;
	return rate > kMaxHostRate ? kMaxHostRate : rate;
}

// Internal samples that one block of kMaxEngineBlock host samples can produce, plus a margin
// so that the down-conversion never fills its destination.
std::int32_t internalBlockCapacity (double hostRate) noexcept
{
	const double perBlock = static_cast<double> (kMaxEngineBlock) * kInternalRate / hostRate;
	return kInternalBlockMargin + static_cast<std::int32_t> (perBlock);
}

float admitInputSample (float x) noexcept
{
	return std::fabs (x) <= kMaxInputMagnitude ? x : 0.0f;
}

// A non-finite late value becomes silence; a finite one is held to the late limit.
float guardLate (float late) noexcept
{
	return limitTo (std::isfinite (late) ? late : 0.0f, -kLateLimit, kLateLimit);
}

// floor for the quantiser's range, without a library call: truncation, one step down for a
// negative fraction. Exact for magnitudes below 2^31; the quantiser's stay below 2^15.
float floorOf (float x) noexcept
{
	const auto truncated = static_cast<float> (static_cast<std::int32_t> (x));
	return truncated > x ? truncated - 1.0f : truncated;
}

__m128 floorOf (__m128 x) noexcept
{
	const __m128 truncated = _mm_cvtepi32_ps (_mm_cvttps_epi32 (x));
	return _mm_sub_ps (truncated, _mm_and_ps (_mm_cmpgt_ps (truncated, x), _mm_set1_ps (1.0f)));
}

// Gain, clipping to the output limit (NaN takes the upper one), and a step of 1/8192 with the
// dither: floor(v * 8192 + dither) / 8192. The division by a power of two is exact, as is the
// multiplication by its inverse.
float quantiseSample (float mix, float dither) noexcept
{
	const float v = limitTo (mix * kOutputGain, -kOutputLimit, kOutputLimit);
	return floorOf (v * kQuantiserSteps + dither) * (1.0f / kQuantiserSteps);
}

__m128 quantiseSample (__m128 mix, __m128 dither) noexcept
{
	// min and max take their second operand for a NaN first one: limitTo's order.
	const __m128 upper =
	    _mm_min_ps (_mm_mul_ps (mix, _mm_set1_ps (kOutputGain)), _mm_set1_ps (kOutputLimit));
	const __m128 v = _mm_max_ps (upper, _mm_set1_ps (-kOutputLimit));
	const __m128 steps = _mm_add_ps (_mm_mul_ps (v, _mm_set1_ps (kQuantiserSteps)), dither);
	return _mm_mul_ps (floorOf (steps), _mm_set1_ps (1.0f / kQuantiserSteps));
}

// The top 24 bits of a generator output, mapped onto the distribution's bounds:
// low + span * (r >> 8) * 2^-24. Written out rather than left to the standard library so
// that every library gives the same noise.
struct DitherScale
{
	float low;
	float high;

	float uniform (std::uint32_t draw) const noexcept
	{
		return low + (high - low) * static_cast<float> (draw >> 8) * 0x1p-24f;
	}

	__m128 uniform (__m128i draws) const noexcept
	{
		// The top 24 bits convert exactly as signed integers.
		const __m128 top = _mm_cvtepi32_ps (_mm_srli_epi32 (draws, 8));
		const __m128 scaled =
		    _mm_mul_ps (_mm_mul_ps (_mm_set1_ps (high - low), top), _mm_set1_ps (0x1p-24f));
		return _mm_add_ps (_mm_set1_ps (low), scaled);
	}
};

std::uint32_t seedFromRandomDevice () noexcept
{
	try
	{
		std::random_device device;
		return device ();
	}
	catch (const std::exception&)
	{
		// No entropy source: the clock still tells engines and runs apart.
		return static_cast<std::uint32_t> (
		    std::chrono::steady_clock::now ().time_since_epoch ().count ());
	}
}

} // namespace

ReverbEngine::ReverbEngine () noexcept : ReverbEngine (seedFromRandomDevice ())
{}

ReverbEngine::ReverbEngine (std::uint32_t ditherSeed) noexcept : ditherRng (ditherSeed)
{}

void ReverbEngine::prepare (double hostSampleRate, float maxSeconds) noexcept
{
	sampleRate = clampHostRate (hostSampleRate);
	maxDelaySamples = truncateToInt32 (maxSeconds * static_cast<float> (kInternalSampleRate) +
	                                   static_cast<float> (kCombHeadroomSamples));
	if (maxDelaySamples < 0)
	{
		release ();
		return;
	}
	try
	{
		allocate ();
	}
	catch (const std::bad_alloc&)
	{
		release ();
		return;
	}

	const float hostCoefficient = onePoleCoefficient (kHostFilterCornerHz, sampleRate);
	const float lateCoefficient = onePoleCoefficient (kLateFilterCornerHz, kInternalRate);
	const float mixCoefficient = onePoleCoefficient (kMixFilterCornerHz, kInternalRate);
	for (OnePoleFilter* filter : {&inputFilterL, &inputFilterR, &outputFilterL, &outputFilterR})
		*filter = {0.0f, 0, hostCoefficient};
	for (OnePoleFilter* filter : {&lateFilterL, &lateFilterR})
		*filter = {0.0f, 0, lateCoefficient};
	for (OnePoleFilter* filter : {&mixFilterL, &mixFilterR})
		*filter = {0.0f, 1, mixCoefficient};

	reset ();
}

void ReverbEngine::allocate ()
{
	for (std::size_t index = 0; index < combL.size (); ++index)
	{
		combL[index].setLength (maxDelaySamples + 1);
		combR[index].setLength (maxDelaySamples + 1);
	}
	for (std::size_t stage = 0; stage < allpassL.size (); ++stage)
	{
		allpassL[stage].setLength (kDiffuserRingLength);
		allpassR[stage].setLength (kDiffuserRingLength);
	}
	preDelayL.resize (kPreDelayCapacity);
	preDelayR.resize (kPreDelayCapacity);
	reflections.ringSize = kReflectionRingSize;
	reflections.setLength (kReflectionRingSize);

	const auto capacity = static_cast<std::size_t> (internalBlockCapacity (sampleRate));
	for (std::vector<float>* buffer : {&filteredInL, &filteredInR})
		buffer->resize (static_cast<std::size_t> (kMaxEngineBlock));
	for (std::vector<float>* buffer : {&internalInL, &internalInR, &internalOutL, &internalOutR})
		buffer->resize (capacity);
}

template <typename Visit>
void ReverbEngine::forEachLine (Visit visit)
{
	for (std::size_t index = 0; index < combL.size (); ++index)
	{
		visit (combL[index]);
		visit (combR[index]);
	}
	for (std::size_t stage = 0; stage < allpassL.size (); ++stage)
	{
		visit (allpassL[stage]);
		visit (allpassR[stage]);
	}
	visit (preDelayL);
	visit (preDelayR);
	visit (reflections);
}

std::array<std::vector<float>*, 6> ReverbEngine::blockBuffers () noexcept
{
	return {&filteredInL, &filteredInR, &internalInL, &internalInR, &internalOutL, &internalOutR};
}

void ReverbEngine::release () noexcept
{
	forEachLine ([] (RingStorage& line) { line.release (); });
	reflections.ringSize = 0;
	for (std::vector<float>* buffer : blockBuffers ())
		*buffer = std::vector<float> ();
	maxDelaySamples = 0;
}

void ReverbEngine::reset () noexcept
{
	// Each kind of line clears its own states along with its ring.
	forEachLine ([] (auto& line) { line.clear (); });
	for (OnePoleFilter* filter : {&inputFilterL, &inputFilterR, &outputFilterL, &outputFilterR,
	                              &lateFilterL, &lateFilterR, &mixFilterL, &mixFilterR})
		filter->filterState = 0.0f;
	for (LinearResampler* resampler : {&downsamplerL, &downsamplerR, &upsamplerL, &upsamplerR})
		*resampler = LinearResampler {};
	// The block buffers are written before they are read, except for the first internal input,
	// which a block that delivers no internal sample reads again.
	for (std::vector<float>* buffer : {&internalInL, &internalInR})
		if (!buffer->empty ())
			buffer->front () = 0.0f;
}

void ReverbEngine::setCombDelays (std::int32_t combs, float combBaseMs) noexcept
{
	const auto primeCount = static_cast<std::int32_t> (kCombPrimes.size ());
	for (std::int32_t c = 0; c < combs && c < kMaxCombs; ++c)
	{
		const auto prime = static_cast<float> (kCombPrimes[(7 * c + 3) % primeCount]);
		const float ms = prime * kCombMsPerPrime * static_cast<float> (c + 1) + combBaseMs;
		const auto limit = [this] (std::int32_t delay, const CombLine& line) {
			delay = std::max (delay, kMinCombDelay);
			delay = std::min (delay, maxDelaySamples - 1);
			return fitToLine (delay, line.length ());
		};
		combL[c].delaySamples = limit (msToInternalSamples (ms), combL[c]);
		combR[c].delaySamples = limit (msToInternalSamples (ms, kRightCombSamplesPerMs), combR[c]);
	}
}

void ReverbEngine::updateDiffuserDelays () noexcept
{
	for (std::size_t stage = 0; stage < allpassL.size (); ++stage)
	{
		allpassL[stage].delaySamples =
		    fitToLine (kDiffuserDelays.left[stage], allpassL[stage].length ());
		allpassR[stage].delaySamples =
		    fitToLine (kDiffuserDelays.right[stage], allpassR[stage].length ());
	}
}

void ReverbEngine::setEarlyReflections (std::int32_t reflectionSet) noexcept
{
	const auto lastSet = static_cast<std::int32_t> (kEarlyReflectionSets.size ()) - 1;
	const EarlyReflectionSet& set = kEarlyReflectionSets[std::clamp (reflectionSet, 0, lastSet)];
	reflections.tapCount = std::min (set.tapCount, kMaxReflectionTaps);
	for (std::int32_t j = 0; j < reflections.tapCount; ++j)
	{
		const EarlyReflectionTap& tap = set.taps[j];
		const std::int32_t delay = std::max (msToInternalSamples (tap.delayMs), 1);
		reflections.tapDelay[j] = std::min (delay, reflections.ringSize - 1);
		reflections.tapGainL[j] = tap.gainLeft;
		reflections.tapGainR[j] = tap.gainRight;
		// Later taps are smoothed more: 0.95, 0.9, ... 0.6.
		reflections.tapCoef[j] = 0.95f - static_cast<float> (j) * 0.05f;
	}
}

void ReverbEngine::setPreDelays (float preDelayMs) noexcept
{
	const std::int32_t delay =
	    std::max (std::min (msToInternalSamples (preDelayMs), kMaxPreDelaySamples), 1);
	// The pre-delay step writes before it reads: the left channel is delayed by delay - 1
	// samples, the right by delay.
	preDelayL.delaySamples = fitToLine (delay, preDelayL.length ());
	preDelayR.delaySamples = fitToLine (delay + 1, preDelayR.length ());
}

template <typename Engine, typename Visit>
void ReverbEngine::forEachLineInUse (Engine& engine, std::int32_t combs, Visit visit)
{
	visit (engine.preDelayL);
	visit (engine.preDelayR);
	visit (engine.reflections);
	for (std::int32_t c = 0; c < combs; ++c)
	{
		visit (engine.combL[c]);
		visit (engine.combR[c]);
	}
	if (combs > 0)
		for (std::size_t stage = 0; stage < engine.allpassL.size (); ++stage)
		{
			visit (engine.allpassL[stage]);
			visit (engine.allpassR[stage]);
		}
}

void ReverbEngine::zeroUnwrittenReads (std::int32_t combs, std::int32_t steps) noexcept
{
	forEachLineInUse (*this, combs, [steps] (auto& line) { line.zeroUnwrittenReads (steps); });
}

std::int32_t ReverbEngine::longestSpan (std::int32_t combs) const noexcept
{
	std::int32_t span = kMaxSpan;
	forEachLineInUse (*this, combs,
	                  [&span] (const auto& line) { span = std::min (span, line.longestSpan ()); });
	return span;
}

// Combs, then the diffusers in series; silence when no comb runs, and then no diffuser steps.
void ReverbEngine::runLate (const float* mono, float* left, float* right, std::int32_t count,
                            const BlockSetUp& setUp) noexcept
{
	if (setUp.combs <= 0)
	{
		std::fill_n (left, count, 0.0f);
		std::fill_n (right, count, 0.0f);
		return;
	}
	runCombBanks (combL, combR, setUp.combs, mono, left, right, count, setUp.damping,
	              setUp.feedback);
	for (std::int32_t k = 0; k < count; ++k)
	{
		left[k] = setUp.diffuserScale * left[k];
		right[k] = setUp.diffuserScale * right[k];
	}
	for (std::size_t stage = 0; stage < allpassL.size (); ++stage)
	{
		allpassL[stage].process (left, count, setUp.diffusion);
		allpassR[stage].process (right, count, setUp.diffusion);
	}
}

// Late guard, late low-passes, the mix with the early reflections and the mix high-passes,
// sample by sample: the four filters are recursions, run side by side from local copies so
// that their states stay in registers. In place: the late signal becomes the mix.
void ReverbEngine::mixAndFilter (float* lateL, float* lateR, const float* earlyL,
                                 const float* earlyR, std::int32_t count,
                                 const BlockSetUp& setUp) noexcept
{
	OnePoleFilter lateLowPassL = lateFilterL;
	OnePoleFilter lateLowPassR = lateFilterR;
	OnePoleFilter mixHighPassL = mixFilterL;
	OnePoleFilter mixHighPassR = mixFilterR;
	for (std::int32_t k = 0; k < count; ++k)
	{
		const float filteredL = lateLowPassL.processSample (guardLate (lateL[k]));
		const float filteredR = lateLowPassR.processSample (guardLate (lateR[k]));
		lateL[k] = mixHighPassL.processSample (filteredL * setUp.lateLevel +
		                                       earlyL[k] * setUp.reflectionLevel);
		lateR[k] = mixHighPassR.processSample (filteredR * setUp.lateLevel +
		                                       earlyR[k] * setUp.reflectionLevel);
	}
	lateFilterL = lateLowPassL;
	lateFilterR = lateLowPassR;
	mixFilterL = mixHighPassL;
	mixFilterR = mixHighPassR;
}

// Dither and quantiser. The generator's outputs for the span are drawn at once, four per
// sample in the order the per-sample step takes them: two for the left dither, two for the
// right.
void ReverbEngine::quantise (const float* mixL, const float* mixR, float* outL, float* outR,
                             std::int32_t count) noexcept
{
	alignas (16) std::uint32_t draws[4 * kMaxSpan];
	ditherRng.generate (draws, 4 * count);
	const DitherScale scale {ditherDistribution.a (), ditherDistribution.b ()};
	std::int32_t k = 0;
	for (; k + 4 <= count; k += 4)
	{
		__m128 u1 =
		    scale.uniform (_mm_load_si128 (reinterpret_cast<const __m128i*> (draws + 4 * k)));
		__m128 u2 =
		    scale.uniform (_mm_load_si128 (reinterpret_cast<const __m128i*> (draws + 4 * k + 4)));
		__m128 u3 =
		    scale.uniform (_mm_load_si128 (reinterpret_cast<const __m128i*> (draws + 4 * k + 8)));
		__m128 u4 =
		    scale.uniform (_mm_load_si128 (reinterpret_cast<const __m128i*> (draws + 4 * k + 12)));
		// Rows of one sample's four draws become rows of one draw for four samples.
		_MM_TRANSPOSE4_PS (u1, u2, u3, u4);
		const __m128 two = _mm_set1_ps (2.0f);
		const __m128 ditherL = _mm_div_ps (_mm_add_ps (u1, u2), two);
		const __m128 ditherR = _mm_div_ps (_mm_add_ps (u3, u4), two);
		_mm_storeu_ps (outL + k, quantiseSample (_mm_loadu_ps (mixL + k), ditherL));
		_mm_storeu_ps (outR + k, quantiseSample (_mm_loadu_ps (mixR + k), ditherR));
	}
	for (; k < count; ++k)
	{
		const std::uint32_t* draw = draws + 4 * k;
		const float ditherL = (scale.uniform (draw[0]) + scale.uniform (draw[1])) / 2.0f;
		const float ditherR = (scale.uniform (draw[2]) + scale.uniform (draw[3])) / 2.0f;
		outL[k] = quantiseSample (mixL[k], ditherL);
		outR[k] = quantiseSample (mixR[k], ditherR);
	}
}

// The internal-rate block diagram over one span. Every stage runs over the whole span before
// the next: the stages feed forward only, and each line's span is short enough that it reads
// none of the samples it writes in the span (longestSpan), so every line and filter sees its
// samples in the order and with the arithmetic of the sample-by-sample form.
void ReverbEngine::runSpan (std::int32_t start, std::int32_t count,
                            const BlockSetUp& setUp) noexcept
{
	alignas (16) float left[kMaxSpan];
	alignas (16) float right[kMaxSpan];
	alignas (16) float earlyL[kMaxSpan];
	alignas (16) float earlyR[kMaxSpan];

	// Pre-delay, then the mono sum that feeds the reflections and both comb banks.
	const float* delayedL = preDelayL.process (internalInL.data () + start, count, left);
	const float* delayedR = preDelayR.process (internalInR.data () + start, count, right);
	alignas (16) float mono[kMaxSpan];
	for (std::int32_t k = 0; k < count; ++k)
		mono[k] = (delayedL[k] + delayedR[k]) * 0.5f;

	reflections.process (mono, earlyL, earlyR, count);
	runLate (mono, left, right, count, setUp);
	mixAndFilter (left, right, earlyL, earlyR, count, setUp);
	quantise (left, right, internalOutL.data () + start, internalOutR.data () + start, count);
}

void ReverbEngine::process (const float* inL, float* outL, const float* inR, float* outR,
                            std::int32_t numSamples, float preDelayMs, float dampingHz,
                            std::int32_t combCount, float feedback, float diffusion,
                            std::int32_t reflectionSet, float reflectionLevel, float lateLevel,
                            float combBaseMs) noexcept
{
	if (!isPrepared () || numSamples <= 0)
		return;
	const DenormalFlushGuard denormalFlushGuard;

	// Per-block set-up from the settings.
	const std::int32_t n = std::min (numSamples, static_cast<std::int32_t> (filteredInL.size ()));
	const std::int32_t combs = std::min (combCount, kMaxCombs);
	setCombDelays (combs, combBaseMs);
	updateDiffuserDelays ();
	setEarlyReflections (reflectionSet);
	setPreDelays (preDelayMs);
	const BlockSetUp setUp {
	    .combs = combs,
	    .damping = dampingCoefficient (dampingHz),
	    .feedback = limitTo (feedback, 0.0f, kMaxFeedback),
	    .diffuserScale = diffuserInputScale (combs),
	    .diffusion = limitTo (diffusion, 0.0f, kMaxDiffusion),
	    .reflectionLevel = reflectionLevel,
	    .lateLevel = lateLevel,
	};

	// Host rate: input low-pass, then down to the internal rate.
	OnePoleFilter inputLowPassL = inputFilterL; // local copies: the states stay in registers
	OnePoleFilter inputLowPassR = inputFilterR;
	for (std::int32_t i = 0; i < n; ++i)
	{
		filteredInL[i] = inputLowPassL.processSample (admitInputSample (inL[i]));
		filteredInR[i] = inputLowPassR.processSample (admitInputSample (inR[i]));
	}
	inputFilterL = inputLowPassL;
	inputFilterR = inputLowPassR;
	const std::int32_t delivered = convertInStereo (
	    downsamplerL, downsamplerR, {filteredInL.data (), filteredInR.data ()}, n,
	    {internalInL.data (), internalInR.data ()}, static_cast<std::int32_t> (internalInL.size ()),
	    sampleRate, kInternalRate);
	// A very short block may deliver no internal sample; one is computed all the same, from
	// the first sample the buffers hold.
	const std::int32_t m = std::max (delivered, 1);

	// Internal rate, a span at a time.
	zeroUnwrittenReads (combs, m);
	const std::int32_t span = longestSpan (combs);
	for (std::int32_t start = 0; start < m; start += span)
		runSpan (start, std::min (span, m - start), setUp);

	// Host rate: back up from the internal rate, then the output low-pass, in one pass.
	convertOutStereo (upsamplerL, upsamplerR, {internalOutL.data (), internalOutR.data ()}, m,
	                  {outL, outR}, n, kInternalRate, sampleRate, outputFilterL, outputFilterR);
}

} // namespace Zelvo
