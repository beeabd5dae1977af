/*
 * Implements the plugin's audio processor. setupProcessing must run before process produces
 * reverb: it prepares the engine, sizes the scratch buffers and only then sets processingReady;
 * until it has, process writes silence. Each process call takes the block's last mode change,
 * records input peaks, runs the engine in pieces, records output peaks, sends meter values at most
 * kMeterUpdateRate times per second and averages to mono when the output bus has one channel. The
 * mode, peaks and meter counter are atomics shared with the main thread, where setState, getState
 * and setActive touch them.
 */
#include "processor/quorlmontprocessor.h"

#include "engine/enginetables.h"
#include "processor/meterscale.h"
#include "processor/quorlmontids.h"

#include "pluginterfaces/base/fstrdefs.h"
#include "pluginterfaces/vst/ivstparameterchanges.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace Zelvo {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr auto relaxed = std::memory_order_relaxed;

// A stored 7 becomes 4 (kCosmos) and -3 becomes 0 (kRoom).
int32_t clampMode (int64_t mode)
{
	return static_cast<int32_t> (std::clamp<int64_t> (mode, kRoom, kCosmos));
}

/** Samples between meter messages: the host's rate / kMeterUpdateRate, truncated. */
int32_t meterIntervalFor (SampleRate sampleRate, int32_t updateRate)
{
	// At 48000 Hz this gives 800 samples, at 44100 Hz 735, the member's initial value. A NaN or
	// negative rate gives 0, and an interval of 0 sends a message after every block.
	const double interval = sampleRate * (1.0 / updateRate);
	if (!(interval >= 0.0))
		return 0;
	if (interval >= static_cast<double> (std::numeric_limits<int32_t>::max ()))
		return std::numeric_limits<int32_t>::max ();
	return static_cast<int32_t> (interval);
}

bool isMonoOrStereo (SpeakerArrangement arrangement)
{
	return arrangement == SpeakerArr::kMono || arrangement == SpeakerArr::kStereo;
}

// One bit per channel, so two channels give 0b11; 64 or more channels set every bit, since
// shifting a 64-bit value by 64 is not allowed.
uint64 silenceFlagsFor (int32 numChannels)
{
	if (numChannels <= 0)
		return 0;
	if (numChannels >= 64)
		return ~uint64 {0};
	return (uint64 {1} << numChannels) - 1;
}

/** The channel count of a bus as process may use it: a bus whose buffer array, or whose first
    or second channel, the host passes as null counts as a bus without channels. */
int32 usableChannels (const AudioBusBuffers& bus)
{
	// Only the first two channels are checked, as they are the only ones process reads or writes.
	if (bus.numChannels < 1 || !bus.channelBuffers32)
		return 0;
	for (int32 channel = 0; channel < std::min<int32> (bus.numChannels, 2); ++channel)
	{
		if (!bus.channelBuffers32[channel])
			return 0;
	}
	return bus.numChannels;
}

/** Writes numSamples zeros to the bus's usable channels and flags them all silent. */
void outputSilence (AudioBusBuffers& bus, int32 numSamples)
{
	const int32 channels = usableChannels (bus);
	for (int32 channel = 0; channel < channels; ++channel)
	{
		// Channels past the second were not checked by usableChannels and may still be null.
		if (bus.channelBuffers32[channel])
			std::fill_n (bus.channelBuffers32[channel], numSamples, 0.0f);
	}
	bus.silenceFlags = silenceFlagsFor (channels);
}

} // namespace

QuorlmontProcessorProcessor::QuorlmontProcessorProcessor ()
{
	setControllerClass (kQuorlmontControllerUID);
}

QuorlmontProcessorProcessor::QuorlmontProcessorProcessor (std::uint32_t ditherSeed)
: engine (ditherSeed)
{
	setControllerClass (kQuorlmontControllerUID);
}

QuorlmontProcessorProcessor::~QuorlmontProcessorProcessor () = default;

FUnknown* QuorlmontProcessorProcessor::createInstance (void* /*context*/)
{
	// Any exception from construction stays inside the module; the host receives null instead.
	try
	{
		return static_cast<IAudioProcessor*> (new QuorlmontProcessorProcessor);
	}
	catch (...)
	{
		return nullptr;
	}
}

tresult PLUGIN_API QuorlmontProcessorProcessor::initialize (FUnknown* context)
{
	const tresult result = AudioEffect::initialize (context);
	if (result != kResultOk)
		return result;

	// The && chain stops at the first bus that fails, so later buses are not added.
	const bool busesAdded =
	    addAudioInput (STR16 ("Stereo In"), SpeakerArr::kStereo, kMain, BusInfo::kDefaultActive) &&
	    addAudioOutput (STR16 ("Stereo Out"), SpeakerArr::kStereo, kMain,
	                    BusInfo::kDefaultActive) &&
	    addEventInput (STR16 ("Event In"), 1, kMain, BusInfo::kDefaultActive);
	if (!busesAdded)
	{
		// The host releases a component whose initialize fails without calling terminate.
		AudioEffect::terminate ();
		return kOutOfMemory;
	}
	return kResultOk;
}

