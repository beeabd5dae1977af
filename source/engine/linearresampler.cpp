#include "engine/linearresampler.h"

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

	// The shared phase, with each channel's last sample copied into last.
	double loadState (float (&last)[Channels]) const noexcept
	{
		for (int ch = 0; ch < Channels; ++ch)
			last[ch] = resamplers[ch]->lastSample;
		return resamplers[0]->phase;
	}
	void storeState (double phase, const float (&last)[Channels]) const noexcept
	{
		for (int ch = 0; ch < Channels; ++ch)
		{
			resamplers[ch]->phase = phase;
			resamplers[ch]->lastSample = last[ch];
		}
	}
};

template <int Channels>
std::int32_t convertIn (const ChannelSet<Channels>& set, std::int32_t sourceCount,
                        std::int32_t destinationCapacity, double sourceRate,
                        double destinationRate) noexcept
{
	const double step = sourceRate / destinationRate;
	float last[Channels];
	double phase = set.loadState (last);
	std::int32_t written = 0;
	for (std::int32_t j = 0; j < sourceCount && written < destinationCapacity; ++j)
	{
		// A NaN phase counts as below 1; the capacity still bounds the loop.
		while (!(phase >= 1.0) && written < destinationCapacity)
		{
			const auto fraction = static_cast<float> (phase);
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
	set.storeState (phase, last);
	return written;
}

// `deliver` (channel, index, sample) takes each destination sample as it is made.
template <int Channels, typename Deliver>
void convertOut (const ChannelSet<Channels>& set, std::int32_t sourceCount,
                 std::int32_t destinationCount, double sourceRate, double destinationRate,
                 Deliver deliver) noexcept
{
	const double step = sourceRate / destinationRate;
	float last[Channels];
	double phase = set.loadState (last);
	std::int32_t consumed = 0;
	for (std::int32_t k = 0; k < destinationCount; ++k)
	{
		const double limitedPhase = phase > 0.0 ? (phase < 1.0 ? phase : 1.0) : 0.0;
		const auto fraction = static_cast<float> (limitedPhase);
		for (int ch = 0; ch < Channels; ++ch)
		{
			const float next = consumed < sourceCount ? set.sources[ch][consumed] : last[ch];
			deliver (ch, k, (next - last[ch]) * fraction + last[ch]);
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
		phase -= std::floor (phase);
	set.storeState (phase, last);
}

} // namespace

std::int32_t LinearResampler::convertIn (const float* source, std::int32_t sourceCount,
                                         float* destination, std::int32_t destinationCapacity,
                                         double sourceRate, double destinationRate) noexcept
{
	return Zelvo::convertIn<1> ({{this}, {source}, {destination}}, sourceCount, destinationCapacity,
	                            sourceRate, destinationRate);
}

std::int32_t LinearResampler::convertOut (const float* source, std::int32_t sourceCount,
                                          float* destination, std::int32_t destinationCount,
                                          double sourceRate, double destinationRate) noexcept
{
	Zelvo::convertOut<1> (
	    {{this}, {source}, {destination}}, sourceCount, destinationCount, sourceRate,
	    destinationRate,
	    [destination] (int, std::int32_t k, float sample) { destination[k] = sample; });
	return destinationCount;
}

std::int32_t convertInStereo (LinearResampler& left, LinearResampler& right,
                              const StereoSpan& source, std::int32_t sourceCount,
                              const StereoDestination& destination,
                              std::int32_t destinationCapacity, double sourceRate,
                              double destinationRate) noexcept
{
	return convertIn<2> (
	    {{&left, &right}, {source.left, source.right}, {destination.left, destination.right}},
	    sourceCount, destinationCapacity, sourceRate, destinationRate);
}

void convertOutStereo (LinearResampler& left, LinearResampler& right, const StereoSpan& source,
                       std::int32_t sourceCount, const StereoDestination& destination,
                       std::int32_t destinationCount, double sourceRate, double destinationRate,
                       OnePoleFilter& filterL, OnePoleFilter& filterR) noexcept
{
	// Local copies keep the filters' states in registers.
	OnePoleFilter filter[2] = {filterL, filterR};
	float* const out[2] = {destination.left, destination.right};
	convertOut<2> (
	    {{&left, &right}, {source.left, source.right}, {destination.left, destination.right}},
	    sourceCount, destinationCount, sourceRate, destinationRate,
	    [&filter, &out] (int ch, std::int32_t k, float sample) {
		    out[ch][k] = filter[ch].processSample (sample);
	    });
	filterL = filter[0];
	filterR = filter[1];
}

} // namespace Zelvo
