// The processor as a host drives it through the built module.

#include "loadedplugin.h"

#include "processor/quorlmontids.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Zelvo::EndToEnd::LoadedPluginTest;

namespace {

using Bytes = std::vector<std::uint8_t>;

/** Fills every input channel of the instance's buffers with a decaying noise burst. */
void fillBurst (Zelvo::Host::PluginInstance& instance, int32 length)
{
	// The seed starts at a fixed value on every call and carries on across channels. So each call
	// writes the same samples, and the channels differ from one another.
	std::uint32_t seed = 12345;
	// The loop stops at the first channel for which getChannel gives null, so it covers every
	// channel of the input bus.
	for (int32 channel = 0;
	     float* samples = instance.processData ().getChannel (kInput, 0, channel); ++channel)
	{
		for (int32 i = 0; i < length; ++i)
		{
			// A linear congruential step. Its top 24 bits are scaled by 2^-23 and shifted down by
			// 1, giving noise in [-1, 1): 0 maps to -1, and 2^24 - 1 maps to just below 1.
			seed = seed * 1664525u + 1013904223u;
			const float noise = static_cast<float> (seed >> 8) * 0x1p-23f - 1.0f;
			// The envelope starts at 0.5 and falls linearly over 2048 samples, reaching 0.25 at
			// sample 1024. Any sample from 2048 on is silence.
			samples[i] = i < 2048 ? 0.5f * noise * (1.0f - static_cast<float> (i) / 2048.0f) : 0.0f;
		}
	}
}

TEST_F (LoadedPluginTest, NamesTheControllerClassOfTheModule)
{
	EXPECT_EQ (instance->controllerClassId (), Zelvo::kQuorlmontControllerUID);
	EXPECT_NE (instance->controllerClassId (), Zelvo::kQuorlmontProcessorUID);
	ASSERT_EQ (module->classes ().size (), 2u);
	// The controller's class ID must match the factory's second class record byte for byte.
	EXPECT_EQ (instance->controllerClassId (), FUID::fromTUID (module->classes ()[1].cid))
	    << "the same 16 bytes as the factory's second class";
}

TEST_F (LoadedPluginTest, BusesAndArrangements)
{
	IComponent& component = instance->component ();
	EXPECT_EQ (component.getBusCount (kAudio, kInput), 1);
	EXPECT_EQ (component.getBusCount (kAudio, kOutput), 1);
	EXPECT_EQ (component.getBusCount (kEvent, kInput), 1);
	EXPECT_EQ (component.getBusCount (kEvent, kOutput), 0);

	struct Case
	{
		SpeakerArrangement input;
		SpeakerArrangement output;
		tresult expected;
		int32 inputChannels;
		int32 outputChannels;
	};
	const Case cases[] = {
	    {SpeakerArr::kMono, SpeakerArr::kStereo, kResultOk, 1, 2},
	    {SpeakerArr::kStereo, SpeakerArr::kMono, kResultOk, 2, 1},
	    {SpeakerArr::kStereo, SpeakerArr::k51, kResultFalse, 2, 1},
	    {SpeakerArr::kStereo, SpeakerArr::kStereo, kResultOk, 2, 2},
	};
	for (const Case& c : cases)
	{
		// The cases run in order on one component. The rejected stereo-to-5.1 request leaves the
		// buses as the case before set them, which is 2 channels in and 1 out.
		EXPECT_EQ (instance->setBusArrangements (c.input, c.output), c.expected)
		    << std::hex << c.input << " -> " << c.output;
		BusInfo info {};
		component.getBusInfo (kAudio, kInput, 0, info);
		EXPECT_EQ (info.channelCount, c.inputChannels) << std::hex << c.input << " -> " << c.output;
		component.getBusInfo (kAudio, kOutput, 0, info);
		EXPECT_EQ (info.channelCount, c.outputChannels)
		    << std::hex << c.input << " -> " << c.output;
	}
}

TEST_F (LoadedPluginTest, StateRoundTrips)
{
	struct Case
	{
		const char* name;
		Bytes restored;
		Bytes saved;
	};
	// The cases run in order on one instance, so each save reflects the earlier restores. Three
	// bytes keep the Cosmos restored just before. Eight bytes are read as their first four. 7 and
	// -1 come back as 4 and 0, the last and first modes.
	const Case cases[] = {
	    {"Hall", {2, 0, 0, 0}, {2, 0, 0, 0}},
	    {"Cosmos", {4, 0, 0, 0}, {4, 0, 0, 0}},
	    {"three bytes change nothing", {1, 0, 0}, {4, 0, 0, 0}},
	    {"eight bytes: the first four", {3, 0, 0, 0, 1, 0, 0, 0}, {3, 0, 0, 0}},
	    {"7 is kept as Cosmos", {7, 0, 0, 0}, {4, 0, 0, 0}},
	    {"-1 is kept as Room", {0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0}},
	};
	Bytes saved;
	ASSERT_EQ (instance->getState (saved), kResultOk);
	EXPECT_EQ (saved, (Bytes {0, 0, 0, 0})) << "a new processor saves Room";
	for (const Case& c : cases)
	{
		EXPECT_EQ (instance->setState (c.restored), kResultOk) << c.name;
		ASSERT_EQ (instance->getState (saved), kResultOk) << c.name;
		EXPECT_EQ (saved, c.saved) << c.name;
	}
}

TEST_F (LoadedPluginTest, ModeFollowsParameterZero)
{
	struct Case
	{
		ParamValue value;
		std::uint8_t mode;
	};
	// These cases match rounding to the nearest step of 0.25. For example, 0.874 × 4 = 3.496 gives
	// 3, and 0.125 × 4 = 0.5 rounds up to 1.
	const Case cases[] = {{0.25, 1}, {0.5, 2},   {0.75, 3}, {1.0, 4},
	                      {0.0, 0},  {0.874, 3}, {0.125, 1}};
	ASSERT_EQ (instance->setupProcessing (44100.0, 512), kResultOk);
	ASSERT_EQ (instance->setActive (true), kResultOk);
	for (const Case& c : cases)
	{
		instance->setParameter (Zelvo::kParamReverbMode, c.value);
		// A block of zero samples is enough to deliver the parameter change, and afterwards the
		// saved state holds the resulting mode.
		ASSERT_EQ (instance->process (0), kResultOk) << "value " << c.value;
		Bytes saved;
		ASSERT_EQ (instance->getState (saved), kResultOk);
		EXPECT_EQ (saved, (Bytes {c.mode, 0, 0, 0})) << "value " << c.value;
	}
}

TEST_F (LoadedPluginTest, MeterDataReachesTheControllerAtTheMeterInterval)
{
	struct Case
	{
		int32 blockSize;
		int blocksPerMessage;
	};
	// With 512-sample blocks, a message follows every second block; with 1024-sample blocks, one
	// follows every block. After six blocks that gives 3 and 6 messages.
	const Case cases[] = {{512, 2}, {1024, 1}};
	for (const Case& c : cases)
	{
		SCOPED_TRACE (testing::Message () << "44100 Hz, blocks of " << c.blockSize);
		// Each case gets a fresh instance, so its message count starts from none.
		instance = makeInstance ();
		ASSERT_TRUE (instance);
		ASSERT_EQ (instance->setupProcessing (44100.0, c.blockSize), kResultOk);
		ASSERT_EQ (instance->setActive (true), kResultOk);
		fillBurst (*instance, c.blockSize);
		const int blocks = 6;
		for (int block = 1; block <= blocks; ++block)
		{
			ASSERT_EQ (instance->process (c.blockSize), kResultOk);
			EXPECT_EQ (instance->messages ()->totalCount (),
			           static_cast<std::size_t> (block / c.blocksPerMessage))
			    << "after block " << block;
		}
		for (const Zelvo::Host::RecordedMessage& message : instance->messages ()->messages ())
		{
			EXPECT_STREQ (message.id.data (), "MeterData");
			// The payload is four floats of four bytes each, copied out below as MeterValues.
			// Every level must lie between 0 and 1.
			ASSERT_EQ (message.dataSize, 16u);
			float values[4];
			std::memcpy (values, message.data.data (), sizeof (values));
			for (float value : values)
			{
				EXPECT_GE (value, 0.0f);
				EXPECT_LE (value, 1.0f);
			}
		}
		const Zelvo::Host::RecordedMessage* first = &instance->messages ()->messages ().front ();
		Zelvo::MeterValues values {};
		std::memcpy (&values, first->data.data (), sizeof (values));
		EXPECT_GT (values.inputLevelL, 0.5f) << "a burst of about -6 dBFS";
		EXPECT_GT (values.inputLevelR, 0.5f);

		// The controller shows the last message's values in its meter parameters.
		std::memcpy (&values, instance->messages ()->last ()->data.data (), sizeof (values));
		const float sent[] = {values.inputLevelL, values.inputLevelR, values.outputLevelL,
		                      values.outputLevelR};
		// This loop treats the four meter parameter IDs as consecutive and in the same order as
		// sent: input L, input R, output L, output R.
		for (ParamID id = Zelvo::kParamInputMeterL; id <= Zelvo::kParamOutputMeterR; ++id)
			EXPECT_EQ (instance->controller ()->getParamNormalized (id),
			           static_cast<double> (sent[id - Zelvo::kParamInputMeterL]))
			    << "meter parameter " << id;
	}
}

TEST_F (LoadedPluginTest, MonoOutputIsTheAverageOfTheEngineOutputs)
{
	// Two instances on the same input; their outputs differ only by the engines' independent
	// dither, at most a few steps of 1/8192.
	constexpr float kDitherTolerance = 4.0f / 8192.0f;
	// The second instance keeps the buses it was created with and supplies the two outputs that
	// the mono instance's output must average.
	auto stereo = makeInstance ();
	ASSERT_TRUE (stereo);
	ASSERT_EQ (instance->setBusArrangements (SpeakerArr::kStereo, SpeakerArr::kMono), kResultOk);
	for (Zelvo::Host::PluginInstance* each : {instance.get (), stereo.get ()})
	{
		ASSERT_EQ (each->setupProcessing (48000.0, 1024), kResultOk);
		ASSERT_EQ (each->setActive (true), kResultOk);
	}
	// Before comparing, the mono arrangement must show up in the process data as a single output
	// channel.
	ASSERT_EQ (instance->processData ().outputs[0].numChannels, 1);

	double maxDifference = 0.0;
	double monoEnergy = 0.0;
	double sideEnergy = 0.0;
	for (int block = 0; block < 8; ++block)
	{
		for (Zelvo::Host::PluginInstance* each : {instance.get (), stereo.get ()})
		{
			// Every block refills the first 1024 samples of the same deterministic burst, so both
			// instances always receive identical input.
			fillBurst (*each, 1024);
			ASSERT_EQ (each->process (1024), kResultOk);
		}
		const float* mono = instance->processData ().getChannel (kOutput, 0, 0);
		const float* left = stereo->processData ().getChannel (kOutput, 0, 0);
		const float* right = stereo->processData ().getChannel (kOutput, 0, 1);
		for (int32 i = 0; i < 1024; ++i)
		{
			// Sample by sample, the mono output must equal the average of the other instance's
			// left and right outputs, within the dither tolerance.
			const float average = (left[i] + right[i]) * 0.5f;
			maxDifference =
			    std::max (maxDifference, static_cast<double> (std::fabs (mono[i] - average)));
			const double side = static_cast<double> (left[i]) - static_cast<double> (right[i]);
			monoEnergy += static_cast<double> (mono[i]) * static_cast<double> (mono[i]);
			sideEnergy += side * side;
		}
	}
	EXPECT_LE (maxDifference, kDitherTolerance);
	EXPECT_GT (monoEnergy, 0.0);
	EXPECT_GT (sideEnergy, monoEnergy * 1e-3) << "the engine's two outputs differ, so an average "
	                                             "is told apart from either one";
}

} // namespace
