#include "engine/linearresampler.h"

#include <cmath>

namespace Zelvo {

std::int32_t LinearResampler::convertIn(const float* source, std::int32_t sourceCount,
                                        float* destination, std::int32_t destinationCapacity,
                                        double sourceRate, double destinationRate) noexcept
{
    const double step = sourceRate / destinationRate;
    std::int32_t written = 0;
    for (std::int32_t j = 0; j < sourceCount; ++j)
    {
        if (written >= destinationCapacity)
            break;
        const float x = source[j];
        // A NaN phase counts as below 1; the capacity still bounds the loop.
        while (!(phase >= 1.0) && written < destinationCapacity)
        {
            const auto fraction = static_cast<float>(phase);
            destination[written] = (x - lastSample) * fraction + lastSample;
            ++written;
            phase += step;
        }
        phase -= 1.0;
        lastSample = x;
    }
    return written;
}

std::int32_t LinearResampler::convertOut(const float* source, std::int32_t sourceCount,
                                         float* destination, std::int32_t destinationCount,
                                         double sourceRate, double destinationRate) noexcept
{
    const double step = sourceRate / destinationRate;
    std::int32_t consumed = 0;
    for (std::int32_t k = 0; k < destinationCount; ++k)
    {
        const double limitedPhase = phase > 0.0 ? (phase < 1.0 ? phase : 1.0) : 0.0;
        const auto fraction = static_cast<float>(limitedPhase);
        const float next = consumed < sourceCount ? source[consumed] : lastSample;
        destination[k] = (next - lastSample) * fraction + lastSample;
        phase += step;
        while (phase >= 1.0 && consumed < sourceCount)
        {
            lastSample = source[consumed];
            ++consumed;
            phase -= 1.0;
        }
    }
    // The source may have run out before the phase was used up: keep only its fraction.
    if (!(phase >= 0.0 && phase < 1.0))
        phase -= std::floor(phase);
    return destinationCount;
}

} // namespace Zelvo
