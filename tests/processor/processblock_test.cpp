// Block processing: the mode parameter, guards, channels, peaks, meter messages, mono buses.

#include "processorprobe.h"

#include "processor/meterscale.h"
#include "processor/quorlmontids.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Zelvo::Testing::ProbeAndSilentTwin;
using Zelvo::Testing::ProbedInstance;
using Zelvo::Testing::ProcessorProbe;

namespace {

// A value no processing produces here; it is written into buffers beforehand so a test can see
// which samples a block left untouched.
constexpr float kSentinel = 1000.0f;

class ProcessBlockTest : public ::testing::Test
{
protected:
	// Both instances must exist. The probed one is connected to a StandInPeer so its meter
	// messages have a receiver.
	void SetUp () override
	{
		ASSERT_TRUE (probes.probed.instance);
		ASSERT_TRUE (probes.twin.instance);
		peer = owned (new Zelvo::Host::StandInPeer);
		ASSERT_TRUE (instance ().connect (*peer));
	}

	ProcessorProbe& probe () { return *probes.probed.probe; }
	Zelvo::Host::PluginInstance& instance () { return *probes.probed.instance; }

	/** Sets the processor and its silent twin up and activates them; the host's buffers hold
	    bufferSamples. */
	void start (double sampleRate, int32 maxBlock, SpeakerArrangement input = SpeakerArr::kStereo,
	            SpeakerArrangement output = SpeakerArr::kStereo, int32 bufferSamples = 0)
	{
		// The same set-up runs on the probed instance and its twin so both start from equal
		// states. prepare is called with larger buffers only when bufferSamples exceeds maxBlock.
		probes.onBoth ([&] (auto& each) {
			ASSERT_EQ (each.setBusArrangements (input, output), kResultOk);
			ASSERT_EQ (each.setupProcessing (sampleRate, maxBlock), kResultOk);
			if (bufferSamples > maxBlock)
			{
				ASSERT_TRUE (
				    each.processData ().prepare (each.component (), bufferSamples, kSample32));
			}
			ASSERT_EQ (each.setActive (true), kResultOk);
		});
	}

	/** A block of numSamples through the processor and through its silent twin. */
	void processBoth (int32 numSamples)
	{
		probes.onBoth (
		    [numSamples] (auto& each) { ASSERT_EQ (each.process (numSamples), kResultOk); });
	}

	/** Points for the next block of the processor and of its silent twin. */
	void setParameterOfBoth (ParamID id, ParamValue value)
	{
		probes.onBoth ([id, value] (auto& each) { each.setParameter (id, value); });
	}

	// The loops below stop at the first channel for which this gives null.
	float* input (int32 channel)
	{
		return instance ().processData ().getChannel (kInput, 0, channel);
	}
	float* output (int32 channel)
	{
		return instance ().processData ().getChannel (kOutput, 0, channel);
	}
	AudioBusBuffers& outputBus () { return instance ().processData ().outputs[0]; }

	/** Fills every input channel: a square wave of the given amplitude, channel c slower by c. */
	void fillInput (float amplitude)
	{
		// Example: channel 0 is -amplitude for samples 0–15 and +amplitude for 16–31, while
		// channel 1 switches every 17 samples. Only the probed instance is filled; the twin's
		// input is not touched.
		const int32 length = instance ().processData ().getBufferSamples ();
		for (int32 channel = 0; input (channel); ++channel)
			for (int32 i = 0; i < length; ++i)
				input (channel)[i] = (i / (16 + channel)) % 2 ? amplitude : -amplitude;
	}

	void fillOutput (float value)
	{
		const int32 length = instance ().processData ().getBufferSamples ();
		for (int32 channel = 0; output (channel); ++channel)
			std::fill_n (output (channel), length, value);
	}

	// totalCount counts every message the instance's log has recorded, not only the ones it keeps.
	std::size_t messageCount () const { return probes.probed.instance->messages ()->totalCount (); }

