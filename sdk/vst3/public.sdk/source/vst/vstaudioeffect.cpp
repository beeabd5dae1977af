/*
 * Implements a base audio effect on top of Component. Audio and event buses are added to the
 * Component's bus lists, and the IAudioProcessor queries are answered from those lists. Several
 * overrides check their arguments before handing the call to Component. Processing itself is left
 * open: setProcessing and process answer kNotImplemented, latency is zero, the tail is kNoTail,
 * and only 32-bit samples are accepted.
 */
#include "public.sdk/source/vst/vstaudioeffect.h"

#include "pluginterfaces/vst/ivstmessage.h"

#include <new>

namespace Steinberg {
namespace Vst {
namespace {

/** Appends a new bus to a list; null when the bus or the list entry could not be allocated. */
template <typename BusClass, typename... Args>
BusClass* appendBus (BusList& list, Args... args)
{
	try
	{
		// owned takes the bus's initial reference, and push_back adds the list's own, so once bus
		// goes out of scope the list holds the only one. If push_back throws, bus's destructor
		// releases the new object.
		IPtr<Bus> bus = owned (new BusClass (args...));
		list.push_back (bus);
		// The returned pointer stays valid while the list keeps the bus.
		return static_cast<BusClass*> (bus.get ());
	}
	catch (const std::bad_alloc&)
	{
		return nullptr;
	}
}

/** Audio bus lists hold only the AudioBus objects that addAudioInput/addAudioOutput made. */
AudioBus* audioBusAt (BusList& list, int32 index)
{
	// at throws std::out_of_range on a bad index; every caller checks the range first.
	return static_cast<AudioBus*> (list.at (static_cast<size_t> (index)).get ());
}

} // namespace

AudioEffect::AudioEffect () = default;

AudioBus* AudioEffect::addAudioInput (const TChar* name, SpeakerArrangement arrangement,
                                      BusType busType, int32 flags)
{
	// Arguments reach the bus constructor as name, bus type, flags, then arrangement.
	return appendBus<AudioBus> (audioInputs, name, busType, flags, arrangement);
}

AudioBus* AudioEffect::addAudioOutput (const TChar* name, SpeakerArrangement arrangement,
                                       BusType busType, int32 flags)
{
	return appendBus<AudioBus> (audioOutputs, name, busType, flags, arrangement);
}

EventBus* AudioEffect::addEventInput (const TChar* name, int32 channels, BusType busType,
                                      int32 flags)
{
	return appendBus<EventBus> (eventInputs, name, busType, flags, channels);
}

tresult PLUGIN_API AudioEffect::getControllerClassId (TUID classId)
{
	// Component stores the ID without looking at the pointer.
	if (!classId)
		return kInvalidArgument;
	return Component::getControllerClassId (classId);
}

tresult PLUGIN_API AudioEffect::notify (IMessage* message)
{
	// Component reads a text message's attribute list without looking whether there is one.
	if (message && FIDStringsEqual (message->getMessageID (), "TextMessage") &&
	    !message->getAttributes ())
		return kResultFalse;
	return Component::notify (message);
}

tresult PLUGIN_API AudioEffect::queryInterface (const TUID iid, void** obj)
{
	// The SDK's own lookups store into obj without looking.
	if (!obj)
		return kInvalidArgument;
	// QUERY_INTERFACE returns on a match, so only other IDs reach Component.
	QUERY_INTERFACE (iid, obj, IAudioProcessor::iid, IAudioProcessor)
	QUERY_INTERFACE (iid, obj, IProcessContextRequirements::iid, IProcessContextRequirements)
	return Component::queryInterface (iid, obj);
}

tresult PLUGIN_API AudioEffect::setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
                                                    SpeakerArrangement* outputs, int32 numOuts)
{
	if (numIns < 0 || numOuts < 0)
		return kInvalidArgument;
	if ((numIns > 0 && !inputs) || (numOuts > 0 && !outputs))
		return kInvalidArgument;
	// A request with more arrangements than buses is refused as a whole, before any bus changes.
	// Example: with one input bus, numIns 2 gives kResultFalse and the input keeps its
	// arrangement.
	if (numIns > static_cast<int32> (audioInputs.size ()) ||
	    numOuts > static_cast<int32> (audioOutputs.size ()))
		return kResultFalse;

	// Only the first numIns buses change, and the others keep their arrangement. Arrangements are
	// stored without being checked.
	for (int32 index = 0; index < numIns; ++index)
		audioBusAt (audioInputs, index)->setArrangement (inputs[index]);
	for (int32 index = 0; index < numOuts; ++index)
		audioBusAt (audioOutputs, index)->setArrangement (outputs[index]);
	return kResultOk;
}

tresult PLUGIN_API AudioEffect::getBusArrangement (BusDirection dir, int32 index,
                                                   SpeakerArrangement& arrangement)
{
	BusList* list = getBusList (kAudio, dir);
	// A null list and an out-of-range index both give kInvalidArgument.
	if (!list || index < 0 || index >= static_cast<int32> (list->size ()))
		return kInvalidArgument;
	arrangement = audioBusAt (*list, index)->getArrangement ();
	return kResultOk;
}

tresult PLUGIN_API AudioEffect::canProcessSampleSize (int32 symbolicSampleSize)
{
	return symbolicSampleSize == kSample32 ? kResultTrue : kResultFalse;
}

uint32 PLUGIN_API AudioEffect::getLatencySamples ()
{
	return 0;
}

tresult PLUGIN_API AudioEffect::setupProcessing (ProcessSetup& setup)
{
	// Stored even when the sample size is then refused.
	processSetup = setup;
	return canProcessSampleSize (setup.symbolicSampleSize) == kResultTrue ? kResultOk
	                                                                      : kResultFalse;
}

tresult PLUGIN_API AudioEffect::setProcessing (TBool /*state*/)
{
	return kNotImplemented;
}

tresult PLUGIN_API AudioEffect::process (ProcessData& /*data*/)
{
	return kNotImplemented;
}

uint32 PLUGIN_API AudioEffect::getTailSamples ()
{
	return kNoTail;
}

uint32 PLUGIN_API AudioEffect::getProcessContextRequirements ()
{
	// Zero sets no requirement flags.
	return 0;
}

} // namespace Vst
} // namespace Steinberg
