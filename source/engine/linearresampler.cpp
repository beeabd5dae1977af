#include "engine/linearresampler.h"

#include <algorithm>
#include <cmath>

namespace Zelvo {

namespace {

// The converters over one or two channels. The channels of one signal share their phase (they
// start from the same state and see the same counts and rates), so the positions are worked out
// once for all of them; each channel's samples take the arithmetic of the mono form.
template <int Channels>
struct ChannelSet
{
    LinearResampler* resamplers[Channels];
    const float* sources[Channels];
    float* destinations[Channels];
};

template <int Channels>
std::int32_t convertIn(const ChannelSet<Channels>& set, std::int32_t sourceCount,
                       std::int32_t destinationCapacity, double sourceRate,
                       double destinationRate) noexcept
{
    const double step = sourceRate / destinationRate;
    double phase = set.resamplers[0]->phase;
    float last[Channels];
    for (int ch = 0; ch < Channels; ++ch)
        last[ch] = set.resamplers[ch]->lastSample;
    std::int32_t written = 0;
    for (std::int32_t j = 0; j < sourceCount; ++j)
    {
        if (written >= destinationCapacity)
            break;
        // A NaN phase counts as below 1; the capacity still bounds the loop.
        while (!(phase >= 1.0) && written < destinationCapacity)
        {
            const auto fraction = static_cast<float>(phase);
            for (int ch = 0; ch < Channels; ++ch)
            {
                const float x = set.sources[ch][j];
                set.destinations[ch][written] = (x - last[ch]) * fraction + last[ch];
            }
            ++written;
            phase += step;
        }
        phase -= 1.0;
        for (int ch = 0; ch < Channels; ++ch)
            last[ch] = set.sources[ch][j];
    }
    for (int ch = 0; ch < Channels; ++ch)
    {
        set.resamplers[ch]->phase = phase;
        set.resamplers[ch]->lastSample = last[ch];
    }
    return written;
}

template <int Channels>
void convertOut(const ChannelSet<Channels>& set, std::int32_t sourceCount,
                std::int32_t destinationCount, double sourceRate, double destinationRate) noexcept
{
    const double step = sourceRate / destinationRate;
    double phase = set.resamplers[0]->phase;
    float last[Channels];
    for (int ch = 0; ch < Channels; ++ch)
        last[ch] = set.resamplers[ch]->lastSample;
    std::int32_t consumed = 0;
    for (std::int32_t k = 0; k < destinationCount; ++k)
    {
        const double limitedPhase = phase > 0.0 ? (phase < 1.0 ? phase : 1.0) : 0.0;
        const auto fraction = static_cast<float>(limitedPhase);
        for (int ch = 0; ch < Channels; ++ch)
        {
            const float next = consumed < sourceCount ? set.sources[ch][consumed] : last[ch];
            set.destinations[ch][k] = (next - last[ch]) * fraction + last[ch];
        }
        phase += step;
        while (phase >= 1.0 && consumed < sourceCount)
        {
            for (int ch = 0; ch < Channels; ++ch)
                last[ch] = set.sources[ch][consumed];
            ++consumed;
            phase -= 1.0;
        }
    }
    // The source may have run out before the phase was used up: keep only its fraction.
    if (!(phase >= 0.0 && phase < 1.0))
        phase -= std::floor(phase);
    for (int ch = 0; ch < Channels; ++ch)
    {
        set.resamplers[ch]->phase = phase;
        set.resamplers[ch]->lastSample = last[ch];
    }
}

// The two channels' phases differ only when they were set apart from outside the engine; each
// then runs on its own.
bool sharePhase(const LinearResampler& left, const LinearResampler& right) noexcept
{
    return left.phase == right.phase;
}

} // namespace

std::int32_t LinearResampler::convertIn(const float* source, std::int32_t sourceCount,
                                        float* destination, std::int32_t destinationCapacity,
                                        double sourceRate, double destinationRate) noexcept
{
    return Zelvo::convertIn<1>({{this}, {source}, {destination}}, sourceCount,
                               destinationCapacity, sourceRate, destinationRate);
}

std::int32_t LinearResampler::convertOut(const float* source, std::int32_t sourceCount,
                                         float* destination, std::int32_t destinationCount,
                                         double sourceRate, double destinationRate) noexcept
{
    Zelvo::convertOut<1>({{this}, {source}, {destination}}, sourceCount, destinationCount,
                         sourceRate, destinationRate);
    return destinationCount;
}

std::int32_t convertInStereo(LinearResampler& left, LinearResampler& right,
                             const StereoSpan& source, std::int32_t sourceCount,
                             const StereoDestination& destination,
                             std::int32_t destinationCapacity, double sourceRate,
                             double destinationRate) noexcept
{
    if (!sharePhase(left, right))
        return std::min(left.convertIn(source.left, sourceCount, destination.left,
                                       destinationCapacity, sourceRate, destinationRate),
                        right.convertIn(source.right, sourceCount, destination.right,
                                        destinationCapacity, sourceRate, destinationRate));
    return convertIn<2>({{&left, &right}, {source.left, source.right},
                         {destination.left, destination.right}},
                        sourceCount, destinationCapacity, sourceRate, destinationRate);
}

void convertOutStereo(LinearResampler& left, LinearResampler& right, const StereoSpan& source,
                      std::int32_t sourceCount, const StereoDestination& destination,
                      std::int32_t destinationCount, double sourceRate,
                      double destinationRate) noexcept
{
    if (!sharePhase(left, right))
    {
        left.convertOut(source.left, sourceCount, destination.left, destinationCount,
                        sourceRate, destinationRate);
        right.convertOut(source.right, sourceCount, destination.right, destinationCount,
                         sourceRate, destinationRate);
        return;
    }
    convertOut<2>({{&left, &right}, {source.left, source.right},
                   {destination.left, destination.right}},
                  sourceCount, destinationCount, sourceRate, destinationRate);
}

} // namespace Zelvo