	Zelvo::Host::PluginHostApplication host;
	ProbeAndSilentTwin probes {host};
	IPtr<Zelvo::Host::StandInPeer> peer;
};

// The cases fit clamping to 0..1 and rounding value × 4 to the nearest mode, with halves going up.
// Example: 0.124 × 4 = 0.496 gives 0, 0.125 × 4 = 0.5 gives 1, 0.874 gives 3 and 0.875 gives 4.
// -0.5 and NaN give 0, and 2.0 gives 4.
TEST_F (ProcessBlockTest, ModeFromTheParameterValue)
{
	struct Case
	{
		ParamValue value;
		int32_t mode;
	};
	const Case cases[] = {{0.124, 0},
	                      {0.125, 1},
	                      {0.25, 1},
	                      {0.375, 2},
	                      {0.6, 2},
	                      {0.874, 3},
	                      {0.875, 4},
	                      {1.0, 4},
	                      {-0.5, 0},
	                      {2.0, 4},
	                      {std::numeric_limits<double>::quiet_NaN (), 0},
	                      {0.0, 0},
	                      {0.1249999, 0}};
	start (44100.0, 512);
	fillInput (0.25f);
	for (const Case& c : cases)
	{
		// Setting 0.5, which is mode 2, first means each case starts from the same mode.
		instance ().setParameter (Zelvo::kParamReverbMode, 0.5); // a known mode first
		ASSERT_EQ (instance ().process (64), kResultOk);
		instance ().setParameter (Zelvo::kParamReverbMode, c.value);
		ASSERT_EQ (instance ().process (64), kResultOk);
		EXPECT_EQ (probe ().mode (), c.mode) << "value " << c.value;
	}
}

// A block of zero samples still applies a mode change: the mode switches and the engine resets,
// but no output sample, silence flag or meter counter is written.
TEST_F (ProcessBlockTest, ModeChangeInABlockWithoutSamplesResetsTheEngineAndWritesNothing)
{
	start (44100.0, 512);
	fillInput (0.5f);
	processBoth (512);
	// fillInput reaches only the probed instance, so after this block it plays a tail the twin
	// does not.
	ASSERT_FALSE (probes.playAlike ()) << "the signal plays on";
	fillOutput (kSentinel);
	// If the empty block wrote the flags, this value would not survive.
	outputBus ().silenceFlags = 77;
	const int32_t counter = probe ().counter ();

	setParameterOfBoth (Zelvo::kParamReverbMode, 1.0);
	processBoth (0);
	EXPECT_EQ (probe ().mode (), Zelvo::kCosmos);
	EXPECT_EQ (output (0)[0], kSentinel);
	EXPECT_EQ (output (1)[511], kSentinel);
	EXPECT_EQ (outputBus ().silenceFlags, 77u);
	EXPECT_EQ (probe ().counter (), counter);
	EXPECT_TRUE (probes.playAlike ()) << "a mode change resets the engine";
}

// Two points in one queue, 0.1 at offset 0 (mode 0) and 0.6 at offset 100 (mode 2); only the last
// decides the block's mode.
TEST_F (ProcessBlockTest, OnlyTheLastPointOfTheModeQueueCounts)
{
	start (44100.0, 512);
	instance ().setParameter (Zelvo::kParamReverbMode, 0.1, 0);
	instance ().setParameter (Zelvo::kParamReverbMode, 0.6, 100);
	ASSERT_EQ (instance ().process (512), kResultOk);
	EXPECT_EQ (probe ().mode (), Zelvo::kHall);
}

// 0.05 rounds to mode 0, kRoom, which the processor already has, so the engine keeps playing
// instead of resetting.
TEST_F (ProcessBlockTest, TheCurrentModeAgainDoesNotResetTheEngine)
{
	start (44100.0, 512);
	fillInput (0.5f);
	processBoth (512);
	setParameterOfBoth (Zelvo::kParamReverbMode, 0.05);
	processBoth (0);
	EXPECT_EQ (probe ().mode (), Zelvo::kRoom);
	EXPECT_FALSE (probes.playAlike ()) << "the signal plays on";
}

// Points on the four meter parameters leave the mode alone; the same value of 1.0 on the mode
// parameter would give mode 4.
TEST_F (ProcessBlockTest, QueuesOfTheMeterParametersAreIgnored)
{
	start (44100.0, 512);
	for (ParamID id : {Zelvo::kParamInputMeterL, Zelvo::kParamInputMeterR,
	                   Zelvo::kParamOutputMeterL, Zelvo::kParamOutputMeterR})
		instance ().setParameter (id, 1.0);
	ASSERT_EQ (instance ().process (64), kResultOk);
	EXPECT_EQ (probe ().mode (), Zelvo::kRoom);
}

// Each edit made on this thread while another thread calls process must show up in the probe's
// mode within 5 seconds; the loop stops at the first one that does not. mode × 0.25 rounds exactly
// to mode under the mapping above, and consecutive edits ask for different modes.
TEST_F (ProcessBlockTest, ModeEditsOfTheUIThreadReachTheBlocksOfTheAudioThread)
{
	start (44100.0, 512);
	// Cleared by this thread and read by the audio thread, hence atomic.
	std::atomic<bool> playing {true};
	std::thread audio ([&] {
		while (playing)
		{
			instance ().process (64);
			std::this_thread::sleep_for (std::chrono::microseconds (100));
		}
	});
	int edits = 0;
	for (; edits < 50; ++edits)
	{
		const int32_t mode = (edits + 1) % Zelvo::kNumReverbModes;
		instance ().setParameter (Zelvo::kParamReverbMode, mode * 0.25);
		const auto deadline = std::chrono::steady_clock::now () + std::chrono::seconds (5);
		while (probe ().mode () != mode && std::chrono::steady_clock::now () < deadline)
			std::this_thread::sleep_for (std::chrono::microseconds (100));
		if (probe ().mode () != mode)
			break;
	}
	playing = false;
	audio.join ();
	EXPECT_EQ (edits, 50) << "every edit reached a block";
}

/** What of a bus's buffers a host passes as null. */
enum class NullBuffers
{
	none,
	bufferArray,
	leftChannel,
	rightChannel,
};

/** Nulls what `missing` names of the bus's buffers; restore puts them back. */
struct BuffersRemoved
{
	// The channel array and its two pointers are captured before anything is nulled, so restore
	// works even after channelBuffers32 is set to null; the bus must have at least two channel
	// pointers.
	BuffersRemoved (AudioBusBuffers& buffers, NullBuffers missing)
	: bus (buffers)
	, channels (buffers.channelBuffers32)
	, left (channels[0])
	, right (channels[1])
	{
		if (missing == NullBuffers::bufferArray)
			bus.channelBuffers32 = nullptr;
		else if (missing == NullBuffers::leftChannel)
			channels[0] = nullptr;
		else if (missing == NullBuffers::rightChannel)
			channels[1] = nullptr;
	}
	void restore ()
	{
		// Puts back the array and both entries, whichever one the constructor nulled.
		bus.channelBuffers32 = channels;
		channels[0] = left;
		channels[1] = right;
	}

