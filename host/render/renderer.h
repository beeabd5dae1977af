#pragma once

#include "host/plugininstance.h"
#include "host/pluginmodule.h"
#include "host/render/audiobuffer.h"

#include "processor/quorlmontids.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Zelvo::Render {

struct RenderSettings
{
	std::int32_t mode = kRoom;
	std::int32_t blockSize = 512;
	/** Silence rendered after the input, so that the tail rings out. */
	double tailSeconds = 3.0;
};

struct RenderResult
{
	/** Stereo, at the input's rate. */
	AudioBuffer output;
	/** The "MeterData" messages that reached the controller, and the meter values that its
	    parameters show at the end. */
	std::size_t meterMessages = 0;
	bool hasMeters = false;
	MeterValues lastMeters {};
};

/** Renders a mono or stereo input through the module's processor in one mode, set through
    parameter 0 in the first block, as a host plays a file through an insert. */
bool render (const Host::PluginModule& module, const AudioBuffer& input,
             const RenderSettings& settings, RenderResult& result, std::string& error);

/** Sets an instance up for a mono or stereo input, as a host sets up an insert: the input's
    channels in, stereo out, the input's rate, blocks of up to blockSize; then activates it. */
bool prepare (Host::PluginInstance& instance, const AudioBuffer& input, std::int32_t blockSize,
              std::string& error);

/** Plays `frames` frames of the input (silence past its end) through a prepared instance, block
    by block, and writes the stereo output there when output is given (it must hold as many
    frames). */
bool play (Host::PluginInstance& instance, const AudioBuffer& input, std::size_t frames,
           std::int32_t blockSize, AudioBuffer* output, std::string& error);

/** The four meter values that the controller's parameters show. */
MeterValues metersShownBy (Steinberg::Vst::IEditController& controller);

} // namespace Zelvo::Render
