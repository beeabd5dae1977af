#pragma once

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "public.sdk/source/vst/vstcomponent.h"

namespace Steinberg {
namespace Vst {

/** Base class of an audio processor component: a Component that also processes audio.

    Keeps the buses that the derived class adds, stores the arrangements that the host
    negotiates, records the processing set-up, and gives the neutral answers of a processor
    without latency, tail or process-context needs. Derived classes override `process` and
    whatever else they handle themselves. */
// VST 3 interfaces have no virtual destructor by design: objects are destroyed through release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class AudioEffect : public Component, public IAudioProcessor, public IProcessContextRequirements
{
public:
	AudioEffect ();

	/** Adds an audio input bus; returns it, or null when it could not be allocated. */
	AudioBus* addAudioInput (const TChar* name, SpeakerArrangement arrangement,
	                         BusType busType = kMain, int32 flags = BusInfo::kDefaultActive);
	/** Adds an audio output bus; returns it, or null when it could not be allocated. */
	AudioBus* addAudioOutput (const TChar* name, SpeakerArrangement arrangement,
	                          BusType busType = kMain, int32 flags = BusInfo::kDefaultActive);
	/** Adds an event input bus; returns it, or null when it could not be allocated. */
	EventBus* addEventInput (const TChar* name, int32 channels = 16, BusType busType = kMain,
	                         int32 flags = BusInfo::kDefaultActive);

	//---IComponent---------
	/** kInvalidArgument, with nothing stored, for a null class ID; otherwise Component's answer. */
	tresult PLUGIN_API getControllerClassId (TUID classId) SMTG_OVERRIDE;

	//---IConnectionPoint---------
	/** kResultFalse for a text message without an attribute list; otherwise Component's answer. */
	tresult PLUGIN_API notify (IMessage* message) SMTG_OVERRIDE;

	//---IAudioProcessor---------
	tresult PLUGIN_API setBusArrangements (SpeakerArrangement* inputs, int32 numIns,
	                                       SpeakerArrangement* outputs,
	                                       int32 numOuts) SMTG_OVERRIDE;
	tresult PLUGIN_API getBusArrangement (BusDirection dir, int32 index,
	                                      SpeakerArrangement& arrangement) SMTG_OVERRIDE;
	tresult PLUGIN_API canProcessSampleSize (int32 symbolicSampleSize) SMTG_OVERRIDE;
	uint32 PLUGIN_API getLatencySamples () SMTG_OVERRIDE;
	tresult PLUGIN_API setupProcessing (ProcessSetup& setup) SMTG_OVERRIDE;
	tresult PLUGIN_API setProcessing (TBool state) SMTG_OVERRIDE;
	tresult PLUGIN_API process (ProcessData& data) SMTG_OVERRIDE;
	uint32 PLUGIN_API getTailSamples () SMTG_OVERRIDE;

	//---IProcessContextRequirements---------
	uint32 PLUGIN_API getProcessContextRequirements () SMTG_OVERRIDE;

	OBJ_METHODS (AudioEffect, Component)
	/** Serves IAudioProcessor and IProcessContextRequirements, then what Component serves;
	    kInvalidArgument, with nothing stored, for a null out pointer. */
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) SMTG_OVERRIDE;
	REFCOUNT_METHODS (Component)

protected:
	/** The set-up of the last setupProcessing call. */
	ProcessSetup processSetup {};
#pragma GCC diagnostic pop
};

} // namespace Vst
} // namespace Steinberg
