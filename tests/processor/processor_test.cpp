// The processor component: creation, buses, arrangements, set-up, activation and state.

#include "processorprobe.h"

#include "processor/quorlmontids.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Zelvo::Testing::ProbeAndSilentTwin;
using Zelvo::Testing::ProcessorProbe;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fixture holding a probed processor and its silent twin under one host application; tests read
// fields through probe () and drive host calls through instance ().
class ProcessorComponentTest : public ::testing::Test
{
protected:
	// Both instances must exist before any test body runs, since fromComponent can leave an
	// instance null and every helper below dereferences them unchecked.
	void SetUp () override
	{
		ASSERT_TRUE (probes.probed.instance);
		ASSERT_TRUE (probes.twin.instance);
	}

	ProcessorProbe& probe () { return *probes.probed.probe; }
	Zelvo::Host::PluginInstance& instance () { return *probes.probed.instance; }

	// Serialises the probed processor through the host instance; a getState that fails is recorded
	// as a test failure, and the bytes are returned all the same.
	Bytes state ()
	{
		Bytes bytes;
		EXPECT_EQ (instance ().getState (bytes), kResultOk);
		return bytes;
	}

	/** Runs one stereo block of a 0.5 square wave so that the engine holds signal, and a block
	    of silence through the silent twin. */
	void feedSignal ()
	{
		// Both instances get the same set-up and process calls, so only their input differs; the
		// twin's input buffers are never written here.
		probes.onBoth (
		    [] (auto& each) { ASSERT_EQ (each.setupProcessing (44100.0, 512), kResultOk); });
		// Square wave with 16-sample half periods: (i / 16) % 2 is 0 for samples 0..15, giving
		// -0.5, then 1 for 16..31, giving 0.5, and so on.
		for (int32 channel = 0; channel < 2; ++channel)
		{
			float* samples = instance ().processData ().getChannel (kInput, 0, channel);
			for (int32 i = 0; i < 512; ++i)
				samples[i] = (i / 16) % 2 ? 0.5f : -0.5f;
		}
		probes.onBoth ([] (auto& each) { ASSERT_EQ (each.process (512), kResultOk); });
	}

	// host is declared before probes, so it is constructed first and destroyed last, as probes
	// keeps it by reference.
	Zelvo::Host::PluginHostApplication host;
	ProbeAndSilentTwin probes {host};
};

// The pointer from createInstance must equal the IAudioProcessor pointer, so the create function
// hands out that interface. The query adds a reference, so the first release leaves 1 and the
// second leaves 0.
TEST (ProcessorCreation, CreateInstanceGivesTheProcessorWithOneReference)
{
	FUnknown* created = Zelvo::QuorlmontProcessorProcessor::createInstance (nullptr);
	ASSERT_NE (created, nullptr);
	IAudioProcessor* processor = nullptr;
	ASSERT_EQ (
	    created->queryInterface (IAudioProcessor::iid, reinterpret_cast<void**> (&processor)),
	    kResultOk);
	EXPECT_EQ (static_cast<FUnknown*> (processor), created)
	    << "the create function answers with the IAudioProcessor interface";
	// Every interface gives kInvalidArgument with a null out pointer, IEditController included.
	for (const FUID* iid : {&IAudioProcessor::iid, &IComponent::iid, &IConnectionPoint::iid,
	                        &FUnknown::iid, &IEditController::iid})
		EXPECT_EQ (created->queryInterface (iid->toTUID (), nullptr), kInvalidArgument)
		    << "no out pointer";
	EXPECT_EQ (processor->release (), 1u);
	EXPECT_EQ (created->release (), 0u);
}

TEST_F (ProcessorComponentTest, NamesTheControllerClass)
{
	EXPECT_EQ (instance ().controllerClassId (), Zelvo::kQuorlmontControllerUID);
}

TEST_F (ProcessorComponentTest, HasAStereoInputAStereoOutputAndAnEventInput)
{
	struct Case
	{
		const char* label;
		MediaType type;
		BusDirection direction;
		const char16_t* name;
		int32 channels;
	};
	const Case cases[] = {
	    {"audio input", kAudio, kInput, u"Stereo In", 2},
	    {"audio output", kAudio, kOutput, u"Stereo Out", 2},
	    {"event input", kEvent, kInput, u"Event In", 1},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE (c.label);
		// ASSERT stops the case before getBusInfo is asked for a bus index that does not exist.
		ASSERT_EQ (instance ().component ().getBusCount (c.type, c.direction), 1);
		BusInfo info {};
		ASSERT_EQ (instance ().component ().getBusInfo (c.type, c.direction, 0, info), kResultOk);
		// BusInfo.name holds 16-bit characters; the cast lets it compare with a u"" literal.
		EXPECT_EQ (std::u16string (reinterpret_cast<const char16_t*> (info.name)), c.name);
		EXPECT_EQ (info.channelCount, c.channels);
		EXPECT_EQ (info.busType, kMain);
		EXPECT_EQ (info.flags, static_cast<uint32> (BusInfo::kDefaultActive));
	}
	EXPECT_EQ (instance ().component ().getBusCount (kEvent, kOutput), 0);
}

