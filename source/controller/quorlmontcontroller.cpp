#include "controller/quorlmontcontroller.h"

#include "controller/quorleditor.h"
#include "controller/quorlmontparameters.h"
#include "processor/quorlmontids.h"
#include "views/viewcreators.h"

#include "pluginterfaces/base/fstrdefs.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <cstring>
#include <iterator>
#include <new>
#include <tuple>

namespace Zelvo {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

struct MeterTitle
{
	ParamID id;
	const TChar* title;
};

/** The message ID that the base class answers itself. */
constexpr const char* kTextMessageID = "TextMessage";

constexpr MeterTitle kMeterTitles[] = {
    {kParamInputMeterL, STR16 ("Input Meter L")},
    {kParamInputMeterR, STR16 ("Input Meter R")},
    {kParamOutputMeterL, STR16 ("Output Meter L")},
    {kParamOutputMeterR, STR16 ("Output Meter R")},
};

} // namespace

FUnknown* QuorlmontProcessorController::createInstance (void* /*context*/)
{
	try
	{
		return static_cast<IEditController*> (new QuorlmontProcessorController);
	}
	catch (const std::bad_alloc&)
	{
		return nullptr;
	}
}

tresult PLUGIN_API QuorlmontProcessorController::initialize (FUnknown* context)
{
	const tresult result = EditControllerEx1::initialize (context);
	if (result != kResultOk)
		return result;
	ownThread = std::this_thread::get_id ();
	for (std::atomic<double>& meter : latestMeters)
		meter = 0.0;
	metersPending = false;
	try
	{
		registerCustomViews ();
		addParameters ();
	}
	catch (const std::bad_alloc&)
	{
		// No half-built parameter list stays behind, and the host context is let go, so that
		// the host may initialise again.
		EditControllerEx1::terminate ();
		return kOutOfMemory;
	}
	return kResultOk;
}

void QuorlmontProcessorController::addParameters ()
{
	addToContainer (owned (new ReverbModeParameter));
	for (const MeterTitle& meter : kMeterTitles)
		addToContainer (owned (new MeterParameter (meter.title, meter.id)));
}

void QuorlmontProcessorController::addToContainer (IPtr<Parameter> parameter)
{
	parameter->addRef (); // the container's own reference
	try
	{
		parameters.addParameter (parameter);
	}
	catch (const std::bad_alloc&)
	{
		// The container drops its reference itself when its list cannot grow, but not when its
		// index by ID cannot; either way the parameter goes with the last reference here.
		if (parameter->getRefCount () > 1)
			parameter->release ();
		throw;
	}
}

tresult PLUGIN_API QuorlmontProcessorController::terminate ()
{
	return EditControllerEx1::terminate ();
}

tresult PLUGIN_API QuorlmontProcessorController::setComponentState (IBStream* state)
{
	if (!state)
		return kResultFalse;
	int32_t mode = kRoom;
	if (!readComponentState (*state, mode))
		return kResultOk;
	// An index below 0 shows Room, one above 4 Cosmos.
	if (setParameter (kParamReverbMode, normalizedFromMode (mode)) == kOutOfMemory)
		return kOutOfMemory;
	return kResultOk;
}

tresult PLUGIN_API QuorlmontProcessorController::setState (IBStream* /*state*/)
{
	return kResultOk;
}

tresult PLUGIN_API QuorlmontProcessorController::getState (IBStream* /*state*/)
{
	return kResultOk;
}

tresult PLUGIN_API QuorlmontProcessorController::notify (IMessage* message)
{
	if (!message)
		return kInvalidArgument;
	const char* id = message->getMessageID ();
	if (id && std::strcmp (id, kMeterDataMessageID) == 0)
	{
		const void* data = nullptr;
		uint32 size = 0;
		IAttributeList* attributes = message->getAttributes ();
		if (attributes && attributes->getBinary (kMeterDataAttribute, data, size) == kResultOk &&
		    data && size == sizeof (MeterValues))
			return takeMeterValues (data);
	}
	// The base reads the attribute list of a text message without looking whether there is one.
	if (id && std::strcmp (id, kTextMessageID) == 0 && !message->getAttributes ())
		return kResultFalse;
	return EditControllerEx1::notify (message);
}

tresult QuorlmontProcessorController::takeMeterValues (const void* payload)
{
	MeterValues meters;
	std::memcpy (&meters, payload, sizeof (meters));
	const float values[] = {meters.inputLevelL, meters.inputLevelR, meters.outputLevelL,
	                        meters.outputLevelR};
	static_assert (std::size (values) == std::tuple_size_v<decltype (latestMeters)>);
	for (size_t index = 0; index < latestMeters.size (); ++index)
		latestMeters[index] = values[index];
	if (std::this_thread::get_id () != ownThread.load ())
	{
		// A host's audio thread, most likely: the parameters are the UI thread's.
		metersPending = true;
		return kResultOk;
	}
	metersPending = false;
	return showLatestMeters ();
}

