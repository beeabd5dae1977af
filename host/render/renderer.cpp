/*
 * Plays audio through a plug-in instance the way a host plays a file through an insert. render
 * creates an instance, and prepare fixes its buses, rate and block size and activates it.
 * setParameter then queues the mode, play pushes blocks through processData and copies the stereo
 * output out, and metersShownBy reads the controller's meter parameters. play needs an instance
 * that prepare has already activated.
 */
#include "host/render/renderer.h"

#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cmath>

namespace Zelvo::Render {

using namespace Steinberg;
using namespace Steinberg::Vst;

bool render (const Host::PluginModule& module, const AudioBuffer& input,
             const RenderSettings& settings, RenderResult& result, std::string& error)
{
	// host is declared before instance, so it is destroyed after it; the instance requires its
	// host application to outlive it.
	Host::PluginHostApplication host;
	auto instance = Host::PluginInstance::create (module, host, error);
	if (!instance || !prepare (*instance, input, settings.blockSize, error))
		return false;
	// The mode goes in as a normalized value, mode times 0.25, so mode 2 gives 0.5. The point
	// waits in the queue until the first block that play processes.
	instance->setParameter (kParamReverbMode, settings.mode * 0.25);

	// Tail frames are truncated, and a negative tail counts as none. For example, 3 s at 44100 Hz
	// gives 132300 frames.
	const auto tailFrames =
	    static_cast<std::size_t> (std::max (0.0, settings.tailSeconds) * input.sampleRate);
	const std::size_t totalFrames = input.frames () + tailFrames;
	result.output.sampleRate = input.sampleRate;
	// The output is always two channels of totalFrames zeros; play writes into it at each block's
	// position and needs that length.
	result.output.channels.assign (2, std::vector<float> (totalFrames, 0.0f));
	if (!play (*instance, input, totalFrames, settings.blockSize, &result.output, error))
		return false;
	instance->setActive (false);

	// The meters as the controller shows them, from the messages that reached it.
	result.meterMessages = instance->messages ()->totalCount ();
	result.hasMeters = result.meterMessages > 0;
	// The meters are read after deactivation, from the values the controller's parameters hold,
	// not from the processor.
	result.lastMeters = metersShownBy (*instance->controller ());
	return true;
}

bool prepare (Host::PluginInstance& instance, const AudioBuffer& input, std::int32_t blockSize,
              std::string& error)
{
	const std::size_t inputChannels = input.channels.size ();
	// Only mono or stereo input is accepted, because prepare picks one of those two arrangements
	// for the input bus.
	if (inputChannels != 1 && inputChannels != 2)
	{
		error =
		    "The input has " + std::to_string (inputChannels) + " channels; 1 or 2 are rendered";
		return false;
	}
	if (blockSize <= 0)
	{
		error = "The block size must be above 0";
		return false;
	}
	const SpeakerArrangement inputArrangement =
	    inputChannels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo;
	if (instance.setBusArrangements (inputArrangement, SpeakerArr::kStereo) != kResultOk)
	{
		error = "The processor refused the bus arrangement";
		return false;
	}
	// setupProcessing comes before setActive(true), the order VST 3 requires. It also sizes the
	// buffers for blockSize, so no later block may be longer.
	if (instance.setupProcessing (input.sampleRate, blockSize) != kResultOk ||
	    instance.setActive (true) != kResultOk)
	{
		error =
		    "The processor could not be set up for " + std::to_string (input.sampleRate) + " Hz";
		return false;
	}
	return true;
}

bool play (Host::PluginInstance& instance, const AudioBuffer& input, std::size_t frames,
           std::int32_t blockSize, AudioBuffer* output, std::string& error)
{
	HostProcessData& data = instance.processData ();
	// Blocks are blockSize long except the last. For example, 1000 frames in blocks of 512 gives
	// blocks of 512 and 488.
	for (std::size_t position = 0; position < frames;)
	{
		const auto blockFrames = static_cast<int32> (
		    std::min<std::size_t> (static_cast<std::size_t> (blockSize), frames - position));
		// Each input channel is copied into input bus 0. Frames past the input's end become zeros,
		// so the tail is played with silence.
		for (std::size_t channel = 0; channel < input.channels.size (); ++channel)
		{
			float* samples = data.getChannel (kInput, 0, static_cast<int32> (channel));
			const std::vector<float>& source = input.channels[channel];
			for (int32 i = 0; i < blockFrames; ++i)
			{
				const std::size_t frame = position + static_cast<std::size_t> (i);
				samples[i] = frame < source.size () ? source[frame] : 0.0f;
			}
		}
		// The parameter points queued since the last block reach the processor with this one. A
		// failure names the first frame of the block.
		if (instance.process (blockFrames) != kResultOk)
		{
			error = "process failed at frame " + std::to_string (position);
			return false;
		}
		// Output bus 0's two channels are copied to the same position in output. When output is
		// null, the blocks are still processed and their output is ignored.
		for (std::size_t channel = 0; output && channel < 2; ++channel)
		{
			const float* samples = data.getChannel (kOutput, 0, static_cast<int32> (channel));
			std::copy_n (samples, blockFrames,
			             output->channels[channel].begin () +
			                 static_cast<std::ptrdiff_t> (position));
		}
		position += static_cast<std::size_t> (blockFrames);
	}
	return true;
}

MeterValues metersShownBy (IEditController& controller)
{
	// Each meter is the controller's normalized parameter value, narrowed to float.
	return {static_cast<float> (controller.getParamNormalized (kParamInputMeterL)),
	        static_cast<float> (controller.getParamNormalized (kParamInputMeterR)),
	        static_cast<float> (controller.getParamNormalized (kParamOutputMeterL)),
	        static_cast<float> (controller.getParamNormalized (kParamOutputMeterR))};
}

} // namespace Zelvo::Render