// The fixture has already initialised the probe through the host instance, so this call is the
// second one: it returns kResultFalse and each bus count stays at one.
TEST_F (ProcessorComponentTest, SecondInitializeIsRefusedAndAddsNoBuses)
{
	EXPECT_EQ (probe ().initialize (static_cast<IHostApplication*> (&host)), kResultFalse);
	EXPECT_EQ (instance ().component ().getBusCount (kAudio, kInput), 1);
	EXPECT_EQ (instance ().component ().getBusCount (kAudio, kOutput), 1);
	EXPECT_EQ (instance ().component ().getBusCount (kEvent, kInput), 1);
}

// The cases run in turn on one instance; accepted arrangements are read back, refused ones are
// checked only by their return code.
TEST_F (ProcessorComponentTest, AcceptsOneMonoOrStereoBusEachWay)
{
	SpeakerArrangement mono = SpeakerArr::kMono;
	SpeakerArrangement stereo = SpeakerArr::kStereo;
	SpeakerArrangement surround = SpeakerArr::k51;
	SpeakerArrangement two[] = {stereo, stereo};
	struct Case
	{
		const char* name;
		SpeakerArrangement* inputs;
		int32 numIns;
		SpeakerArrangement* outputs;
		int32 numOuts;
		tresult expected;
	};
	// Accepted means exactly one input and one output, each mono or stereo; a second input, 5.1 on
	// either side or no output at all is refused.
	const Case cases[] = {
	    {"mono in, stereo out", &mono, 1, &stereo, 1, kResultOk},
	    {"stereo in, mono out", &stereo, 1, &mono, 1, kResultOk},
	    {"mono in, mono out", &mono, 1, &mono, 1, kResultOk},
	    {"stereo in, stereo out", &stereo, 1, &stereo, 1, kResultOk},
	    {"two inputs", two, 2, &stereo, 1, kResultFalse},
	    {"5.1 output", &stereo, 1, &surround, 1, kResultFalse},
	    {"5.1 input", &surround, 1, &stereo, 1, kResultFalse},
	    {"no output", &stereo, 1, nullptr, 0, kResultFalse},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ (
		    instance ().processor ().setBusArrangements (c.inputs, c.numIns, c.outputs, c.numOuts),
		    c.expected)
		    << c.name;
		if (c.expected == kResultOk)
		{
			SpeakerArrangement in = 0;
			SpeakerArrangement out = 0;
			instance ().processor ().getBusArrangement (kInput, 0, in);
			instance ().processor ().getBusArrangement (kOutput, 0, out);
			EXPECT_EQ (in, c.inputs[0]) << c.name;
			EXPECT_EQ (out, c.outputs[0]) << c.name;
		}
	}
}

// Before initialize the processor has no buses, so even stereo in and stereo out is refused.
TEST (ProcessorArrangements, RefusedBeforeInitialize)
{
	IPtr<ProcessorProbe> probe = owned (new ProcessorProbe);
	SpeakerArrangement stereo = SpeakerArr::kStereo;
	EXPECT_EQ (probe->setBusArrangements (&stereo, 1, &stereo, 1), kResultFalse);
}

// Each expected interval is the host rate divided by 60, truncated: 22050 / 60 = 367.5 gives 367,
// 16000 / 60 = 266.67 gives 266, and 44100.5 still gives 735.
TEST_F (ProcessorComponentTest, SetupProcessingSetsMeterIntervalFromTheHostRate)
{
	struct Case
	{
		double sampleRate;
		int32_t interval;
	};
	// 16000 and 384000 Hz lie outside the rates that the engine takes; the interval follows
	// the host's rate all the same.
	const Case cases[] = {{44100.0, 735},   {48000.0, 800}, {22050.0, 367}, {96000.0, 1600},
	                      {192000.0, 3200}, {44100.5, 735}, {16000.0, 266}, {384000.0, 6400}};
	for (const Case& c : cases)
	{
		EXPECT_EQ (instance ().setupProcessing (c.sampleRate, 512), kResultOk) << c.sampleRate;
		EXPECT_EQ (probe ().interval (), c.interval) << "sample rate " << c.sampleRate;
	}
}

