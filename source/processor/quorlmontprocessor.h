#pragma once

#include "engine/reverbengine.h"
#include "processor/scratchbuffers.h"

#include "public.sdk/source/vst/vstaudioeffect.h"

#include <atomic>
#include <cstdint>

namespace Zelvo {

/** The audio processor: runs the reverb engine over each block in the current mode, holds the
    input and output peaks and sends them to the connected controller as "MeterData". */
class QuorlmontProcessorProcessor : public Steinberg::Vst::AudioEffect
{
public:
	/** Delay capacity handed to the engine. */
	static constexpr float kMaxDelaySeconds = 10.0f;
	/** At most this many meter messages per second of audio. */
	static constexpr int32_t kMeterUpdateRate = 60;
	/** Per-sample fall of a held peak (the float nearest 0.9995). */
	static constexpr float kPeakDecay = 0.9995f;
	/** The tail reported to the host. After full-scale noise the slowest modes, Cathedral and
	    Cosmos, fall to within 3 dB of the dither floor in 27 to 29 s; a host may ask once and
	    the mode can change afterwards, so every mode reports the longest decay with a margin. */
	static constexpr double kTailSeconds = 36.0;

	QuorlmontProcessorProcessor ();
	~QuorlmontProcessorProcessor () override;

	/** The factory's create function: a new processor as its IAudioProcessor, or null when it
	    cannot be made. */
	static Steinberg::FUnknown* createInstance (void* context);

	//---IPluginBase---------
	Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API terminate () SMTG_OVERRIDE;

	//---IComponent---------
	Steinberg::tresult PLUGIN_API setActive (Steinberg::TBool state) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API setState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API getState (Steinberg::IBStream* state) SMTG_OVERRIDE;

	//---IAudioProcessor---------
	Steinberg::tresult PLUGIN_API setBusArrangements (Steinberg::Vst::SpeakerArrangement* inputs,
	                                                  Steinberg::int32 numIns,
	                                                  Steinberg::Vst::SpeakerArrangement* outputs,
	                                                  Steinberg::int32 numOuts) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API canProcessSampleSize (Steinberg::int32 symbolicSampleSize)
	    SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API setupProcessing (Steinberg::Vst::ProcessSetup& setup)
	    SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API process (Steinberg::Vst::ProcessData& data) SMTG_OVERRIDE;
	/** kTailSeconds in samples of the rate that the engine runs at. */
	Steinberg::uint32 PLUGIN_API getTailSamples () SMTG_OVERRIDE;

protected:
	/** Seeds the engine's dither with a known value, for reproducible output. */
	explicit QuorlmontProcessorProcessor (std::uint32_t ditherSeed);

	/** Holds a peak: takes |sample| when it is above the peak, otherwise lets the peak fall by
	    kPeakDecay. A NaN sample lets it fall. */
	static void updatePeak (float sample, std::atomic<float>& peak);
	/** Averages the engine's two outputs into a mono output bus; other buses stay as they are. */
	static void downmixToMono (Steinberg::Vst::AudioBusBuffers& bus, Steinberg::int32 numSamples,
	                           float* leftOutput, const float* rightOutput);

	ScratchBuffers scratchBuffers;
	// The mode, the meter counter and the meter interval are shared between the host's main
	// thread and its audio thread; relaxed atomics keep each a whole value without ordering costs.
	std::atomic<int32_t> reverbMode {0};
	std::atomic<float> inputPeakL {0.0f};
	std::atomic<float> inputPeakR {0.0f};
	std::atomic<float> outputPeakL {0.0f};
	std::atomic<float> outputPeakR {0.0f};
	std::atomic<int32_t> meterCounter {0};
	std::atomic<int32_t> meterInterval {735};

private:
	ReverbEngine engine;
	/** True once setupProcessing has prepared the engine and sized the scratch buffers; false
	    after a set-up that ran out of memory, in which case process outputs silence. */
	std::atomic<bool> processingReady {false};

	/** Sends the four meter values to the connected peer in a "MeterData" message. */
	void sendMeterData ();
	void takeModeChange (Steinberg::Vst::IParameterChanges* changes);
	void runEngine (const float* inputL, float* outputL, const float* inputR, float* outputR,
	                Steinberg::int32 numSamples);
};

} // namespace Zelvo
