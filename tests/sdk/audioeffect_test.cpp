/*
 * Shows what the SDK's AudioEffect base answers on its own, through a subclass that only adds
 * buses in initialize and exposes the recorded ProcessSetup. Each test gets a fresh effect,
 * initialised with a null context and terminated in TearDown. The tests cover bus bookkeeping, how
 * arrangements are stored, the default processor answers, interface queries and argument checks.
 */
#include "messagewithoutattributes.h"

#include "public.sdk/source/vst/vstaudioeffect.h"

#include "pluginterfaces/base/fstrdefs.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

/** An effect with one stereo input, one stereo output and one event input. */
class TwoBusEffect : public AudioEffect
{
public:
	// Buses are added only after the base initialize succeeds, so a failed initialize leaves the
	// effect without buses.
	tresult PLUGIN_API initialize (FUnknown* context) override
	{
		const tresult result = AudioEffect::initialize (context);
		if (result == kResultOk)
		{
			addAudioInput (STR16 ("In"), SpeakerArr::kStereo);
			addAudioOutput (STR16 ("Out"), SpeakerArr::kStereo);
			addEventInput (STR16 ("Events"), 1);
		}
		return result;
	}
	// processSetup is the base's copy of the last set-up it accepted.
	const ProcessSetup& recordedSetup () const { return processSetup; }
};

class AudioEffectTest : public ::testing::Test
{
protected:
	void SetUp () override { ASSERT_EQ (effect->initialize (nullptr), kResultOk); }
	void TearDown () override { effect->terminate (); }

	IPtr<TwoBusEffect> effect = owned (new TwoBusEffect);
};

TEST_F (AudioEffectTest, ReportsTheBusesItAdded)
{
	EXPECT_EQ (effect->getBusCount (kAudio, kInput), 1);
	EXPECT_EQ (effect->getBusCount (kAudio, kOutput), 1);
	EXPECT_EQ (effect->getBusCount (kEvent, kInput), 1);
	EXPECT_EQ (effect->getBusCount (kEvent, kOutput), 0);
	BusInfo info {};
	ASSERT_EQ (effect->getBusInfo (kEvent, kInput, 0, info), kResultOk);
	EXPECT_EQ (info.channelCount, 1);
	EXPECT_EQ (info.flags, static_cast<uint32> (BusInfo::kDefaultActive));
}

// Setting mono on the single output also changes that bus's BusInfo channel count to 1. Two inputs
// on a one-input effect are refused and the input stays mono; output index 1 does not exist, so
// asking for it gives kInvalidArgument.
TEST_F (AudioEffectTest, StoresArrangementsOnExistingBusesOnly)
{
	SpeakerArrangement mono = SpeakerArr::kMono;
	SpeakerArrangement stereo = SpeakerArr::kStereo;
	ASSERT_EQ (effect->setBusArrangements (&mono, 1, &mono, 1), kResultOk);
	SpeakerArrangement answer = 0;
	ASSERT_EQ (effect->getBusArrangement (kInput, 0, answer), kResultOk);
	EXPECT_EQ (answer, SpeakerArr::kMono);
	BusInfo info {};
	ASSERT_EQ (effect->getBusInfo (kAudio, kOutput, 0, info), kResultOk);
	EXPECT_EQ (info.channelCount, 1);

	SpeakerArrangement two[] = {stereo, stereo};
	EXPECT_EQ (effect->setBusArrangements (two, 2, &stereo, 1), kResultFalse);
	ASSERT_EQ (effect->getBusArrangement (kInput, 0, answer), kResultOk);
	EXPECT_EQ (answer, SpeakerArr::kMono) << "a refused call stores nothing";
	EXPECT_EQ (effect->getBusArrangement (kOutput, 1, answer), kInvalidArgument);
}

TEST_F (AudioEffectTest, InheritedAnswersOfAPlainProcessor)
{
	EXPECT_EQ (effect->getLatencySamples (), 0u);
	// A plain effect reports kNoTail, unlike the processor, which reports kTailSeconds at its
	// rate.
	EXPECT_EQ (effect->getTailSamples (), kNoTail);
	EXPECT_EQ (effect->setProcessing (true), kNotImplemented);
	EXPECT_EQ (effect->getProcessContextRequirements (), 0u);
	EXPECT_EQ (effect->canProcessSampleSize (kSample32), kResultTrue);
	EXPECT_EQ (effect->canProcessSampleSize (kSample64), kResultFalse);
}

TEST_F (AudioEffectTest, SetupProcessingRecordsTheSetupAndChecksTheSampleSize)
{
	ProcessSetup setup {kRealtime, kSample32, 256, 48000.0};
	// An accepted set-up is stored as given, so its block size and rate read back unchanged.
	EXPECT_EQ (effect->setupProcessing (setup), kResultOk);
	EXPECT_EQ (effect->recordedSetup ().maxSamplesPerBlock, 256);
	EXPECT_EQ (effect->recordedSetup ().sampleRate, 48000.0);
	setup.symbolicSampleSize = kSample64;
	EXPECT_EQ (effect->setupProcessing (setup), kResultFalse);
}

// Each successful query adds a reference, so every answer is released to keep the count balanced.
TEST_F (AudioEffectTest, ServesTheProcessorInterfaces)
{
	for (const FUID* iid : {&IAudioProcessor::iid, &IProcessContextRequirements::iid,
	                        &IComponent::iid, &IConnectionPoint::iid})
	{
		FUnknown* answer = nullptr;
		ASSERT_EQ (effect->queryInterface (iid->toTUID (), reinterpret_cast<void**> (&answer)),
		           kResultOk);
		ASSERT_NE (answer, nullptr);
		answer->release ();
	}
}

TEST_F (AudioEffectTest, AnInterfaceQueryWithoutOutPointerIsRefused)
{
	for (const FUID* iid : {&IAudioProcessor::iid, &IProcessContextRequirements::iid,
	                        &IComponent::iid, &IConnectionPoint::iid, &IPluginBase::iid,
	                        &FUnknown::iid, &FObject::iid, &IEditController::iid})
	{
		// addRef returns the new count, so subtracting one gives the count before it, and the
		// release undoes it; comparing the counts before and after shows the null-pointer query
		// added no reference.
		const uint32 references = effect->addRef () - 1;
		effect->release ();
		EXPECT_EQ (effect->queryInterface (iid->toTUID (), nullptr), kInvalidArgument);
		EXPECT_EQ (effect->addRef () - 1, references) << "no reference is added";
		effect->release ();
	}
}

// A message that has no attributes is refused with kResultFalse rather than kInvalidArgument.
TEST_F (AudioEffectTest, ArgumentsACarelessHostPassesAreRefused)
{
	EXPECT_EQ (effect->getControllerClassId (nullptr), kInvalidArgument);
	EXPECT_EQ (effect->notify (nullptr), kInvalidArgument);
	const auto textWithoutAttributes =
	    owned (new Zelvo::Testing::MessageWithoutAttributes ("TextMessage"));
	EXPECT_EQ (effect->notify (textWithoutAttributes), kResultFalse);
}

} // namespace
