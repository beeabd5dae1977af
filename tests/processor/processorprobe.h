#pragma once

#include "processor/quorlmontprocessor.h"

#include "host/plugininstance.h"

#include <algorithm>
#include <memory>
#include <string>

namespace Zelvo::Testing {

/** The processor with its fields in view. */
class ProcessorProbe : public QuorlmontProcessorProcessor
{
public:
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
	const ReverbEngine& reverbEngine () const { return engine; }

	void setPeaks (float value)
	{
		inputPeakL.store (value);
		inputPeakR.store (value);
		outputPeakL.store (value);
		outputPeakR.store (value);
	}

	/** True while a sample that the pre-delay lines took in since the engine's last reset is
	 *  not zero: the engine holds signal. (A reset clears the rings lazily: the samples from
	 *  before it stay in memory but are never read again.) */
	bool engineHoldsSignal () const
	{
		const auto nonZero = [] (float sample) { return sample != 0.0f; };
		const ReverbEngine::View view = engine.view ();
		for (const DelayLine* line : {&view.preDelayL, &view.preDelayR})
		{
			const auto begin = line->ringBuffer.begin ();
			const auto end =
			    line->wrappedSinceClear ? line->ringBuffer.end () : begin + line->writePos;
			if (std::any_of (begin, end, nonZero))
				return true;
		}
		return false;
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

} // namespace Zelvo::Testing
