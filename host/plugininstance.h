#pragma once

#include "host/hostapplication.h"
#include "host/hostconnection.h"
#include "host/pluginmodule.h"

#include "public.sdk/source/vst/hosting/parameterchanges.h"
#include "public.sdk/source/vst/hosting/processdata.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zelvo::Host {

/** One instance of a module's audio processor, driven as a DAW drives it: created by class ID
    and initialised with the host context, connected to its peer through a host connection, set
    up, activated, processed block by block with parameter changes, saved and restored.
    Destroying it deactivates, disconnects, terminates and releases the component. */
class PluginInstance
{
public:
	/** Creates and initialises the module's first audio effect class. Null with the reason on
	    failure. The host application must outlive the instance. */
	static std::unique_ptr<PluginInstance> create (const PluginModule& module,
	                                               PluginHostApplication& host, std::string& error);
	/** Initialises a component made elsewhere (a test's own processor object, for example)
	    and drives it as create's would be. */
	static std::unique_ptr<PluginInstance> fromComponent (
	    Steinberg::IPtr<Steinberg::Vst::IComponent> component, PluginHostApplication& host,
	    std::string& error);
	~PluginInstance ();
	PluginInstance (const PluginInstance&) = delete;
	PluginInstance& operator= (const PluginInstance&) = delete;

	Steinberg::Vst::IComponent& component () const { return *componentInterface; }
	Steinberg::Vst::IAudioProcessor& processor () const { return *processorInterface; }
	/** The controller class that the processor names; an invalid FUID when it names none. */
	Steinberg::FUID controllerClassId () const;

	/** Connects the processor to a peer through a host connection that records the messages
	    the processor sends (up to logCapacity of them in order); replaces an earlier
	    connection. False when either side refuses. */
	bool connect (Steinberg::Vst::IConnectionPoint& peer, std::size_t logCapacity = 4096);
	/** The messages that reached the peer; null before connect. */
	const MessageLog* messages () const;

	Steinberg::tresult setBusArrangements (Steinberg::Vst::SpeakerArrangement input,
	                                       Steinberg::Vst::SpeakerArrangement output);
	/** setupProcessing with 32-bit samples, then buffers for blocks of up to maxBlockSize
	    samples on every bus as the component reports them now. */
	Steinberg::tresult setupProcessing (double sampleRate, Steinberg::int32 maxBlockSize);
	Steinberg::tresult setActive (bool state);

	/** Adds a point for the next block. */
	void setParameter (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value,
	                   Steinberg::int32 sampleOffset = 0);
	/** Processes one block of numSamples from the buffers of processData(), with the parameter
	    points added since the last block. kInvalidArgument when the buffers are shorter. */
	Steinberg::tresult process (Steinberg::int32 numSamples);
	/** The buffers and bus layout of the blocks; its inputs are read, its outputs written. */
	Steinberg::Vst::HostProcessData& processData () { return data; }

	Steinberg::tresult getState (std::vector<std::uint8_t>& state);
	Steinberg::tresult setState (const std::vector<std::uint8_t>& state);

private:
	PluginInstance () = default;

	Steinberg::IPtr<Steinberg::Vst::IComponent> componentInterface;
	Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processorInterface;
	std::unique_ptr<HostConnection> connection;
	Steinberg::Vst::HostProcessData data;
	Steinberg::Vst::ParameterChanges changes {8};
	bool active = false;
};

} // namespace Zelvo::Host