TEST_F (ProcessorComponentTest, SetupProcessingSizesScratchForTheAnnouncedBlock)
{
	struct Case
	{
		int32 maxSamplesPerBlock;
		std::size_t length;
	};
	// A positive announced block sizes both right-channel scratch buffers to that length; 0 and -1
	// both fall back to 4096 samples.
	const Case cases[] = {{512, 512}, {0, 4096}, {-1, 4096}, {64, 64}};
	for (const Case& c : cases)
	{
		ProcessSetup setup {kRealtime, kSample32, c.maxSamplesPerBlock, 44100.0};
		EXPECT_EQ (instance ().processor ().setupProcessing (setup), kResultOk);
		EXPECT_EQ (probe ().rightInputLength (), c.length) << "announced " << c.maxSamplesPerBlock;
		EXPECT_EQ (probe ().rightOutputLength (), c.length) << "announced " << c.maxSamplesPerBlock;
	}
}

TEST_F (ProcessorComponentTest, Only32BitSamplesAreProcessed)
{
	EXPECT_EQ (instance ().processor ().canProcessSampleSize (kSample32), kResultTrue);
	EXPECT_EQ (instance ().processor ().canProcessSampleSize (kSample64), kResultFalse);
	EXPECT_EQ (instance ().processor ().canProcessSampleSize (7), kResultFalse);

	// The rate and block size are applied before the 64-bit size is refused: the tail is
	// kTailSeconds times 48000, the interval is 48000 / 60 = 800 and the scratch holds 256
	// samples.
	ProcessSetup setup {kRealtime, kSample64, 256, 48000.0};
	EXPECT_EQ (instance ().processor ().setupProcessing (setup), kResultFalse);
	EXPECT_EQ (instance ().processor ().getTailSamples (),
	           static_cast<uint32> (ProcessorProbe::kTailSeconds * 48000.0))
	    << "a refused 64-bit set-up still prepares the engine for the new rate";
	EXPECT_EQ (probe ().interval (), 800);
	EXPECT_EQ (probe ().rightInputLength (), 256u);
}

// These answers match what audioeffect_test expects of a plain AudioEffect.
TEST_F (ProcessorComponentTest, InheritedAnswers)
{
	EXPECT_EQ (instance ().processor ().getLatencySamples (), 0u);
	EXPECT_EQ (instance ().processor ().setProcessing (true), kNotImplemented);
	FUnknownPtr<IProcessContextRequirements> requirements (&instance ().processor ());
	ASSERT_TRUE (requirements);
	EXPECT_EQ (requirements->getProcessContextRequirements (), 0u);
}

TEST_F (ProcessorComponentTest, ActivationClearsPeaksAndCounterDeactivationKeepsThem)
{
	feedSignal ();
	ASSERT_GT (probe ().inputPeakLeft (), 0.0f);
	ASSERT_GT (probe ().counter (), 0);

	// Deactivation leaves the peaks and the meter counter as the square wave left them.
	probes.onBoth ([] (auto& each) { EXPECT_EQ (each.setActive (false), kResultOk); });
	EXPECT_GT (probe ().inputPeakLeft (), 0.0f);
	EXPECT_GT (probe ().counter (), 0);

	// Reactivation zeroes all four peaks and the counter, while the engine keeps the square wave's
	// signal, which is why the two instances still play differently.
	probes.onBoth ([] (auto& each) { EXPECT_EQ (each.setActive (true), kResultOk); });
	EXPECT_EQ (probe ().inputPeakLeft (), 0.0f);
	EXPECT_EQ (probe ().inputPeakRight (), 0.0f);
	EXPECT_EQ (probe ().outputPeakLeft (), 0.0f);
	EXPECT_EQ (probe ().outputPeakRight (), 0.0f);
	EXPECT_EQ (probe ().counter (), 0);
	EXPECT_FALSE (probes.playAlike ()) << "activation does not reset the engine";
}

// A fresh processor saves mode 0 as one little-endian int32.
TEST_F (ProcessorComponentTest, NewProcessorSavesRoom)
{
	EXPECT_EQ (state (), (Bytes {0, 0, 0, 0}));
}

