/*
 * Sizes ProcessData's bus arrays and sample buffers from a component's audio buses. prepare drops
 * everything first. It then builds, per bus and direction, a BusStorage that owns the channel
 * buffers and the channel pointer array that AudioBusBuffers refers to. ProcessData's inputs and
 * outputs point into the bus vectors, and all these pointers stay valid until the next prepare or
 * unprepare.
 */
#include "public.sdk/source/vst/hosting/processdata.h"

namespace Steinberg {
namespace Vst {

bool HostProcessData::prepare (IComponent& component, int32 samples, int32 sampleSize)
{
	// Dropping first means a rejected call leaves no buses and a zero length, not the previous
	// setup.
	unprepare ();
	if (sampleSize != kSample32 || samples < 0)
		return false;

	bufferSamples = samples;
	symbolicSampleSize = sampleSize;
	prepareBuses (component, kInput, samples, inputStorage, inputBuses);
	prepareBuses (component, kOutput, samples, outputStorage, outputBuses);
	numInputs = static_cast<int32> (inputBuses.size ());
	numOutputs = static_cast<int32> (outputBuses.size ());
	// Null rather than a pointer into an empty vector when a direction has no buses.
	inputs = inputBuses.empty () ? nullptr : inputBuses.data ();
	outputs = outputBuses.empty () ? nullptr : outputBuses.data ();
	return true;
}

void HostProcessData::prepareBuses (IComponent& component, BusDirection direction, int32 samples,
                                    std::vector<BusStorage>& storage,
                                    std::vector<AudioBusBuffers>& buses)
{
	const int32 busCount = component.getBusCount (kAudio, direction);
	// A negative bus count from the component is treated as zero.
	storage.resize (static_cast<size_t> (busCount > 0 ? busCount : 0));
	buses.resize (storage.size ());
	for (size_t bus = 0; bus < storage.size (); ++bus)
	{
		BusInfo info {};
		const bool known =
		    component.getBusInfo (kAudio, direction, static_cast<int32> (bus), info) == kResultOk;
		// A bus whose info cannot be read gets zero channels but keeps its AudioBusBuffers, so bus
		// indexes still match the component's.
		const int32 channelCount = known && info.channelCount > 0 ? info.channelCount : 0;

		BusStorage& busStorage = storage[bus];
		busStorage.channels.assign (static_cast<size_t> (channelCount),
		                            std::vector<Sample32> (static_cast<size_t> (samples), 0.0f));
		busStorage.channelPointers.clear ();
		for (std::vector<Sample32>& channel : busStorage.channels)
			busStorage.channelPointers.push_back (channel.data ());

		buses[bus].numChannels = channelCount;
		buses[bus].silenceFlags = 0;
		// Points into channelPointers, which is not touched again until the next prepare, so the
		// pointer stays valid.
		buses[bus].channelBuffers32 = busStorage.channelPointers.data ();
	}
}

void HostProcessData::unprepare ()
{
	inputStorage.clear ();
	outputStorage.clear ();
	inputBuses.clear ();
	outputBuses.clear ();
	numInputs = 0;
	numOutputs = 0;
	inputs = nullptr;
	outputs = nullptr;
	bufferSamples = 0;
}

Sample32* HostProcessData::getChannel (BusDirection direction, int32 busIndex, int32 channelIndex)
{
	std::vector<BusStorage>& storage = direction == kInput ? inputStorage : outputStorage;
	// Out-of-range bus or channel indexes give null rather than failing.
	if (busIndex < 0 || busIndex >= static_cast<int32> (storage.size ()))
		return nullptr;
	std::vector<std::vector<Sample32>>& channels = storage[static_cast<size_t> (busIndex)].channels;
	if (channelIndex < 0 || channelIndex >= static_cast<int32> (channels.size ()))
		return nullptr;
	return channels[static_cast<size_t> (channelIndex)].data ();
}

} // namespace Vst
} // namespace Steinberg
