#pragma once

#include "host/componenthandler.h"
#include "host/hostapplication.h"
#include "host/hostconnection.h"
#include "host/parameterpointqueue.h"
#include "host/pluginmodule.h"

#include "public.sdk/source/vst/hosting/parameterchanges.h"
#include "public.sdk/source/vst/hosting/processdata.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Zelvo::Host {

/** One instance of a module's plug-in, driven as a DAW drives it. The processor is created by
    class ID and initialised with the host context, set up, activated, processed block by block
    with parameter changes, saved and restored. The controller that the processor names is
    created and initialised beside it, given the host's component handler, connected to the
    processor through a host connection and given the processor's state; each performEdit it
    reports reaches the processor with the next block. Destroying the instance deactivates,
    disconnects, terminates and releases both. Every call runs on the calling thread, which
    plays the host's main, UI and audio threads at once; only process may run on a thread of its
    own (the audio thread) while the others go on, setParameter and the controller's edits
    among them. */
class PluginInstance
{
public:
	/** Creates and initialises the module's first audio effect class and its controller. Null
	    with the reason on failure. The host application must outlive the instance. */
	static std::unique_ptr<PluginInstance> create (const PluginModule& module,
	                                               PluginHostApplication& host, std::string& error);
	/** Initialises a processor made elsewhere (a test's own processor object, for example)
	    and drives it as create's would be, without a controller. */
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
	/** The controller; null for an instance made fromComponent. */
	Steinberg::Vst::IEditController* controller () const { return controllerInterface; }
	/** What the controller reported to the host. */
	ComponentHandler& componentHandler () const { return *handler; }

	/** Connects the processor to a peer in place of its controller, through a host connection
	    that records the messages the processor sends (up to logCapacity of them in order);
	    replaces an earlier connection. False when either side refuses. */
	bool connect (Steinberg::Vst::IConnectionPoint& peer,
	              std::size_t logCapacity = kMessageLogCapacity);
	/** The messages that reached the processor's peer; null before a connection. */
	const MessageLog* messages () const;

	Steinberg::tresult setBusArrangements (Steinberg::Vst::SpeakerArrangement input,
	                                       Steinberg::Vst::SpeakerArrangement output);
	/** setupProcessing with 32-bit samples, then buffers for blocks of up to maxBlockSize
	    samples on every bus as the component reports them now. */
	Steinberg::tresult setupProcessing (double sampleRate, Steinberg::int32 maxBlockSize);
	Steinberg::tresult setActive (bool state);

	/** Adds a point for the next block, as the host does with an edit or automation; false,
	    with the point dropped, when ParameterPointQueue::kCapacity points wait already. */
	bool setParameter (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value,
	                   Steinberg::int32 sampleOffset = 0);
	/** Processes one block of numSamples from the buffers of processData(), with the parameter
	    points added since the last block. kInvalidArgument when the buffers are shorter. */
	Steinberg::tresult process (Steinberg::int32 numSamples);
	/** The buffers and bus layout of the blocks; its inputs are read, its outputs written. */
	Steinberg::Vst::HostProcessData& processData () { return data; }

	Steinberg::tresult getState (std::vector<std::uint8_t>& state);
	/** Restores the processor's state and, as a DAW does, hands the same bytes to the
	    controller with setComponentState. The result is the processor's. */
	Steinberg::tresult setState (const std::vector<std::uint8_t>& state);

private:
	static constexpr std::size_t kMessageLogCapacity = 4096;

	PluginInstance () = default;
	/** Creates, initialises and connects the controller class that the processor names. */
	bool addController (const PluginModule& module, PluginHostApplication& host,
	                    std::string& error);
	/** Passes the state bytes to the controller with setComponentState. */
	void passStateToController (const std::vector<std::uint8_t>& state);

	Steinberg::IPtr<Steinberg::Vst::IComponent> componentInterface;
	Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processorInterface;
	Steinberg::IPtr<Steinberg::Vst::IEditController> controllerInterface;
	Steinberg::IPtr<ComponentHandler> handler = Steinberg::owned (new ComponentHandler);
	std::unique_ptr<HostConnection> connection;
	Steinberg::Vst::HostProcessData data;
	ParameterPointQueue waitingPoints;
	/** The points of the block being processed; the audio thread's alone. */
	Steinberg::Vst::ParameterChanges changes {8};
	bool active = false;
};

} // namespace Zelvo::Host
