// Real-time behaviour of the built module: no allocation inside process once it is set up,
// and silence instead of an exception when memory runs out.
//
// This executable counts and fails allocations (allocationcontrol.h); the module links the C++
// runtime dynamically, so its allocations are seen too. The host's own message factory draws
// from a preallocated pool, so a count above zero is the plug-in's doing.

#include "allocationcontrol.h"
#include "loadedplugin.h"

#include "processor/quorlmontids.h"

#include "pluginterfaces/vst/vstspeaker.h"

namespace {

using namespace Steinberg;
using namespace Steinberg::Vst;
using Zelvo::EndToEnd::LoadedPluginTest;
using Zelvo::Testing::allocationsDuring;
using Zelvo::Testing::withAllocationsFailingAbove;

// Routes the host's messages through a preallocated pool so they do not count as allocations, then
// checks at the end that every message was returned.
class RealtimeTest : public LoadedPluginTest
{
protected:
	void SetUp () override
	{
		// The pool must be installed before the base SetUp runs, because that is where the
		// instance is created with this host.
		host.useMessagePool (&pool);
		LoadedPluginTest::SetUp ();
	}
	void TearDown () override
	{
		// The instance is destroyed first, so any messages it still holds are back in the pool
		// before the pool is checked.
		instance.reset ();
		EXPECT_EQ (pool.messagesInUse (), 0u) << "every message went back to the pool";
	}

	// Writes a square wave of ±0.25 to every input channel, 50 samples high and 50 low. The loop
	// stops at the first channel for which getChannel gives null.
	void fillInput (int32 length)
	{
		for (int32 channel = 0;
		     float* samples = instance->processData ().getChannel (kInput, 0, channel); ++channel)
			for (int32 i = 0; i < length; ++i)
				samples[i] = (i % 100) < 50 ? 0.25f : -0.25f;
	}

	Zelvo::Host::MessagePool pool {8};
};

TEST_F (RealtimeTest, ProcessAllocatesNothingForBlocksWithinTheAnnouncedSize)
{
	struct Case
	{
		const char* name;
		SpeakerArrangement input;
		SpeakerArrangement output;
	};
	const Case cases[] = {
	    {"stereo to stereo", SpeakerArr::kStereo, SpeakerArr::kStereo},
	    {"mono to stereo", SpeakerArr::kMono, SpeakerArr::kStereo},
	    {"stereo to mono", SpeakerArr::kStereo, SpeakerArr::kMono},
	    {"mono to mono", SpeakerArr::kMono, SpeakerArr::kMono},
	};
	// Every size is at most the 512 announced to setupProcessing, including blocks of 1 sample and
	// of 0 samples.
	const int32 blockSizes[] = {512, 100, 1, 511, 0, 512, 256, 512};
	for (const Case& c : cases)
	{
		SCOPED_TRACE (c.name);
		instance = makeInstance ();
		ASSERT_TRUE (instance);
		ASSERT_EQ (instance->setBusArrangements (c.input, c.output), kResultOk);
		const long duringSetup = allocationsDuring (
		    [&] { ASSERT_EQ (instance->setupProcessing (44100.0, 512), kResultOk); });
		// If set-up showed no allocations, a count of zero during process would prove nothing.
		EXPECT_GT (duringSetup, 0) << "the count must see the module's own allocations";
		ASSERT_EQ (instance->setActive (true), kResultOk);
		fillInput (512);

		// The mode parameter is set to 0, 0.25, 0.5 and 0.75 in the four rounds, so each round
		// starts with a mode change followed by the same value repeated.
		for (int round = 0; round < 4; ++round)
		{
			for (int32 blockSize : blockSizes)
			{
				// A mode change now and then: the engine's reset runs on the audio thread too.
				instance->setParameter (Zelvo::kParamReverbMode, round * 0.25);
				const long during = allocationsDuring (
				    [&] { ASSERT_EQ (instance->process (blockSize), kResultOk); });
				EXPECT_EQ (during, 0) << "round " << round << ", block of " << blockSize;
			}
		}
		EXPECT_GT (instance->messages ()->totalCount (), 0u) << "meter messages were sent";
	}
}

TEST_F (RealtimeTest, ABlockBeyondTheAnnouncedSizeGrowsTheScratchOnce)
{
	ASSERT_EQ (instance->setupProcessing (44100.0, 512), kResultOk);
	// The buffers are prepared for 1024 samples while the processor was told 512. The first
	// 1024-sample block therefore has to grow the scratch, and the second has to reuse it.
	ASSERT_TRUE (instance->processData ().prepare (instance->component (), 1024, kSample32));
	ASSERT_EQ (instance->setActive (true), kResultOk);
	fillInput (1024);
	EXPECT_GT (allocationsDuring ([&] { ASSERT_EQ (instance->process (1024), kResultOk); }), 0);
	EXPECT_EQ (allocationsDuring ([&] { ASSERT_EQ (instance->process (1024), kResultOk); }), 0);
}

TEST_F (RealtimeTest, SetupWithoutMemoryReportsItAndProcessGivesSilence)
{
	// While setupProcessing runs, any allocation above 64 KiB fails, and the call must report
	// kOutOfMemory.
	withAllocationsFailingAbove (
	    64 * 1024, [&] { EXPECT_EQ (instance->setupProcessing (44100.0, 512), kOutOfMemory); });
	ASSERT_EQ (instance->setActive (true), kResultOk);
	fillInput (512);
	ASSERT_EQ (instance->process (512), kResultOk);
	AudioBusBuffers& output = instance->processData ().outputs[0];
	// The value 3 means the silence bits of both output channels are set.
	EXPECT_EQ (output.silenceFlags, 3u);
	for (int32 channel = 0; channel < 2; ++channel)
		for (int32 i = 0; i < 512; ++i)
			ASSERT_EQ (output.channelBuffers32[channel][i], 0.0f)
			    << "channel " << channel << " sample " << i;

	// Set-up is repeated with memory available, with the instance deactivated first. Four blocks
	// later the output must carry no silence bits.
	ASSERT_EQ (instance->setActive (false), kResultOk);
	ASSERT_EQ (instance->setupProcessing (44100.0, 512), kResultOk) << "a later set-up recovers";
	ASSERT_EQ (instance->setActive (true), kResultOk);
	for (int block = 0; block < 4; ++block)
		ASSERT_EQ (instance->process (512), kResultOk);
	EXPECT_EQ (output.silenceFlags, 0u);
}

TEST_F (RealtimeTest, ScratchGrowthWithoutMemoryGivesSilence)
{
	// 2^20 is 1048576 samples, far beyond the 512 announced.
	constexpr int32 huge = 1 << 20;
	ASSERT_EQ (instance->setupProcessing (44100.0, 512), kResultOk);
	ASSERT_TRUE (instance->processData ().prepare (instance->component (), huge, kSample32));
	ASSERT_EQ (instance->setActive (true), kResultOk);
	fillInput (huge);
	// While this block runs, allocations above 1 MiB fail, so the scratch cannot grow. process
	// must still succeed and output silence.
	withAllocationsFailingAbove (1024 * 1024,
	                             [&] { EXPECT_EQ (instance->process (huge), kResultOk); });
	AudioBusBuffers& output = instance->processData ().outputs[0];
	EXPECT_EQ (output.silenceFlags, 3u);
	// The first sample of the left channel and the last sample of the right channel stand for the
	// whole block.
	EXPECT_EQ (output.channelBuffers32[0][0], 0.0f);
	EXPECT_EQ (output.channelBuffers32[1][huge - 1], 0.0f);
}

} // namespace