TEST_F (ProcessorComponentTest, RestoresTheModeWithoutResettingTheEngine)
{
	struct Case
	{
		const char* name;
		Bytes stream;
		int32_t mode;
	};
	// Each case first sets mode 3, so the two-byte and empty streams show that a stream too short
	// to read leaves the mode at 3 and still returns kResultOk. -1 and the smallest int32 become
	// 0; 7 and the largest int32 become 4.
	const Case cases[] = {
	    {"Hall", {2, 0, 0, 0}, 2},
	    {"Cosmos", {4, 0, 0, 0}, 4},
	    {"eight bytes: the first four count", {1, 0, 0, 0, 4, 0, 0, 0}, 1},
	    {"two bytes: unchanged", {2, 0}, 3},
	    {"empty: unchanged", {}, 3},
	    // Out-of-range modes are kept as the nearest mode, as the controller shows them.
	    {"7", {7, 0, 0, 0}, 4},
	    {"-1", {0xFF, 0xFF, 0xFF, 0xFF}, 0},
	    {"largest int32", {0xFF, 0xFF, 0xFF, 0x7F}, 4},
	    {"smallest int32", {0, 0, 0, 0x80}, 0},
	};
	// Signal is fed once; no case resets the engine, so playAlike must stay false through every
	// case.
	feedSignal ();
	for (const Case& c : cases)
	{
		probes.onBoth ([&c] (auto& each) {
			ASSERT_EQ (each.setState ({3, 0, 0, 0}), kResultOk);
			EXPECT_EQ (each.setState (c.stream), kResultOk) << c.name;
		});
		EXPECT_EQ (probe ().mode (), c.mode) << c.name;
		// Modes lie in 0..4, so the first byte holds the whole mode and the other three are 0.
		const auto m = static_cast<std::uint8_t> (c.mode);
		EXPECT_EQ (state (), (Bytes {m, 0, 0, 0})) << c.name;
		EXPECT_FALSE (probes.playAlike ()) << c.name << ": setState must not reset";
	}
}

// VST 3 interfaces are released through release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** A stream that takes at most a number of bytes, as a full disk or a fixed buffer does. */
class StreamTakingAtMost : public FObject, public IBStream
{
public:
	// capacity is fixed at construction and written starts at 0, so each stream accepts at most
	// capacity bytes over its whole life.
	explicit StreamTakingAtMost (int32 bytes) : capacity (bytes) {}
	// Reading always fails and reports zero bytes read; this stream only receives getState output.
	tresult PLUGIN_API read (void*, int32, int32* numBytesRead) override
	{
		if (numBytesRead)
			*numBytesRead = 0;
		return kResultFalse;
	}
	// Takes as much as room allows: with capacity 3, a 4-byte write takes 3, reports 3 and returns
	// kResultFalse, and any later write takes 0.
	tresult PLUGIN_API write (void*, int32 numBytes, int32* numBytesWritten) override
	{
		const int32 taken = std::min (numBytes, capacity - written);
		written += taken;
		if (numBytesWritten)
			*numBytesWritten = taken;
		return taken == numBytes ? kResultOk : kResultFalse;
	}
	tresult PLUGIN_API seek (int64, int32, int64*) override { return kResultFalse; }
	// With seek refused, the count of bytes written is also the position.
	tresult PLUGIN_API tell (int64* pos) override
	{
		if (pos)
			*pos = written;
		return kResultOk;
	}
	OBJ_METHODS (StreamTakingAtMost, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IBStream)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

	const int32 capacity;
	int32 written = 0;
};

#pragma GCC diagnostic pop

// The state is 4 bytes, so capacities 0 and 3 cut it short and fail, while 4 and 100 take it
// whole.
TEST_F (ProcessorComponentTest, AStateThatTheStreamDoesNotTakeWholeIsAFailure)
{
	struct Case
	{
		int32 capacity;
		tresult expected;
	};
	const Case cases[] = {{0, kResultFalse}, {3, kResultFalse}, {4, kResultOk}, {100, kResultOk}};
	for (const Case& c : cases)
	{
		// Each case gets a fresh stream, so written starts at 0.
		IPtr<StreamTakingAtMost> stream = owned (new StreamTakingAtMost (c.capacity));
		EXPECT_EQ (instance ().component ().getState (stream), c.expected)
		    << "a stream that takes " << c.capacity << " bytes";
	}
}

// Null streams are refused both ways, and the refused setState leaves the mode at its initial 0.
TEST_F (ProcessorComponentTest, StateCallsWithoutStreamAreRefused)
{
	EXPECT_EQ (instance ().component ().getState (nullptr), kResultFalse);
	EXPECT_EQ (instance ().component ().setState (nullptr), kResultFalse);
	EXPECT_EQ (probe ().mode (), 0);
}

} // namespace
