#include "controller/quorlmontcontroller.h"

#include "controller/quorleditor.h"
#include "processor/quorlmontids.h"
#include "views/viewcreators.h"

#include "pluginterfaces/base/fstrdefs.h"
#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstmessage.h"

#include <cstring>
#include <new>

namespace Zelvo {

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

struct MeterParameter
{
	ParamID id;
	const TChar* title;
};

/** The message ID that the base class answers itself. */
constexpr const char* kTextMessageID = "TextMessage";

constexpr MeterParameter kMeterParameters[] = {
    {kParamInputMeterL, STR16 ("Input Meter L")},
    {kParamInputMeterR, STR16 ("Input Meter R")},
    {kParamOutputMeterL, STR16 ("Output Meter L")},
    {kParamOutputMeterR, STR16 ("Output Meter R")},
};

/** A meter value limited to 0..1: above 1 and NaN give 1, below 0 gives 0. The parameter's own
    limit lets a NaN through. */
ParamValue limitedMeterValue (float value)
{
	const double widened = value;
	if (!(widened <= 1.0))
		return 1.0;
	return widened < 0.0 ? 0.0 : widened;
}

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
	IPtr<StringListParameter> mode = owned (new StringListParameter (
	    STR16 ("Reverb Mode"), kParamReverbMode, nullptr,
	    ParameterInfo::kCanAutomate | ParameterInfo::kIsList));
	for (const char* name : kReverbModeNames)
		mode->appendString (UString128 (name));
	// The list skips a string whose copy it cannot allocate.
	if (mode->getInfo ().stepCount != kNumReverbModes - 1)
		throw std::bad_alloc ();
	parameters.addParameter (mode.take ());

	for (const MeterParameter& meter : kMeterParameters)
		parameters.addParameter (meter.title, nullptr, 0, 0.0, ParameterInfo::kIsReadOnly,
		                         static_cast<int32> (meter.id));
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
	try
	{
		// The parameter limits the value: an index below 0 shows Room, one above 4 Cosmos.
		setParamNormalized (kParamReverbMode, static_cast<double> (mode) * 0.25);
	}
	catch (const std::bad_alloc&)
	{
		// A control bound to the parameter could not follow it.
		return kOutOfMemory;
	}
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
	try
	{
		setParamNormalized (kParamInputMeterL, limitedMeterValue (meters.inputLevelL));
		setParamNormalized (kParamInputMeterR, limitedMeterValue (meters.inputLevelR));
		setParamNormalized (kParamOutputMeterL, limitedMeterValue (meters.outputLevelL));
		setParamNormalized (kParamOutputMeterR, limitedMeterValue (meters.outputLevelR));
	}
	catch (const std::bad_alloc&)
	{
		// A control bound to a meter could not follow it.
		return kOutOfMemory;
	}
	return kResultOk;
}

IPlugView* PLUGIN_API QuorlmontProcessorController::createView (FIDString name)
{
	if (!name || std::strcmp (name, ViewType::kEditor) != 0)
		return nullptr;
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
