#pragma once

#include "processor/quorlmontprocessor.h"

#include "host/plugininstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Zelvo::Testing {

/** The processor with its fields in view. Every probe seeds its engine's dither alike, so two
    probes given the same blocks play alike, bit for bit. */
class ProcessorProbe : public QuorlmontProcessorProcessor
{
public:
	ProcessorProbe () : QuorlmontProcessorProcessor (0x5EEDu) {}

	using QuorlmontProcessorProcessor::downmixToMono;
	using QuorlmontProcessorProcessor::updatePeak;

	int32_t mode () const { return reverbMode.load (); }
	float inputPeakLeft () const { return inputPeakL.load (); }
	float inputPeakRight () const { return inputPeakR.load (); }
	float outputPeakLeft () const { return outputPeakL.load (); }
	float outputPeakRight () const { return outputPeakR.load (); }
	int32_t counter () const { return meterCounter.load (); }
	int32_t interval () const { return meterInterval.load (); }
	std::size_t rightInputLength () const { return scratchBuffers.rightInput.size (); }
	std::size_t rightOutputLength () const { return scratchBuffers.rightOutput.size (); }
	const std::vector<float>& rightOutput () const { return scratchBuffers.rightOutput; }

	void setPeaks (float value)
	{
		inputPeakL.store (value);
		inputPeakR.store (value);
		outputPeakL.store (value);
		outputPeakR.store (value);
	}
};

/** A probe driven through the host's instance, initialised with the host's context. */
struct ProbedInstance
{
	explicit ProbedInstance (Host::PluginHostApplication& host)
	{
		std::string error;
		instance = Host::PluginInstance::fromComponent (
		    Steinberg::IPtr<Steinberg::Vst::IComponent> (probe), host, error);
	}

	Steinberg::IPtr<ProcessorProbe> probe = Steinberg::owned (new ProcessorProbe);
	std::unique_ptr<Host::PluginInstance> instance;
};

/** What an instance plays from silence: its inputs are zeroed, then `blocks` blocks of the
    length its buffers hold are processed; both output channels of every block, in turn. */
inline std::vector<float> playSilence (Host::PluginInstance& instance, int blocks = 8)
{
	Steinberg::Vst::HostProcessData& data = instance.processData ();
	const Steinberg::int32 length = data.getBufferSamples ();
	for (Steinberg::int32 channel = 0;
	     float* input = data.getChannel (Steinberg::Vst::kInput, 0, channel); ++channel)
		std::fill_n (input, length, 0.0f);
	std::vector<float> played;
	for (int block = 0; block < blocks; ++block)
	{
		EXPECT_EQ (instance.process (length), Steinberg::kResultOk);
		for (Steinberg::int32 channel = 0;
		     const float* output = data.getChannel (Steinberg::Vst::kOutput, 0, channel); ++channel)
			played.insert (played.end (), output, output + length);
	}
	return played;
}

/** A probed instance and its silent twin, a second probe given the same calls (onBoth) but
    silence wherever the first is given input. While the first holds signal from its input,
    the two play differently; once a reset has cleared it they play the same samples, as
    their dither is seeded alike and has run as far. So a reset shows in the output alone. */
struct ProbeAndSilentTwin
{
	explicit ProbeAndSilentTwin (Host::PluginHostApplication& host) : probed (host), twin (host) {}

	template <typename Call>
	void onBoth (Call call)
	{
		call (*probed.instance);
		call (*twin.instance);
	}

	/** Whether blocks of silence give the same output from both. */
	bool playAlike () { return playSilence (*probed.instance) == playSilence (*twin.instance); }

	ProbedInstance probed;
	ProbedInstance twin;
};

} // namespace Zelvo::Testing
