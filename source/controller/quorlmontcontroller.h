#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"
#include "public.sdk/source/vst/vstparameters.h"

#include <array>
#include <atomic>
#include <thread>

namespace Zelvo {

// VST 3 interfaces are released through release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** The edit controller: the reverb mode as an automatable list parameter, the four peak meters
    as read-only parameters that the processor's "MeterData" messages feed, and the editor. It
    keeps no state of its own: the mode comes from the processor's component state.

    Hosts may deliver "MeterData" on their audio thread, while the editor reads the parameters
    on the UI thread. The thread that initialised the controller (the host's UI thread) is its
    own: there a message sets the meter parameters at once. On any other thread it only leaves
    the four values in atomics, touching nothing that the UI thread holds, taking no lock and
    allocating nothing; the host reads them from there at once, and the meter parameters (with
    the editor's meters) take them on the controller's own thread, at the editor's idle time. */
class QuorlmontProcessorController : public Steinberg::Vst::EditControllerEx1
{
public:
	/** The factory's create function: a new controller as its IEditController, or null when it
	    cannot be made. The caller takes the one reference. */
	static Steinberg::FUnknown* createInstance (void* context);

	//---IPluginBase---------
	/** Creates the five parameters; kOutOfMemory, with none created and the controller left
	    uninitialised, when they cannot be allocated. */
	Steinberg::tresult PLUGIN_API initialize (Steinberg::FUnknown* context) SMTG_OVERRIDE;
	Steinberg::tresult PLUGIN_API terminate () SMTG_OVERRIDE;

	//---IEditController---------
	/** Sets the mode parameter from the processor's state; bytes after the first four are not
	    read. */
	Steinberg::tresult PLUGIN_API setComponentState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	/** The controller's own state is empty: nothing is read. */
	Steinberg::tresult PLUGIN_API setState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	/** The controller's own state is empty: nothing is written. */
	Steinberg::tresult PLUGIN_API getState (Steinberg::IBStream* state) SMTG_OVERRIDE;
	/** kInvalidArgument for an index outside the parameter list. */
	Steinberg::tresult PLUGIN_API getParameterInfo (
	    Steinberg::int32 paramIndex, Steinberg::Vst::ParameterInfo& info) SMTG_OVERRIDE;
	/** kInvalidArgument without a string to write to. */
	Steinberg::tresult PLUGIN_API
	getParamStringByValue (Steinberg::Vst::ParamID tag, Steinberg::Vst::ParamValue valueNormalized,
	                       Steinberg::Vst::String128 string) SMTG_OVERRIDE;
	/** kInvalidArgument without a string to read. */
	Steinberg::tresult PLUGIN_API
	getParamValueByString (Steinberg::Vst::ParamID tag, Steinberg::Vst::TChar* string,
	                       Steinberg::Vst::ParamValue& valueNormalized) SMTG_OVERRIDE;
	/** The meters' latest values, on any thread; the other parameters' values. */
	Steinberg::Vst::ParamValue PLUGIN_API getParamNormalized (Steinberg::Vst::ParamID tag)
	    SMTG_OVERRIDE;
	/** The parameter limits the value to 0..1 (see quorlmontparameters.h); kOutOfMemory when
	    a control bound to it cannot follow. */
	Steinberg::tresult PLUGIN_API setParamNormalized (
	    Steinberg::Vst::ParamID tag, Steinberg::Vst::ParamValue value) SMTG_OVERRIDE;
	/** A new QuorlEditor for the view type "editor"; null for any other name. */
	Steinberg::IPlugView* PLUGIN_API createView (Steinberg::FIDString name) SMTG_OVERRIDE;

	//---IConnectionPoint---------
	/** Takes "MeterData" into the four meter parameters; other messages go to the base. */
	Steinberg::tresult PLUGIN_API notify (Steinberg::Vst::IMessage* message) SMTG_OVERRIDE;

	//---FUnknown---------
	/** Serves IEditController, IEditController2, IPluginBase and IConnectionPoint, and the
	    base object's identities; not IUnitInfo, since the controller has no units. */
	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid,
	                                              void** obj) SMTG_OVERRIDE;
	REFCOUNT_METHODS (EditControllerEx1)

	/** On the controller's own thread: the meter parameters, and the editor's meters bound to
	    them, take the values that arrived on another thread since. The editor calls it at its
	    idle time, createView before it makes one. */
	void showMetersFromOtherThreads ();

private:
	/** Adds the five parameters; throws std::bad_alloc when one cannot be made. */
	void addParameters ();
	/** Hands a new parameter to the container; throws std::bad_alloc, with the parameter
	    released, when the container cannot take it. */
	void addToContainer (Steinberg::IPtr<Steinberg::Vst::Parameter> parameter);
	/** Takes the four values of a "MeterData" payload of 16 bytes. */
	Steinberg::tresult takeMeterValues (const void* payload);
	/** Sets the four meter parameters to the latest values. */
	Steinberg::tresult showLatestMeters ();
	/** The latest value of a meter parameter; null for any other ID. */
	std::atomic<double>* latestMeter (Steinberg::Vst::ParamID tag);
	/** The base's setParamNormalized; kOutOfMemory when a control bound to the parameter cannot
	    follow. */
	Steinberg::tresult setParameter (Steinberg::Vst::ParamID tag, Steinberg::Vst::ParamValue value);

	/** The meters' values as they last arrived or were set, in the order of their IDs. */
	std::array<std::atomic<double>, 4> latestMeters {};
	/** Values arrived on another thread that the meter parameters do not show yet. */
	std::atomic<bool> metersPending {false};
	/** The thread that initialised the controller. */
	std::atomic<std::thread::id> ownThread {};

	static_assert (std::atomic<double>::is_always_lock_free &&
	                   std::atomic<bool>::is_always_lock_free &&
	                   std::atomic<std::thread::id>::is_always_lock_free,
	               "the audio thread's side takes no lock");
};

#pragma GCC diagnostic pop

} // namespace Zelvo