tresult PLUGIN_API QuorlmontProcessorProcessor::terminate ()
{
	return AudioEffect::terminate ();
}

tresult PLUGIN_API QuorlmontProcessorProcessor::setActive (TBool state)
{
	if (state)
	{
		// A fresh activation starts the meters from zero and the next message a full interval
		// away.
		inputPeakL.store (0.0f);
		inputPeakR.store (0.0f);
		outputPeakL.store (0.0f);
		outputPeakR.store (0.0f);
		meterCounter.store (0, relaxed);
	}
	return AudioEffect::setActive (state);
}

tresult PLUGIN_API QuorlmontProcessorProcessor::setState (IBStream* state)
{
	if (!state)
		return kResultFalse;
	int32_t mode = 0;
	if (readComponentState (*state, mode))
	{
		// A stored value outside 0..4 is kept as the nearest mode, which is also how the
		// controller shows it; the engine is not reset.
		reverbMode.store (clampMode (mode), relaxed);
	}
	// A failed read still reports success and leaves the current mode in place.
	return kResultOk;
}

tresult PLUGIN_API QuorlmontProcessorProcessor::getState (IBStream* state)
{
	if (!state)
		return kResultFalse;
	// A state that the stream did not take whole is not saved: the host must not count on it.
	if (!writeComponentState (*state, reverbMode.load (relaxed)))
		return kResultFalse;
	return kResultOk;
}

tresult PLUGIN_API QuorlmontProcessorProcessor::setBusArrangements (SpeakerArrangement* inputs,
                                                                    int32 numIns,
                                                                    SpeakerArrangement* outputs,
                                                                    int32 numOuts)
{
	// Exactly one input and one output bus are accepted, each mono or stereo; refusing lets the
	// host offer another arrangement.
	if (numIns != 1 || numOuts != 1 || !inputs || !outputs)
		return kResultFalse;
	if (!isMonoOrStereo (inputs[0]) || !isMonoOrStereo (outputs[0]))
		return kResultFalse;
	return AudioEffect::setBusArrangements (inputs, 1, outputs, 1);
}

