/*
 * Exercises the SDK hosting helpers: point ordering in ParameterValueQueue, queue reuse in
 * ParameterChanges, and the buffers HostProcessData prepares from an effect's audio buses. Each
 * test builds its own objects, and the effect here is a small AudioEffect subclass with an empty
 * aux bus.
 */
#include "public.sdk/source/vst/hosting/parameterchanges.h"
#include "public.sdk/source/vst/hosting/processdata.h"
#include "public.sdk/source/vst/vstaudioeffect.h"

#include "pluginterfaces/base/fstrdefs.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Collects every point in index order as (offset, value) pairs, so one EXPECT can compare a whole
// queue.
std::vector<std::pair<int32, ParamValue>> pointsOf (IParamValueQueue& queue)
{
	std::vector<std::pair<int32, ParamValue>> points;
	for (int32 i = 0; i < queue.getPointCount (); ++i)
	{
		int32 offset = 0;
		ParamValue value = 0.0;
		EXPECT_EQ (queue.getPoint (i, offset, value), kResultOk);
		points.emplace_back (offset, value);
	}
	return points;
}

// index reports the position after sorting: offset 10 goes in front of 100 at index 0, and a
// second point at offset 100 replaces the first one there, now at index 1, so two points remain.
TEST (ParameterValueQueue, KeepsPointsInSampleOrderAndReplacesAnEqualOffset)
{
	ParameterValueQueue queue (7);
	int32 index = -1;
	queue.addPoint (100, 0.5, index);
	queue.addPoint (10, 0.1, index);
	EXPECT_EQ (index, 0);
	queue.addPoint (100, 0.75, index);
	EXPECT_EQ (index, 1);
	const std::vector<std::pair<int32, ParamValue>> expected {{10, 0.1}, {100, 0.75}};
	EXPECT_EQ (pointsOf (queue), expected);
	EXPECT_EQ (queue.getParameterId (), 7u);

	int32 offset = 0;
	ParamValue value = 0.0;
	EXPECT_EQ (queue.getPoint (2, offset, value), kInvalidArgument);
	EXPECT_EQ (queue.getPoint (-1, offset, value), kInvalidArgument);
	queue.clear ();
	EXPECT_EQ (queue.getPointCount (), 0);
}

// The changes start with room for one queue and grow when id 3 is added; asking again for id 0
// returns the same queue at the same index.
TEST (ParameterChanges, OneQueuePerParameterReusedAfterClearing)
{
	ParameterChanges changes (1);
	int32 index = -1;
	IParamValueQueue* mode = changes.addParameterData (0, index);
	EXPECT_EQ (index, 0);
	IParamValueQueue* meter = changes.addParameterData (3, index);
	EXPECT_EQ (index, 1);
	EXPECT_EQ (changes.addParameterData (0, index), mode);
	EXPECT_EQ (index, 0);
	EXPECT_EQ (changes.getParameterCount (), 2);
	EXPECT_EQ (changes.getParameterData (1), meter);
	EXPECT_EQ (changes.getParameterData (2), nullptr);

	int32 point = 0;
	mode->addPoint (0, 1.0, point);
	// clearQueue drops the count to 0 but keeps the queue objects; the next add reuses the first
	// queue with the new id 4 and no points.
	changes.clearQueue ();
	EXPECT_EQ (changes.getParameterCount (), 0);
	IParamValueQueue* reused = changes.addParameterData (4, index);
	EXPECT_EQ (reused, mode) << "the first queue is reused for the next block";
	EXPECT_EQ (reused->getParameterId (), 4u);
	EXPECT_EQ (reused->getPointCount (), 0) << "a reused queue starts empty";
}

// Mono input, stereo main output and an empty aux output; the base initialize result is ignored
// and the buses are always added.
class MonoInStereoOut : public AudioEffect
{
public:
	tresult PLUGIN_API initialize (FUnknown* context) override
	{
		AudioEffect::initialize (context);
		addAudioInput (STR16 ("In"), SpeakerArr::kMono);
		addAudioOutput (STR16 ("Out"), SpeakerArr::kStereo);
		addAudioOutput (STR16 ("Aux"), SpeakerArr::kEmpty, kAux);
		return kResultOk;
	}
};

// prepare makes one buffer per channel of each audio bus, so the empty aux bus gets 0 channels and
// a channel beyond the count gives nullptr. The buffers start zeroed.
TEST (HostProcessData, MakesOneBufferPerChannelOfEveryAudioBus)
{
	IPtr<MonoInStereoOut> effect = owned (new MonoInStereoOut);
	effect->initialize (nullptr);
	HostProcessData data;
	ASSERT_TRUE (data.prepare (*effect, 64, kSample32));
	ASSERT_EQ (data.numInputs, 1);
	ASSERT_EQ (data.numOutputs, 2);
	EXPECT_EQ (data.inputs[0].numChannels, 1);
	EXPECT_EQ (data.outputs[0].numChannels, 2);
	EXPECT_EQ (data.outputs[1].numChannels, 0);
	EXPECT_EQ (data.outputs[0].channelBuffers32[1], data.getChannel (kOutput, 0, 1));
	EXPECT_EQ (data.getChannel (kInput, 0, 1), nullptr);
	EXPECT_EQ (data.getBufferSamples (), 64);
	for (int32 i = 0; i < 64; ++i)
		ASSERT_EQ (data.getChannel (kOutput, 0, 1)[i], 0.0f) << "sample " << i;

	// A 64-bit request is refused and leaves no inputs prepared.
	EXPECT_FALSE (data.prepare (*effect, 64, kSample64));
	EXPECT_EQ (data.numInputs, 0);
	effect->terminate ();
}

} // namespace
