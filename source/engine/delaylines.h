// The engine's delay lines: ring storage and the per-sample step of each kind of line.
// Every delay stays below the length a line wraps at, so a negative read index needs the
// length added only once.
#pragma once

#include "engine/enginetables.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zelvo {

struct StereoSample
{
    float left;
    float right;
};

// Ring storage shared by the lines: the samples and the index of the next write. Not
// copyable: a line owns its memory, which is sized once, outside the audio thread.
struct RingStorage
{
    std::vector<float> ringBuffer;
    std::int32_t writePos = 0;

    RingStorage() = default;
    RingStorage(const RingStorage&) = delete;
    RingStorage& operator=(const RingStorage&) = delete;
    ~RingStorage() = default;

    std::int32_t length() const noexcept { return static_cast<std::int32_t>(ringBuffer.size()); }

    // Makes the ring `samples` long (samples already present stay, new ones are 0) and rewinds
    // it. Allocates; may throw std::bad_alloc.
    void setLength(std::int32_t samples)
    {
        ringBuffer.resize(static_cast<std::size_t>(samples));
        writePos = 0;
    }

    // Silences the ring and rewinds it.
    void clear() noexcept
    {
        std::fill(ringBuffer.begin(), ringBuffer.end(), 0.0f);
        writePos = 0;
    }

    // Frees the ring's memory.
    void release() noexcept
    {
        ringBuffer = std::vector<float>();
        writePos = 0;
    }

protected:
    // The sample written `delay` writes before the next one, for a ring that wraps at `wrap`.
    float readBehind(std::int32_t delay, std::int32_t wrap) const noexcept
    {
        std::int32_t index = writePos - delay;
        if (index < 0)
            index += wrap;
        return ringBuffer[static_cast<std::size_t>(index)];
    }

    void writeAndAdvance(float x, std::int32_t wrap) noexcept
    {
        ringBuffer[static_cast<std::size_t>(writePos)] = x;
        if (++writePos >= wrap)
            writePos = 0;
    }
};

// Pre-delay line.
struct DelayLine : RingStorage
{
    std::int32_t delaySamples = 1;

    // Room for delays up to maxDelay: the ring is maxDelay + 1 samples long.
    void resize(std::int32_t maxDelay) { setLength(maxDelay + 1); }

    // Writes before it reads, so a delay of d returns the input of d - 1 steps earlier and a
    // delay of 1 returns x itself.
    float processSample(float x) noexcept
    {
        const std::int32_t wrap = length();
        writeAndAdvance(x, wrap);
        return readBehind(delaySamples, wrap);
    }
};

// All-pass diffuser: reads before it writes, a delay of delaySamples.
struct AllpassLine : RingStorage
{
    std::int32_t delaySamples = 1;

    float processSample(float a, float coefficient) noexcept
    {
        const std::int32_t wrap = length();
        const float t = readBehind(delaySamples, wrap) - coefficient * a;
        writeAndAdvance(a + coefficient * t, wrap);
        return t;
    }
};

// Comb filter with a damping low-pass in its feedback path. Its output is the raw delayed
// value: the damping shapes only what is fed back.
struct CombLine : RingStorage
{
    // A value to be stored that is not strictly inside this bound (or NaN) is stored as 0, so
    // the feedback loop can neither blow up nor hold a non-finite value.
    static constexpr float kStoreLimit = 4.0f;

    std::int32_t delaySamples = 1;
    float dampState = 0.0f;

    void clear() noexcept
    {
        RingStorage::clear();
        dampState = 0.0f;
    }

    // Reads before it writes: returns the value written delaySamples steps earlier.
    float processSample(float x, float damping, float feedback) noexcept
    {
        const std::int32_t wrap = length();
        const float y = readBehind(delaySamples, wrap);
        dampState = (1.0f - damping) * dampState + damping * y;
        float stored = dampState * feedback + x;
        if (!(stored > -kStoreLimit && stored < kStoreLimit))
            stored = 0.0f;
        writeAndAdvance(stored, wrap);
        return y;
    }
};

// Early reflections: one mono input, up to kMaxReflectionTaps smoothed taps summed with a
// left and a right gain. Wraps at ringSize.
struct EarlyReflectionLine : RingStorage
{
    std::int32_t ringSize = 0;
    std::int32_t tapCount = 0;
    std::array<std::int32_t, kMaxReflectionTaps> tapDelay{};  // internal samples
    std::array<float, kMaxReflectionTaps> tapGainL{};
    std::array<float, kMaxReflectionTaps> tapGainR{};
    std::array<float, kMaxReflectionTaps> tapCoef{};    // smoothing: near 1 passes the tap
    std::array<float, kMaxReflectionTaps> tapStateL{};
    std::array<float, kMaxReflectionTaps> tapStateR{};

    void clear() noexcept
    {
        RingStorage::clear();
        tapStateL.fill(0.0f);
        tapStateR.fill(0.0f);
    }

    // Writes x, then tap j reads the input of tapDelay[j] - 1 steps earlier. Both smoothing
    // states of a tap see the same sample and coefficient; only the gains tell the sides apart.
    StereoSample processSample(float x) noexcept
    {
        writeAndAdvance(x, ringSize);
        StereoSample sum{0.0f, 0.0f};
        for (std::int32_t j = 0; j < tapCount; ++j)
        {
            const float v = readBehind(tapDelay[j], ringSize);
            const float c = tapCoef[j];
            tapStateL[j] = (1.0f - c) * tapStateL[j] + c * v;
            tapStateR[j] = (1.0f - c) * tapStateR[j] + c * v;
            sum.left += tapStateL[j] * tapGainL[j];
            sum.right += tapStateR[j] * tapGainR[j];
        }
        return sum;
    }
};

} // namespace Zelvo