tresult PLUGIN_API QuorlmontProcessorProcessor::canProcessSampleSize (int32 symbolicSampleSize)
{
	// process reads only channelBuffers32, so 64-bit samples are refused.
	return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API QuorlmontProcessorProcessor::setupProcessing (ProcessSetup& setup)
{
	// Cleared first, so that a failure further down leaves it false and process writes silence.
	processingReady.store (false);
	// The engine reports memory it could not have by staying unprepared.
	engine.prepare (setup.sampleRate, kMaxDelaySeconds);
	meterInterval.store (meterIntervalFor (setup.sampleRate, kMeterUpdateRate), relaxed);
	try
	{
		// Sized to the host's largest block so that process normally allocates nothing; a longer
		// block is still handled by resizing in process.
		scratchBuffers.resize (setup.maxSamplesPerBlock);
	}
	catch (const std::bad_alloc&)
	{
		return kOutOfMemory;
	}
	if (!engine.isPrepared ())
		return kOutOfMemory;
	processingReady.store (true);
	return AudioEffect::setupProcessing (setup);
}

void QuorlmontProcessorProcessor::takeModeChange (IParameterChanges* changes)
{
	if (!changes)
		return;
	const int32 queueCount = changes->getParameterCount ();
	for (int32 index = 0; index < queueCount; ++index)
	{
		IParamValueQueue* queue = changes->getParameterData (index);
		if (!queue)
			continue;
		const int32 pointCount = queue->getPointCount ();
		if (queue->getParameterId () != kParamReverbMode || pointCount < 1)
			continue;
		int32 sampleOffset = 0;
		ParamValue value = 0.0;
		if (queue->getPoint (pointCount - 1, sampleOffset, value) != kResultOk)
			continue;
		const int32_t mode = modeFromNormalized (value);
		// The engine is reset only on a real change, which drops the old mode's tail; a repeated
		// value for the same mode keeps the tail ringing.
		if (mode != reverbMode.load (relaxed))
		{
			engine.reset ();
			reverbMode.store (mode, relaxed);
		}
	}
}

void QuorlmontProcessorProcessor::runEngine (const float* inputL, float* outputL,
                                             const float* inputR, float* outputR, int32 numSamples)
{
	// Read once per block; the index stays within 0..4 because both writers limit it.
	const ModeSettings& settings = kModeTable[reverbMode.load (relaxed)];
	// The engine handles at most kMaxEngineBlock samples per call; longer blocks go through it
	// in consecutive pieces, so that every output sample is the reverb's.
	for (int32 offset = 0; offset < numSamples; offset += kMaxEngineBlock)
	{
		// A block of 2.5 × kMaxEngineBlock samples runs as two full pieces and a last one of half
		// that length.
		const int32 length = std::min<int32> (kMaxEngineBlock, numSamples - offset);
		engine.process (inputL + offset, outputL + offset, inputR + offset, outputR + offset,
		                length, settings);
	}
}

tresult PLUGIN_API QuorlmontProcessorProcessor::process (ProcessData& data)
{
	takeModeChange (data.inputParameterChanges);

	if (data.numInputs == 0 || data.numOutputs == 0 || !data.inputs || !data.outputs)
		return kResultOk;
	const int32 numSamples = data.numSamples;
	if (numSamples <= 0)
		return kResultOk;

	AudioBusBuffers& input = data.inputs[0];
	AudioBusBuffers& output = data.outputs[0];
	// outputSilence writes nothing to a bus without usable channels but still sets its flags.
	if (usableChannels (input) < 1 || usableChannels (output) < 1)
	{
		outputSilence (output, numSamples);
		return kResultOk;
	}

	if (!processingReady.load ())
	{
		outputSilence (output, numSamples);
		return kResultOk;
	}

	if (static_cast<size_t> (numSamples) > scratchBuffers.rightInput.size ())
	{
		try
		{
			scratchBuffers.resize (numSamples);
		}
		catch (const std::bad_alloc&)
		{
			outputSilence (output, numSamples);
			return kResultOk;
		}
	}

	const float* inputL = input.channelBuffers32[0];
	// A mono input feeds both engine inputs; the right one reads a copy in the scratch buffer.
	const float* inputR = input.channelBuffers32[0];
	if (input.numChannels >= 2)
	{
		inputR = input.channelBuffers32[1];
	}
	else
	{
		std::copy_n (inputL, numSamples, scratchBuffers.rightInput.data ());
		inputR = scratchBuffers.rightInput.data ();
	}
	float* outputL = output.channelBuffers32[0];
	// With a mono output bus the right channel goes to scratch and is only used by the downmix.
	float* outputR =
	    output.numChannels >= 2 ? output.channelBuffers32[1] : scratchBuffers.rightOutput.data ();

	// Input peaks are taken before the engine runs, as its output may overwrite the input memory
	// in place.
	for (int32 i = 0; i < numSamples; ++i)
	{
		updatePeak (inputL[i], inputPeakL);
		updatePeak (inputR[i], inputPeakR);
	}

	runEngine (inputL, outputL, inputR, outputR, numSamples);

	// Measured on the engine's stereo output, before any downmix.
	for (int32 i = 0; i < numSamples; ++i)
	{
		updatePeak (outputL[i], outputPeakL);
		updatePeak (outputR[i], outputPeakR);
	}

	// The 64-bit sum cannot overflow. At 800 samples per interval with 512-sample blocks the count
	// goes 512, then 1024, which sends and resets to 0, dropping the 224 over, so a message
	// follows every second block.
	const int64_t counted = int64_t {meterCounter.load (relaxed)} + numSamples;
	if (counted >= meterInterval.load (relaxed))
	{
		meterCounter.store (0, relaxed);
		sendMeterData ();
	}
	else
	{
		meterCounter.store (static_cast<int32_t> (counted), relaxed);
	}

	downmixToMono (output, numSamples, outputL, outputR);
	// The reverb tail can be non-zero even for silent input, so no channel is marked silent.
	output.silenceFlags = 0;
	return kResultOk;
}

uint32 PLUGIN_API QuorlmontProcessorProcessor::getTailSamples ()
{
	// The engine's rate, not the host's: outside the rates the engine accepts it runs at the
	// nearest one, which stretches or shrinks the tail in host samples alike.
	return static_cast<uint32> (std::ceil (kTailSeconds * engine.getSampleRate ()));
}

void QuorlmontProcessorProcessor::updatePeak (float sample, std::atomic<float>& peak)
{
	// A held 1.0 falls to about 0.606 (-4.3 dB) after 1000 samples without a larger one.
	const float held = peak.load ();
	const float magnitude = std::fabs (sample);
	if (magnitude > held)
		peak.store (magnitude);
	else
		peak.store (held * kPeakDecay);
}

void QuorlmontProcessorProcessor::sendMeterData ()
{
	IMessage* message = allocateMessage ();
	// With no message there are no meters for this interval; the counter has already been reset.
	if (!message)
		return;
	message->setMessageID (kMeterDataMessageID);
	const MeterValues values {
	    meterValueFromPeak (inputPeakL.load ()), meterValueFromPeak (inputPeakR.load ()),
	    meterValueFromPeak (outputPeakL.load ()), meterValueFromPeak (outputPeakR.load ())};
	// A message without an attribute list cannot carry the meters; it is not sent.
	if (IAttributeList* attributes = message->getAttributes ())
	{
		attributes->setBinary (kMeterDataAttribute, &values, sizeof (values));
		sendMessage (message);
	}
	// Drops the reference from allocateMessage whether or not the message was sent.
	message->release ();
}

void QuorlmontProcessorProcessor::downmixToMono (AudioBusBuffers& bus, int32 numSamples,
                                                 float* leftOutput, const float* rightOutput)
{
	// A stereo bus keeps the engine's two channels as written.
	if (bus.numChannels != 1)
		return;
	for (int32 i = 0; i < numSamples; ++i)
		leftOutput[i] = (leftOutput[i] + rightOutput[i]) * 0.5f;
}

} // namespace Zelvo
