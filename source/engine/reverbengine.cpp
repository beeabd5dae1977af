#include "engine/reverbengine.h"

#include "engine/blocksetup.h"
#include "engine/denormalflushguard.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <new>

namespace Zelvo {

namespace {

// ---- Host side ----
constexpr double kMinHostRate = 22050.0;         // Hz
constexpr double kMaxHostRate = 192000.0;        // Hz
constexpr double kHostFilterCornerHz = 10000.0;  // input and output low-passes
// Host samples beyond this magnitude (about +180 dBFS) are no audio; like NaN and infinity
// they enter as silence, which keeps every sum inside the engine far from overflow.
constexpr float kMaxInputMagnitude = 1.0e9f;

// ---- Internal rate ----
constexpr double kInternalRate = kInternalSampleRate;  // Hz, for the resampling ratios
constexpr double kLateFilterCornerHz = 6000.0;
constexpr double kMixFilterCornerHz = 80.0;  // high-pass

constexpr float kLateLimit = 4.0f;  // magnitude of the late reverb entering the late filters

// Output stage: gain, clipping, and steps of 1/8192 with triangular dither.
constexpr float kOutputGain = 5.0f;
constexpr float kOutputLimit = 2.0f;
constexpr float kQuantiserSteps = 8192.0f;  // per unit

// A delay that fits a line of `length` samples: at most length - 1, at least 1.
std::int32_t fitToLine(std::int32_t delay, std::int32_t length) noexcept
{
    return std::max(std::min(delay, length - 1), 1);
}

double clampHostRate(double rate) noexcept
{
    if (!(rate >= kMinHostRate))
        return kMinHostRate;
    return rate > kMaxHostRate ? kMaxHostRate : rate;
}

// Internal samples that one block of kMaxEngineBlock host samples can produce, plus a margin
// so that the down-conversion never fills its destination.
std::int32_t internalBlockCapacity(double hostRate) noexcept
{
    const double perBlock = static_cast<double>(kMaxEngineBlock) * kInternalRate / hostRate;
    return kInternalBlockMargin + static_cast<std::int32_t>(perBlock);
}

float admitInputSample(float x) noexcept
{
    return std::fabs(x) <= kMaxInputMagnitude ? x : 0.0f;
}

// A non-finite late value becomes silence; a finite one is held to the late limit.
float guardLate(float late) noexcept
{
    return limitTo(std::isfinite(late) ? late : 0.0f, -kLateLimit, kLateLimit);
}

float quantise(float mix, float dither) noexcept
{
    const float v = limitTo(mix * kOutputGain, -kOutputLimit, kOutputLimit);
    return std::floor(v * kQuantiserSteps + dither) / kQuantiserSteps;
}

std::uint32_t seedFromRandomDevice() noexcept
{
    try
    {
        std::random_device device;
        return device();
    }
    catch (const std::exception&)
    {
        // No entropy source: the clock still tells engines and runs apart.
        return static_cast<std::uint32_t>(
            std::chrono::steady_clock::now().time_since_epoch().count());
    }
}

} // namespace

ReverbEngine::ReverbEngine() noexcept : ReverbEngine(seedFromRandomDevice()) {}

ReverbEngine::ReverbEngine(std::uint32_t ditherSeed) noexcept : ditherRng(ditherSeed) {}

void ReverbEngine::prepare(double hostSampleRate, float maxSeconds) noexcept
{
    sampleRate = clampHostRate(hostSampleRate);
    maxDelaySamples = truncateToInt32(maxSeconds * static_cast<float>(kInternalSampleRate)
                                      + static_cast<float>(kCombHeadroomSamples));
    if (maxDelaySamples < 0)
    {
        release();
        return;
    }
    try
    {
        allocate();
    }
    catch (const std::bad_alloc&)
    {
        release();
        return;
    }

    const float hostCoefficient = onePoleCoefficient(kHostFilterCornerHz, sampleRate);
    const float lateCoefficient = onePoleCoefficient(kLateFilterCornerHz, kInternalRate);
    const float mixCoefficient = onePoleCoefficient(kMixFilterCornerHz, kInternalRate);
    for (OnePoleFilter* filter : {&inputFilterL, &inputFilterR, &outputFilterL, &outputFilterR})
        *filter = {0.0f, 0, hostCoefficient};
    for (OnePoleFilter* filter : {&lateFilterL, &lateFilterR})
        *filter = {0.0f, 0, lateCoefficient};
    for (OnePoleFilter* filter : {&mixFilterL, &mixFilterR})
        *filter = {0.0f, 1, mixCoefficient};

    reset();
}

void ReverbEngine::allocate()
{
    for (std::size_t index = 0; index < combL.size(); ++index)
    {
        combL[index].setLength(maxDelaySamples + 1);
        combR[index].setLength(maxDelaySamples + 1);
    }
    for (std::size_t stage = 0; stage < allpassL.size(); ++stage)
    {
        allpassL[stage].setLength(kDiffuserRingLength);
        allpassR[stage].setLength(kDiffuserRingLength);
    }
    preDelayL.resize(kPreDelayCapacity);
    preDelayR.resize(kPreDelayCapacity);
    reflections.ringSize = kReflectionRingSize;
    reflections.setLength(kReflectionRingSize);

    const auto capacity = static_cast<std::size_t>(internalBlockCapacity(sampleRate));
    for (std::vector<float>* buffer : {&filteredInL, &filteredInR})
        buffer->resize(static_cast<std::size_t>(kMaxEngineBlock));
    for (std::vector<float>* buffer : {&internalInL, &internalInR, &internalOutL, &internalOutR})
        buffer->resize(capacity);
}

template <typename Visit>
void ReverbEngine::forEachLine(Visit visit)
{
    for (std::size_t index = 0; index < combL.size(); ++index)
    {
        visit(combL[index]);
        visit(combR[index]);
    }
    for (std::size_t stage = 0; stage < allpassL.size(); ++stage)
    {
        visit(allpassL[stage]);
        visit(allpassR[stage]);
    }
    visit(preDelayL);
    visit(preDelayR);
    visit(reflections);
}

std::array<std::vector<float>*, 6> ReverbEngine::blockBuffers() noexcept
{
    return {&filteredInL, &filteredInR, &internalInL, &internalInR, &internalOutL, &internalOutR};
}

void ReverbEngine::release() noexcept
{
    forEachLine([](RingStorage& line) { line.release(); });
    reflections.ringSize = 0;
    for (std::vector<float>* buffer : blockBuffers())
        *buffer = std::vector<float>();
    maxDelaySamples = 0;
}

void ReverbEngine::reset() noexcept
{
    // Each kind of line clears its own states along with its ring.
    forEachLine([](auto& line) { line.clear(); });
    for (OnePoleFilter* filter : {&inputFilterL, &inputFilterR, &outputFilterL, &outputFilterR,
                                  &lateFilterL, &lateFilterR, &mixFilterL, &mixFilterR})
        filter->filterState = 0.0f;
    for (LinearResampler* resampler : {&downsamplerL, &downsamplerR, &upsamplerL, &upsamplerR})
        *resampler = LinearResampler{};
    for (std::vector<float>* buffer : blockBuffers())
        std::fill(buffer->begin(), buffer->end(), 0.0f);
}

void ReverbEngine::setCombDelays(std::int32_t combs, float combBaseMs) noexcept
{
    const auto primeCount = static_cast<std::int32_t>(kCombPrimes.size());
    for (std::int32_t c = 0; c < combs && c < kMaxCombs; ++c)
    {
        const auto prime = static_cast<float>(kCombPrimes[(7 * c + 3) % primeCount]);
        const float ms = prime * kCombMsPerPrime * static_cast<float>(c + 1) + combBaseMs;
        const auto limit = [this](std::int32_t delay, const CombLine& line) {
            delay = std::max(delay, kMinCombDelay);
            delay = std::min(delay, maxDelaySamples - 1);
            return fitToLine(delay, line.length());
        };
        combL[c].delaySamples = limit(msToInternalSamples(ms), combL[c]);
        combR[c].delaySamples = limit(msToInternalSamples(ms, kRightCombSamplesPerMs), combR[c]);
    }
}

void ReverbEngine::updateDiffuserDelays() noexcept
{
    for (std::size_t stage = 0; stage < allpassL.size(); ++stage)
    {
        allpassL[stage].delaySamples =
            fitToLine(kDiffuserDelays.left[stage], allpassL[stage].length());
        allpassR[stage].delaySamples =
            fitToLine(kDiffuserDelays.right[stage], allpassR[stage].length());
    }
}

void ReverbEngine::setEarlyReflections(std::int32_t reflectionSet) noexcept
{
    const auto lastSet = static_cast<std::int32_t>(kEarlyReflectionSets.size()) - 1;
    const EarlyReflectionSet& set = kEarlyReflectionSets[std::clamp(reflectionSet, 0, lastSet)];
    reflections.tapCount = std::min(set.tapCount, kMaxReflectionTaps);
    for (std::int32_t j = 0; j < reflections.tapCount; ++j)
    {
        const EarlyReflectionTap& tap = set.taps[j];
        const std::int32_t delay = std::max(msToInternalSamples(tap.delayMs), 1);
        reflections.tapDelay[j] = std::min(delay, reflections.ringSize - 1);
        reflections.tapGainL[j] = tap.gainLeft;
        reflections.tapGainR[j] = tap.gainRight;
        // Later taps are smoothed more: 0.95, 0.9, ... 0.6.
        reflections.tapCoef[j] = 0.95f - static_cast<float>(j) * 0.05f;
    }
}

void ReverbEngine::setPreDelays(float preDelayMs) noexcept
{
    const std::int32_t delay =
        std::max(std::min(msToInternalSamples(preDelayMs), kMaxPreDelaySamples), 1);
    // The pre-delay step writes before it reads: the left channel is delayed by delay - 1
    // samples, the right by delay.
    preDelayL.delaySamples = fitToLine(delay, preDelayL.length());
    preDelayR.delaySamples = fitToLine(delay + 1, preDelayR.length());
}

float ReverbEngine::nextDither() noexcept
{
    // The top 24 bits of a generator output, mapped onto the distribution's bounds. Written
    // out rather than left to the standard library so that every library gives the same noise.
    const float low = ditherDistribution.a();
    const float span = ditherDistribution.b() - low;
    const auto uniform = [&] {
        return low + span * static_cast<float>(ditherRng() >> 8) * 0x1p-24f;
    };
    const float u1 = uniform();
    const float u2 = uniform();
    return (u1 + u2) / 2.0f;  // triangular between the bounds
}

StereoSample ReverbEngine::runCombs(float x, std::int32_t combs, float damping,
                                    float feedback) noexcept
{
    StereoSample sum{0.0f, 0.0f};
    for (std::int32_t c = 0; c < combs && c < kMaxCombs; ++c)
    {
        sum.left += combL[c].processSample(x, damping, feedback);
        sum.right += combR[c].processSample(x, damping, feedback);
    }
    return sum;
}

StereoSample ReverbEngine::runDiffusers(StereoSample a, float coefficient) noexcept
{
    for (std::size_t stage = 0; stage < allpassL.size(); ++stage)
    {
        a.left = allpassL[stage].processSample(a.left, coefficient);
        a.right = allpassR[stage].processSample(a.right, coefficient);
    }
    return a;
}

void ReverbEngine::process(const float* inL, float* outL, const float* inR, float* outR,
                           std::int32_t numSamples, float preDelayMs, float dampingHz,
                           std::int32_t combCount, float feedback, float diffusion,
                           std::int32_t reflectionSet, float reflectionLevel, float lateLevel,
                           float combBaseMs) noexcept
{
    if (!isPrepared() || numSamples <= 0)
        return;
    const DenormalFlushGuard denormalFlushGuard;

    // Per-block set-up from the settings.
    const float fb = limitTo(feedback, 0.0f, kMaxFeedback);
    const std::int32_t n = std::min(numSamples, static_cast<std::int32_t>(filteredInL.size()));
    const std::int32_t combs = std::min(combCount, kMaxCombs);
    const float g = limitTo(diffusion, 0.0f, kMaxDiffusion);
    setCombDelays(combs, combBaseMs);
    updateDiffuserDelays();
    setEarlyReflections(reflectionSet);
    setPreDelays(preDelayMs);
    const float damping = dampingCoefficient(dampingHz);
    const float diffuserScale = diffuserInputScale(combs);

    // Host rate: input low-pass, then down to the internal rate.
    for (std::int32_t i = 0; i < n; ++i)
    {
        filteredInL[i] = inputFilterL.processSample(admitInputSample(inL[i]));
        filteredInR[i] = inputFilterR.processSample(admitInputSample(inR[i]));
    }
    const auto capacity = static_cast<std::int32_t>(internalInL.size());
    const std::int32_t countL = downsamplerL.convertIn(filteredInL.data(), n, internalInL.data(),
                                                       capacity, sampleRate, kInternalRate);
    const std::int32_t countR = downsamplerR.convertIn(filteredInR.data(), n, internalInR.data(),
                                                       capacity, sampleRate, kInternalRate);
    // A very short block may deliver no internal sample; one is computed all the same, from
    // the first sample the buffers hold.
    const std::int32_t m = std::max(std::min(countL, countR), 1);

    // Internal rate, sample by sample.
    for (std::int32_t k = 0; k < m; ++k)
    {
        const float pL = preDelayL.processSample(internalInL[k]);
        const float pR = preDelayR.processSample(internalInR[k]);
        const float mono = (pL + pR) * 0.5f;

        const StereoSample early = reflections.processSample(mono);

        StereoSample late{0.0f, 0.0f};
        if (combs > 0)
        {
            const StereoSample combSum = runCombs(mono, combs, damping, fb);
            late = runDiffusers({diffuserScale * combSum.left, diffuserScale * combSum.right}, g);
        }
        const float lateL = lateFilterL.processSample(guardLate(late.left));
        const float lateR = lateFilterR.processSample(guardLate(late.right));

        const float mixL =
            mixFilterL.processSample(lateL * lateLevel + early.left * reflectionLevel);
        const float mixR =
            mixFilterR.processSample(lateR * lateLevel + early.right * reflectionLevel);

        const float ditherL = nextDither();
        const float ditherR = nextDither();
        internalOutL[k] = quantise(mixL, ditherL);
        internalOutR[k] = quantise(mixR, ditherR);
    }

    // Host rate: back up from the internal rate, then the output low-pass.
    upsamplerL.convertOut(internalOutL.data(), m, outL, n, kInternalRate, sampleRate);
    upsamplerR.convertOut(internalOutR.data(), m, outR, n, kInternalRate, sampleRate);
    for (std::int32_t i = 0; i < n; ++i)
    {
        outL[i] = outputFilterL.processSample(outL[i]);
        outR[i] = outputFilterR.processSample(outR[i]);
    }
}

} // namespace Zelvo
