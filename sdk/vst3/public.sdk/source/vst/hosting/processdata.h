#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <vector>

namespace Steinberg {
namespace Vst {

/** ProcessData with sample buffers of its own: one AudioBusBuffers per audio bus of a
    component, each channel a buffer of 32-bit samples. The buffers are made in `prepare`, on
    the host's main thread, so that processing blocks of up to the prepared length needs no
    allocation. */
class HostProcessData : public ProcessData
{
public:
	HostProcessData () = default;
	HostProcessData (const HostProcessData&) = delete;
	HostProcessData& operator= (const HostProcessData&) = delete;

	/** Makes buffers of `bufferSamples` samples for every channel of every audio bus that
	    the component reports now. Only kSample32 is supported; false for anything else and
	    for a negative length. */
	bool prepare (IComponent& component, int32 bufferSamples, int32 symbolicSampleSize);
	/** Drops all buses and buffers. */
	void unprepare ();

	/** The samples of one channel, or null when there is no such bus or channel. */
	Sample32* getChannel (BusDirection direction, int32 busIndex, int32 channelIndex);
	/** The length that `prepare` gave every channel. */
	int32 getBufferSamples () const { return bufferSamples; }

private:
	struct BusStorage
	{
		std::vector<std::vector<Sample32>> channels;
		std::vector<Sample32*> channelPointers;
	};

	static void prepareBuses (IComponent& component, BusDirection direction, int32 bufferSamples,
	                          std::vector<BusStorage>& storage,
	                          std::vector<AudioBusBuffers>& buses);

	std::vector<BusStorage> inputStorage;
	std::vector<BusStorage> outputStorage;
	std::vector<AudioBusBuffers> inputBuses;
	std::vector<AudioBusBuffers> outputBuses;
	int32 bufferSamples = 0;
};

} // namespace Vst
} // namespace Steinberg
