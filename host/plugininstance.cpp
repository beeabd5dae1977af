/*
 * Builds a running plug-in from a module. create makes the audio effect component, fromComponent
 * initializes it and requires IAudioProcessor, and addController creates, initializes and connects
 * the controller, then hands it the processor's state. Parameter edits, whether from setParameter
 * or from the controller through the component handler, wait in a lock-free queue that process
 * drains into the block's changes. State moves as byte vectors, and each set also reaches the
 * controller. The destructor undoes activation, connection and initialization in reverse.
 */
#include "host/plugininstance.h"

#include "host/bytestream.h"

#include "public.sdk/source/common/memorystream.h"

#include "pluginterfaces/base/smartpointer.h"

#include <cstring>

namespace Zelvo::Host {

using namespace Steinberg;
using namespace Steinberg::Vst;

std::unique_ptr<PluginInstance> PluginInstance::create (const PluginModule& module,
                                                        PluginHostApplication& host,
                                                        std::string& error)
{
	const PClassInfo2* record = module.findClass (kVstAudioEffectClass);
	if (!record)
	{
		error = "The module has no audio effect class";
		return nullptr;
	}
	IComponent* created = nullptr;
	// owned adopts the reference that createInstance returned, so the component is released along
	// with the instance.
	const tresult result = module.factory ().createInstance (record->cid, IComponent::iid,
	                                                         reinterpret_cast<void**> (&created));
	if (result != kResultOk || !created)
	{
		error = std::string ("The factory did not create the class \"") + record->name +
		        "\" (result " + std::to_string (result) + ")";
		return nullptr;
	}
	std::unique_ptr<PluginInstance> instance = fromComponent (owned (created), host, error);
	// A failure in either step destroys the partial instance, whose destructor terminates whatever
	// it already holds.
	if (!instance || !instance->addController (module, host, error))
		return nullptr;
	return instance;
}

bool PluginInstance::addController (const PluginModule& module, PluginHostApplication& host,
                                    std::string& error)
{
	const FUID classId = controllerClassId ();
	if (!classId.isValid ())
	{
		error = "The processor names no controller class";
		return false;
	}
	IEditController* created = nullptr;
	const tresult result = module.factory ().createInstance (
	    classId.toTUID (), IEditController::iid, reinterpret_cast<void**> (&created));
	if (result != kResultOk || !created)
	{
		error = "The factory did not create the controller class (result " +
		        std::to_string (result) + ")";
		return false;
	}
	IPtr<IEditController> controller = owned (created);
	// A controller whose initialize fails is released without terminate.
	const tresult initialized = controller->initialize (static_cast<IHostApplication*> (&host));
	if (initialized != kResultOk)
	{
		error = "The controller's initialize failed (result " + std::to_string (initialized) + ")";
		return false;
	}
	controllerInterface = controller;
	controllerInterface->setComponentHandler (handler);
	// Edits from the controller travel through the same queue as setParameter and reach the
	// processor on the next process call.
	handler->setEditListener ([this] (ParamID id, ParamValue value) { setParameter (id, value); });

	// Without IConnectionPoint on the controller the instance fails, even though the controller is
	// already initialized; the destructor then terminates it.
	FUnknownPtr<IConnectionPoint> controllerPoint (controllerInterface);
	if (!controllerPoint || !connect (*controllerPoint))
	{
		error = "The processor and its controller could not be connected";
		return false;
	}
	// The controller starts from the processor's current state, read back through getState.
	std::vector<std::uint8_t> state;
	getState (state);
	passStateToController (state);
	return true;
}

std::unique_ptr<PluginInstance> PluginInstance::fromComponent (IPtr<IComponent> component,
                                                               PluginHostApplication& host,
                                                               std::string& error)
{
	// A component whose initialize fails is released without terminate.
	const tresult initialized = component->initialize (static_cast<IHostApplication*> (&host));
	if (initialized != kResultOk)
	{
		error = "initialize failed (result " + std::to_string (initialized) + ")";
		return nullptr;
	}
	std::unique_ptr<PluginInstance> instance (new PluginInstance);
	instance->componentInterface = component;
	instance->processorInterface = FUnknownPtr<IAudioProcessor> (component);
	if (!instance->processorInterface)
	{
		error = "The component does not serve IAudioProcessor";
		return nullptr;
	}
	return instance;
}

PluginInstance::~PluginInstance ()
{
	if (!componentInterface)
		return;
	// Deactivates only what setActive actually activated, before anything else is torn down.
	if (active)
		componentInterface->setActive (false);
	connection.reset ();
	// The listener captures this, so it is cleared before the controller is terminated; edits the
	// controller sends while shutting down then no longer reach this object.
	handler->setEditListener ({});
	if (controllerInterface)
	{
		controllerInterface->setComponentHandler (nullptr);
		controllerInterface->terminate ();
		controllerInterface = nullptr;
	}
	processorInterface = nullptr;
	componentInterface->terminate ();
}

FUID PluginInstance::controllerClassId () const
{
	TUID cid;
	// An invalid FUID stands for any failure, which addController reports as a missing controller
	// class.
	if (componentInterface->getControllerClassId (cid) != kResultOk)
		return FUID ();
	return FUID::fromTUID (cid);
}

bool PluginInstance::connect (IConnectionPoint& peer, std::size_t logCapacity)
{
	// Drops any earlier connection before making a new one, so at most one is alive.
	connection.reset ();
	FUnknownPtr<IConnectionPoint> processorPoint (componentInterface);
	if (!processorPoint)
		return false;
	connection = std::make_unique<HostConnection> (*processorPoint, peer, logCapacity);
	return connection->isConnected ();
}

const MessageLog* PluginInstance::messages () const
{
	return connection ? &connection->messagesToSecond () : nullptr;
}

tresult PluginInstance::setBusArrangements (SpeakerArrangement input, SpeakerArrangement output)
{
	return processorInterface->setBusArrangements (&input, 1, &output, 1);
}

tresult PluginInstance::setupProcessing (double sampleRate, int32 maxBlockSize)
{
	// Processing is always realtime with 32-bit samples, and the buffers are prepared for
	// maxBlockSize even when setupProcessing fails.
	ProcessSetup setup {kRealtime, kSample32, maxBlockSize, sampleRate};
	const tresult result = processorInterface->setupProcessing (setup);
	data.prepare (*componentInterface, maxBlockSize, kSample32);
	return result;
}

tresult PluginInstance::setActive (bool state)
{
	const tresult result = componentInterface->setActive (state);
	// active is true only after a successful activation, which the destructor relies on.
	active = state && result == kResultOk;
	return result;
}

bool PluginInstance::setParameter (ParamID id, ParamValue value, int32 sampleOffset)
{
	return waitingPoints.add (id, value, sampleOffset);
}

tresult PluginInstance::process (int32 numSamples)
{
	// A block longer than the prepared buffers is refused before the plug-in is called.
	if (numSamples > data.getBufferSamples ())
		return kInvalidArgument;
	data.numSamples = numSamples;
	data.processMode = kRealtime;
	waitingPoints.takeInto (changes);
	data.inputParameterChanges = &changes;
	const tresult result = processorInterface->process (data);
	// Clearing after process means each point reaches the plug-in in exactly one block.
	changes.clearQueue ();
	return result;
}

tresult PluginInstance::getState (std::vector<std::uint8_t>& state)
{
	IPtr<MemoryStream> stream = owned (new MemoryStream);
	// Whatever the component wrote is copied even when getState fails; the returned result tells
	// the caller.
	const tresult result = componentInterface->getState (stream);
	const auto size = static_cast<std::size_t> (stream->getSize ());
	state.assign (size, 0);
	if (size > 0)
		std::memcpy (state.data (), stream->getData (), size);
	return result;
}

tresult PluginInstance::setState (const std::vector<std::uint8_t>& state)
{
	const tresult result = componentInterface->setState (streamOf (state));
	// The controller receives the state whatever the component answered.
	passStateToController (state);
	return result;
}

void PluginInstance::passStateToController (const std::vector<std::uint8_t>& state)
{
	if (controllerInterface)
		controllerInterface->setComponentState (streamOf (state));
}

} // namespace Zelvo::Host