	AudioBusBuffers& bus;
	Sample32** const channels;
	Sample32* const left;
	Sample32* const right;
};

// A bus without usable channels skips the engine and the meters. An unusable input makes the
// processor write zeros to both output channels and set both silence flags (3). An unusable output
// is left as it was (sentinel, flags 0). In every case samples past the block's 256 stay
// untouched, and neither the left input peak nor the counter moves.
TEST_F (ProcessBlockTest, ABusWithoutChannelsGivesSilenceAndLeavesTheMetersAlone)
{
	struct Case
	{
		const char* name;
		int32 inputChannels;
		int32 outputChannels;
		uint64 silenceFlags;
		float firstOutputSample;
		NullBuffers nullInput = NullBuffers::none;
		NullBuffers nullOutput = NullBuffers::none;
	};
	// A bus whose buffers the host passes as null counts as a bus without channels.
	const Case cases[] = {
	    {"input without channels", 0, 2, 3, 0.0f},
	    {"output without channels", 2, 0, 0, kSentinel},
	    {"input buffer array null", 2, 2, 3, 0.0f, NullBuffers::bufferArray},
	    {"input left channel null", 2, 2, 3, 0.0f, NullBuffers::leftChannel},
	    {"input right channel null", 2, 2, 3, 0.0f, NullBuffers::rightChannel},
	    {"output buffer array null", 2, 2, 0, kSentinel, NullBuffers::none,
	     NullBuffers::bufferArray},
	    {"output left channel null", 2, 2, 0, kSentinel, NullBuffers::none,
	     NullBuffers::leftChannel},
	    {"output right channel null", 2, 2, 0, kSentinel, NullBuffers::none,
	     NullBuffers::rightChannel},
	};
	start (44100.0, 512);
	fillInput (0.5f);
	// One block of real input first, so the peak and counter hold values from a real block to
	// compare against.
	ASSERT_EQ (instance ().process (100), kResultOk);
	const float peak = probe ().inputPeakLeft ();
	const int32_t counter = probe ().counter ();
	for (const Case& c : cases)
	{
		fillOutput (kSentinel);
		// Each case changes the bus for one block only; channel counts and buffers are restored
		// before the checks, so output () reads the real buffers.
		instance ().processData ().inputs[0].numChannels = c.inputChannels;
		instance ().processData ().outputs[0].numChannels = c.outputChannels;
		BuffersRemoved inputRemoved (instance ().processData ().inputs[0], c.nullInput);
		BuffersRemoved outputRemoved (instance ().processData ().outputs[0], c.nullOutput);
		EXPECT_EQ (instance ().process (256), kResultOk) << c.name;
		inputRemoved.restore ();
		outputRemoved.restore ();
		instance ().processData ().inputs[0].numChannels = 2;
		instance ().processData ().outputs[0].numChannels = 2;

		EXPECT_EQ (outputBus ().silenceFlags, c.silenceFlags) << c.name;
		for (int32 channel = 0; channel < 2; ++channel)
		{
			EXPECT_EQ (output (channel)[0], c.firstOutputSample) << c.name;
			EXPECT_EQ (output (channel)[255], c.firstOutputSample) << c.name;
			EXPECT_EQ (output (channel)[256], kSentinel) << c.name << ": beyond the block";
		}
		EXPECT_EQ (probe ().inputPeakLeft (), peak) << c.name;
		EXPECT_EQ (probe ().counter (), counter) << c.name;
	}
}

// With no setupProcessing and no bus arrangement, the processor still answers a block, writing
// zeros to both channels and setting both silence flags.
TEST_F (ProcessBlockTest, WithoutSetUpTheOutputIsSilent)
{
	ASSERT_EQ (instance ().setActive (true), kResultOk);
	ASSERT_TRUE (instance ().processData ().prepare (instance ().component (), 128, kSample32));
	fillInput (0.5f);
	fillOutput (kSentinel);
	EXPECT_EQ (instance ().process (128), kResultOk);
	EXPECT_EQ (output (0)[0], 0.0f);
	EXPECT_EQ (output (1)[127], 0.0f);
	EXPECT_EQ (outputBus ().silenceFlags, 3u);
}

// The flags are preset to 3, so a block of real input has to clear them; all 512 samples must also
// be finite.
TEST_F (ProcessBlockTest, StereoBlockMarksTheOutputAsNotSilent)
{
	start (44100.0, 512);
	fillInput (0.5f);
	outputBus ().silenceFlags = 3;
	ASSERT_EQ (instance ().process (512), kResultOk);
	EXPECT_EQ (outputBus ().silenceFlags, 0u);
	for (int32 channel = 0; channel < 2; ++channel)
		for (int32 i = 0; i < 512; ++i)
			ASSERT_TRUE (std::isfinite (output (channel)[i]))
			    << "channel " << channel << " sample " << i;
}

TEST_F (ProcessBlockTest, InputPeaksAreTheInputsAlsoWhenTheOutputSharesItsBuffers)
{
	struct Case
	{
		const char* name;
		SpeakerArrangement input;
		bool inPlace;
	};
	// Hosts may pass the same buffers as input and output.
	const Case cases[] = {
	    {"stereo, separate buffers", SpeakerArr::kStereo, false},
	    {"stereo, in place", SpeakerArr::kStereo, true},
	    {"mono input, in place", SpeakerArr::kMono, true},
	};
	for (const Case& c : cases)
	{
		start (44100.0, 512, c.input, SpeakerArr::kStereo);
		fillInput (0.25f);
		// A copy of the left input is made before processing, since an in-place block overwrites
		// it; the expected peak is run over this copy.
		const std::vector<float> left (input (0), input (0) + 512);
		AudioBusBuffers& outputs = outputBus ();
		Sample32** const outputChannels = outputs.channelBuffers32;
		// A mono input has no second channel, so the second shared buffer falls back to the
		// output's own right channel.
		Sample32* sharedChannels[2] = {input (0), input (1) ? input (1) : output (1)};
		if (c.inPlace)
			outputs.channelBuffers32 = sharedChannels;

		ASSERT_EQ (instance ().process (512), kResultOk) << c.name;
		// The output's own channel array goes back before the checks, so later blocks and the next
		// case use it.
		outputs.channelBuffers32 = outputChannels;
		// The expected peak starts at 0 and applies the same updatePeak to the copied samples, so
		// it must match exactly, not just closely.
		std::atomic<float> expected {0.0f};
		for (float sample : left)
			ProcessorProbe::updatePeak (sample, expected);
		EXPECT_EQ (probe ().inputPeakLeft (), expected.load ()) << c.name;
		const bool inputKept = std::equal (left.begin (), left.end (), input (0));
		EXPECT_EQ (inputKept, !c.inPlace) << c.name << ": the reverb goes over a shared input";
		ASSERT_EQ (instance ().setActive (false), kResultOk);
	}
}

// The single input channel feeds both input peaks, so left and right agree for every amplitude, 0
// included.
TEST_F (ProcessBlockTest, MonoInputFeedsBothInputPeaks)
{
	start (44100.0, 512, SpeakerArr::kMono, SpeakerArr::kStereo);
	ASSERT_EQ (instance ().processData ().inputs[0].numChannels, 1);
	const float amplitudes[] = {0.5f, 0.1f, 0.9f, 0.0f};
	for (float amplitude : amplitudes)
	{
		fillInput (amplitude);
		ASSERT_EQ (instance ().process (300), kResultOk);
		EXPECT_EQ (probe ().inputPeakRight (), probe ().inputPeakLeft ())
		    << "amplitude " << amplitude;
	}
	EXPECT_GT (probe ().outputPeakRight (), 0.0f);
}

TEST_F (ProcessBlockTest, MonoOutputPeaksFollowTheEngineOutputsBeforeTheAverage)
{
	start (44100.0, 512, SpeakerArr::kStereo, SpeakerArr::kMono);
	fillInput (0.5f);
	for (int block = 0; block < 8; ++block)
	{
		// The right output peak is held over the engine's right output, which the processor
		// keeps in its scratch buffer for a mono output bus; the left one over the engine's
		// left output, which the average (left + right) / 2 in the bus gives back within
		// rounding.
		std::atomic<float> expectedLeft {probe ().outputPeakLeft ()};
		// Both expectations start from the probe's peaks before the block, because a held peak
		// carries over and decays across blocks.
		std::atomic<float> expectedRight {probe ().outputPeakRight ()};
		ASSERT_EQ (instance ().process (512), kResultOk);
		for (int32 i = 0; i < 512; ++i)
		{
			const float right = probe ().rightOutput ()[static_cast<size_t> (i)];
			// Inverts the average: with engine outputs 0.3 and 0.1 the bus holds 0.2, and 2 × 0.2
			// − 0.1 gives 0.3 back, up to float rounding, hence EXPECT_NEAR for the left peak.
			ProcessorProbe::updatePeak (2.0f * output (0)[i] - right, expectedLeft);
			ProcessorProbe::updatePeak (right, expectedRight);
		}
		EXPECT_EQ (probe ().outputPeakRight (), expectedRight.load ()) << "block " << block;
		EXPECT_NEAR (probe ().outputPeakLeft (), expectedLeft.load (), 1e-6f) << "block " << block;
	}
	EXPECT_GT (probe ().outputPeakRight (), 0.0f);
	EXPECT_EQ (outputBus ().silenceFlags, 0u);
}

// Only a one-channel bus gets the average: (1 + 0) / 2 = 0.5, (0.5 − 0.5) / 2 = 0 and (−1 − 1) / 2
// = −1. With two channels or none, left keeps its values.
TEST (DownmixToMono, AveragesIntoAMonoBusOnly)
{
	struct Case
	{
		const char* name;
		int32 channels;
		std::vector<float> expectedLeft;
	};
	const Case cases[] = {
	    {"mono bus", 1, {0.5f, 0.0f, -1.0f}},
	    {"stereo bus", 2, {1.0f, 0.5f, -1.0f}},
	    {"bus without channels", 0, {1.0f, 0.5f, -1.0f}},
	};
	for (const Case& c : cases)
	{
		std::vector<float> left {1.0f, 0.5f, -1.0f};
		const std::vector<float> right {0.0f, -0.5f, -1.0f};
		AudioBusBuffers bus;
		bus.numChannels = c.channels;
		ProcessorProbe::downmixToMono (bus, 3, left.data (), right.data ());
		EXPECT_EQ (left, c.expectedLeft) << c.name;
	}
}

// Buffers of 2048 samples with a maxBlock of 512: a block four times the set-up size must grow the
// scratch for the right input and output to 2048 and still produce output.
TEST_F (ProcessBlockTest, ABlockLongerThanTheScratchGrowsIt)
{
	start (44100.0, 512, SpeakerArr::kMono, SpeakerArr::kMono, 2048);
	fillInput (0.5f);
	ASSERT_EQ (instance ().process (2048), kResultOk);
	EXPECT_EQ (probe ().rightInputLength (), 2048u);
	EXPECT_EQ (probe ().rightOutputLength (), 2048u);
	EXPECT_GT (probe ().outputPeakLeft (), 0.0f);
}

TEST_F (ProcessBlockTest, BlocksLongerThanTheEngineBlockAreReverberatedThroughout)
{
	// Three full engine pieces plus a 100-sample remainder, four pieces in all; each gets its own
	// 64-sample burst, so a piece left unprocessed would show no energy.
	constexpr int32 length = 3 * Zelvo::kMaxEngineBlock + 100;
	start (44100.0, length);
	fillOutput (kSentinel);
	for (int32 channel = 0; channel < 2; ++channel)
	{
		std::fill_n (input (channel), length, 0.0f);
		// A burst at the start of every engine-sized piece.
		for (int32 piece = 0; piece * Zelvo::kMaxEngineBlock < length; ++piece)
			std::fill_n (input (channel) + piece * Zelvo::kMaxEngineBlock, 64, 0.5f);
	}
	ASSERT_EQ (instance ().process (length), kResultOk);
	for (int32 channel = 0; channel < 2; ++channel)
	{
		for (int32 piece = 0; piece * Zelvo::kMaxEngineBlock < length; ++piece)
		{
			const int32 from = piece * Zelvo::kMaxEngineBlock;
			const int32 to = std::min (length, from + Zelvo::kMaxEngineBlock);
			float energy = 0.0f;
			for (int32 i = from; i < to; ++i)
			{
				// The sentinel is 1000, so an unwritten sample fails this bound.
				ASSERT_LT (std::fabs (output (channel)[i]), 4.0f)
				    << "channel " << channel << " sample " << i << " is not the reverb's";
				energy += output (channel)[i] * output (channel)[i];
			}
			EXPECT_GT (energy, 0.0f) << "channel " << channel << " piece " << piece;
		}
	}
}

// A message goes out in the first block that brings the samples since the last message up to the
// interval, and at most one per block. At 44100 Hz the cases put the interval above 704 samples
// (11 blocks of 64 fall short, 12 suffice) and at most 735. Because expected is block /
// blocksPerMessage, the count must restart with each message: carrying the surplus would bring the
// second 64-sample message in block 23, not 24.
TEST_F (ProcessBlockTest, MeterMessagesFollowTheIntervalAtMostOncePerBlock)
{
	struct Case
	{
		double sampleRate;
		int32 blockSize;
		int blocksPerMessage;
	};
	const Case cases[] = {
	    {44100.0, 512, 2}, {44100.0, 1024, 1}, {44100.0, 64, 12},
	    {44100.0, 735, 1}, {48000.0, 400, 2},  {22050.0, 128, 3},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE (testing::Message () << c.sampleRate << " Hz, blocks of " << c.blockSize);
		start (c.sampleRate, c.blockSize);
		fillInput (0.5f);
		const std::size_t before = messageCount ();
		for (int block = 1; block <= 4 * c.blocksPerMessage; ++block)
		{
			ASSERT_EQ (instance ().process (c.blockSize), kResultOk);
			// Integer division: with 2 blocks per message, blocks 1 to 8 expect 0, 1, 1, 2, 2, 3,
			// 3, 4.
			const auto expected = static_cast<std::size_t> (block / c.blocksPerMessage);
			ASSERT_EQ (messageCount () - before, expected) << "after block " << block;
		}
		// Deactivate before the next case's start sets the instance up again.
		ASSERT_EQ (instance ().setActive (false), kResultOk);
	}
}

// At 44100 Hz a 1024-sample block sends one message, as in the interval cases; the last one
// carries four floats, 16 bytes, each the meter value of the probe's current peak.
TEST_F (ProcessBlockTest, MeterMessageCarriesTheFourMeterValues)
{
	start (44100.0, 1024);
	fillInput (0.5f);
	for (int block = 0; block < 4; ++block)
		ASSERT_EQ (instance ().process (1024), kResultOk);

	const Zelvo::Host::RecordedMessage* message = instance ().messages ()->last ();
	ASSERT_NE (message, nullptr);
	EXPECT_STREQ (message->id.data (), "MeterData");
	ASSERT_TRUE (message->hasData);
	ASSERT_EQ (message->dataSize, 16u);
	Zelvo::MeterValues values {};
	std::memcpy (&values, message->data.data (), sizeof (values));
	EXPECT_EQ (values.inputLevelL, Zelvo::meterValueFromPeak (probe ().inputPeakLeft ()));
	EXPECT_EQ (values.inputLevelR, Zelvo::meterValueFromPeak (probe ().inputPeakRight ()));
	EXPECT_EQ (values.outputLevelL, Zelvo::meterValueFromPeak (probe ().outputPeakLeft ()));
	EXPECT_EQ (values.outputLevelR, Zelvo::meterValueFromPeak (probe ().outputPeakRight ()));
	// A constant magnitude holds the peak within one sample's decay of it.
	EXPECT_NEAR (values.inputLevelL, Zelvo::meterValueFromPeak (0.5f), 1e-4f);
	EXPECT_GT (values.outputLevelL, 0.0f);
}

// The cases fit a peak that takes the larger of the sample's magnitude and the held peak times
// kPeakDecay.
TEST (PeakHold, RisesAtOnceAndFallsPerSample)
{
	std::atomic<float> peak {1.0f};
	ProcessorProbe::updatePeak (0.0f, peak);
	EXPECT_EQ (peak.load (), ProcessorProbe::kPeakDecay);
	// Together with the first call this makes 1386 silent samples.
	for (int i = 1; i < 1386; ++i)
		ProcessorProbe::updatePeak (0.0f, peak);
	EXPECT_NEAR (peak.load (), 0.5f, 1e-3f) << "a held peak halves in about 1386 samples";

	ProcessorProbe::updatePeak (-0.75f, peak);
	EXPECT_EQ (peak.load (), 0.75f) << "the magnitude counts";

	// A NaN sample counts as silence, so the peak just decays one step.
	ProcessorProbe::updatePeak (std::numeric_limits<float>::quiet_NaN (), peak);
	EXPECT_EQ (peak.load (), 0.75f * ProcessorProbe::kPeakDecay) << "NaN lets the peak fall";

	// Infinity times the decay stays infinite, so the peak never falls, and meterValueFromPeak
	// limits it to 1.
	ProcessorProbe::updatePeak (std::numeric_limits<float>::infinity (), peak);
	ProcessorProbe::updatePeak (0.0f, peak);
	EXPECT_EQ (peak.load (), std::numeric_limits<float>::infinity ());
	EXPECT_EQ (Zelvo::meterValueFromPeak (peak.load ()), 1.0f);

	// Compares kPeakDecay bit for bit, so any change to its exact float value fails here, not only
	// a change beyond a tolerance.
	std::uint32_t bits = 0;
	const float decay = ProcessorProbe::kPeakDecay;
	std::memcpy (&bits, &decay, sizeof (bits));
	EXPECT_EQ (bits, 0x3F7FDF3Bu);
}

/** A host that counts the messages it makes. */
class CountingHost : public Zelvo::Host::PluginHostApplication
{
public:
	// Counts every createInstance; the test below expects one per meter message.
	tresult PLUGIN_API createInstance (TUID cid, TUID interfaceId, void** obj) override
	{
		++created;
		return PluginHostApplication::createInstance (cid, interfaceId, obj);
	}
	int created = 0;
};

// With a pool installed and no peer connected, each of three 1024-sample blocks still makes one
// message, and each is released, leaving none in use.
TEST (MeterMessages, WithoutPeerMessagesAreStillMadeAndReleased)
{
	CountingHost host;
	Zelvo::Host::MessagePool pool (4);
	host.useMessagePool (&pool);
	ProbedInstance probed (host);
	ASSERT_TRUE (probed.instance);
	ASSERT_EQ (probed.instance->setupProcessing (44100.0, 1024), kResultOk);
	ASSERT_EQ (probed.instance->setActive (true), kResultOk);
	for (int block = 0; block < 3; ++block)
		ASSERT_EQ (probed.instance->process (1024), kResultOk);
	EXPECT_EQ (host.created, 3);
	EXPECT_EQ (pool.messagesInUse (), 0u);
}

// initialize (nullptr) gives the processor no host context, so no message can be made; the peer,
// though connected, receives nothing, and the meter counter is still 0 after three blocks.
TEST (MeterMessages, WithoutHostContextNothingIsSent)
{
	IPtr<ProcessorProbe> probe = owned (new ProcessorProbe);
	ASSERT_EQ (probe->initialize (nullptr), kResultOk);
	IPtr<Zelvo::Host::StandInPeer> peer = owned (new Zelvo::Host::StandInPeer);
	ASSERT_EQ (probe->connect (peer), kResultOk);
	// Realtime, 32-bit samples, a 1024-sample maximum and 44100 Hz; the probe is driven directly
	// through a HostProcessData with numSamples set, without a PluginInstance.
	ProcessSetup setup {kRealtime, kSample32, 1024, 44100.0};
	ASSERT_EQ (probe->setupProcessing (setup), kResultOk);
	HostProcessData data;
	ASSERT_TRUE (data.prepare (*probe, 1024, kSample32));
	data.numSamples = 1024;
	for (int block = 0; block < 3; ++block)
		ASSERT_EQ (probe->process (data), kResultOk);
	EXPECT_EQ (peer->received, 0);
	EXPECT_EQ (probe->counter (), 0) << "the counter restarts even when no message can be made";
	probe->terminate ();
}

} // namespace