void QuorlmontProcessorController::showMetersFromOtherThreads ()
{
	if (metersPending.exchange (false))
		showLatestMeters ();
}

tresult QuorlmontProcessorController::showLatestMeters ()
{
	for (size_t index = 0; index < latestMeters.size (); ++index)
	{
		// The meter parameters limit the values themselves.
		const auto id = static_cast<ParamID> (kParamInputMeterL + index);
		if (setParameter (id, latestMeters[index]) == kOutOfMemory)
			return kOutOfMemory;
	}
	return kResultOk;
}

std::atomic<double>* QuorlmontProcessorController::latestMeter (ParamID tag)
{
	if (tag < kParamInputMeterL || tag > kParamOutputMeterR)
		return nullptr;
	return &latestMeters[tag - kParamInputMeterL];
}

tresult PLUGIN_API QuorlmontProcessorController::getParameterInfo (int32 paramIndex,
                                                                   ParameterInfo& info)
{
	// The SDK's container throws for an index it does not hold.
	if (paramIndex < 0 || paramIndex >= getParameterCount ())
		return kInvalidArgument;
	return EditControllerEx1::getParameterInfo (paramIndex, info);
}

tresult PLUGIN_API QuorlmontProcessorController::getParamStringByValue (ParamID tag,
                                                                        ParamValue valueNormalized,
                                                                        String128 string)
{
	if (!string)
		return kInvalidArgument;
	return EditControllerEx1::getParamStringByValue (tag, valueNormalized, string);
}

tresult PLUGIN_API QuorlmontProcessorController::getParamValueByString (ParamID tag, TChar* string,
                                                                        ParamValue& valueNormalized)
{
	if (!string)
		return kInvalidArgument;
	return EditControllerEx1::getParamValueByString (tag, string, valueNormalized);
}

ParamValue PLUGIN_API QuorlmontProcessorController::getParamNormalized (ParamID tag)
{
	// Read as the meter parameter limits its value, without touching the parameter, which may
	// not show the latest value yet.
	if (std::atomic<double>* meter = latestMeter (tag); meter && getParameterObject (tag))
		return MeterParameter::limited (*meter);
	return EditControllerEx1::getParamNormalized (tag);
}

tresult PLUGIN_API QuorlmontProcessorController::setParamNormalized (ParamID tag, ParamValue value)
{
	if (std::atomic<double>* meter = latestMeter (tag))
		*meter = value;
	return setParameter (tag, value);
}

tresult QuorlmontProcessorController::setParameter (ParamID tag, ParamValue value)
{
	try
	{
		return EditControllerEx1::setParamNormalized (tag, value);
	}
	catch (const std::bad_alloc&)
	{
		// A control bound to the parameter could not follow it.
		return kOutOfMemory;
	}
}

IPlugView* PLUGIN_API QuorlmontProcessorController::createView (FIDString name)
{
	if (!name || std::strcmp (name, ViewType::kEditor) != 0)
		return nullptr;
	// The new editor's controls start at the meters' latest values.
	showMetersFromOtherThreads ();
	try
	{
		IPtr<QuorlEditor> editor =
		    Steinberg::owned (new QuorlEditor (this, kEditorTemplateName, kEditorDescriptionFile));
		editor->setAllowedZoomFactors ({kZoomFactors.begin (), kZoomFactors.end ()});
		// No window yet: the editor only stores the factor and opens at it.
		editor->setZoomFactor (kDefaultZoom);
		return editor.take ();
	}
	catch (const std::bad_alloc&)
	{
		return nullptr;
	}
}

tresult PLUGIN_API QuorlmontProcessorController::queryInterface (const TUID iid, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	void* found = nullptr;
	if (FUnknownPrivate::iidEqual (iid, IEditController::iid))
		found = static_cast<IEditController*> (this);
	else if (FUnknownPrivate::iidEqual (iid, IEditController2::iid))
		found = static_cast<IEditController2*> (this);
	else if (FUnknownPrivate::iidEqual (iid, IPluginBase::iid))
		found = static_cast<IPluginBase*> (static_cast<ComponentBase*> (this));
	else if (FUnknownPrivate::iidEqual (iid, IConnectionPoint::iid))
		found = static_cast<IConnectionPoint*> (this);
	if (!found)
		return FObject::queryInterface (iid, obj);
	addRef ();
	*obj = found;
	return kResultOk;
}

} // namespace Zelvo
