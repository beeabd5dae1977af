// The edit controller: its parameters, the processor's state, the meter messages and the
// interfaces it hands out.

#include "controllertest.h"

#include "processor/quorlmontids.h"
#include "views/viewcreators.h"

#include "base/source/fstring.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "public.sdk/source/vst/vstparameters.h"
#include "vstgui/uidescription/uiviewfactory.h"

#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Zelvo::Testing::ControllerTest;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string toUtf8 (const TChar* text)
{
	String converted (text);
	converted.toMultiByte (kCP_Utf8);
	return converted.text8 ();
}

IPtr<MemoryStream> streamOf (const Bytes& bytes)
{
	IPtr<MemoryStream> stream = owned (new MemoryStream);
	int32 written = 0;
	if (!bytes.empty ())
		stream->write (const_cast<std::uint8_t*> (bytes.data ()), static_cast<int32> (bytes.size ()), &written);
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	return stream;
}

int64 positionOf (IBStream& stream)
{
	int64 position = -1;
	stream.tell (&position);
	return position;
}

struct ExpectedParameter
{
	ParamID id;
	const char* title;
	int32 flags;
	int32 stepCount;
};

const ExpectedParameter kExpectedParameters[] = {
    {0, "Reverb Mode", ParameterInfo::kCanAutomate | ParameterInfo::kIsList, 4},
    {1, "Input Meter L", ParameterInfo::kIsReadOnly, 0},
    {2, "Input Meter R", ParameterInfo::kIsReadOnly, 0},
    {3, "Output Meter L", ParameterInfo::kIsReadOnly, 0},
    {4, "Output Meter R", ParameterInfo::kIsReadOnly, 0},
};

void expectParametersAtTheirDefaults (IEditController& controller)
{
	ASSERT_EQ (controller.getParameterCount (), 5);
	for (int32 index = 0; index < 5; ++index)
	{
		const ExpectedParameter& expected = kExpectedParameters[index];
		ParameterInfo info {};
		ASSERT_EQ (controller.getParameterInfo (index, info), kResultOk) << expected.title;
		EXPECT_EQ (info.id, expected.id) << expected.title << ": the index is the ID";
		EXPECT_EQ (toUtf8 (info.title), expected.title);
		EXPECT_EQ (toUtf8 (info.shortTitle), "") << expected.title;
		EXPECT_EQ (toUtf8 (info.units), "") << expected.title;
		EXPECT_EQ (info.flags, expected.flags) << expected.title;
		EXPECT_EQ (info.stepCount, expected.stepCount) << expected.title;
		EXPECT_EQ (info.defaultNormalizedValue, 0.0) << expected.title;
		EXPECT_EQ (info.unitId, kRootUnitId) << expected.title;
		EXPECT_EQ (controller.getParamNormalized (expected.id), 0.0) << expected.title;
	}
}

TEST_F (ControllerTest, FiveParametersAfterInitialize)
{
	expectParametersAtTheirDefaults (*controller);
	const char* names[] = {"Room", "Plate", "Hall", "Cathedral", "Cosmos"};
	for (int mode = 0; mode < 5; ++mode)
	{
		String128 text {};
		ASSERT_EQ (controller->getParamStringByValue (Zelvo::kParamReverbMode, mode * 0.25, text), kResultOk);
		EXPECT_EQ (toUtf8 (text), names[mode]) << "mode " << mode;
	}
}

TEST_F (ControllerTest, InitializeRegistersTheCustomViews)
{
	for (const char* name : {"LEDMeterView", "ButtonLEDIndicator", "ButtonSelectionFrame"})
		EXPECT_NE (VSTGUI::UIViewFactory::getViewCreator (name), nullptr) << name;
}

TEST_F (ControllerTest, ASecondInitializeFailsAndChangesNothing)
{
	controller->setParamNormalized (Zelvo::kParamReverbMode, 0.5);
	EXPECT_EQ (controller->initialize (hostContext ()), kResultFalse);
	EXPECT_EQ (controller->getParameterCount (), 5);
	EXPECT_EQ (controller->getParamNormalized (Zelvo::kParamReverbMode), 0.5);
}

TEST_F (ControllerTest, TerminateThenInitializeStartsAgainFromTheDefaults)
{
	controller->setParamNormalized (Zelvo::kParamReverbMode, 0.75);
	controller->setParamNormalized (Zelvo::kParamOutputMeterR, 0.3);
	ASSERT_EQ (controller->terminate (), kResultOk);
	EXPECT_EQ (controller->getParameterCount (), 0);
	ASSERT_EQ (controller->initialize (hostContext ()), kResultOk);
	expectParametersAtTheirDefaults (*controller);
}

TEST_F (ControllerTest, ComponentStateSetsTheMode)
{
	constexpr double kBefore = 0.25;
	struct Case
	{
		const char* name;
		Bytes stream;
		double mode;
		int64 bytesRead;
	};
	const Case cases[] = {
	    {"02 00 00 00: Hall", {0x02, 0, 0, 0}, 0.5, 4},
	    {"04 00 00 00: Cosmos", {0x04, 0, 0, 0}, 1.0, 4},
	    {"07 00 00 00: limited to Cosmos", {0x07, 0, 0, 0}, 1.0, 4},
	    {"FF FF FF FF (-1): limited to Room", {0xFF, 0xFF, 0xFF, 0xFF}, 0.0, 4},
	    {"00 00 00 02 (a large index): Cosmos", {0, 0, 0, 0x02}, 1.0, 4},
	    {"three bytes: unchanged", {0x02, 0, 0}, kBefore, 3},
	    {"no bytes: unchanged", {}, kBefore, 0},
	    {"eight bytes: the first four", {0x03, 0, 0, 0, 0x01, 0, 0, 0}, 0.75, 4},
	};
	for (const Case& c : cases)
	{
		controller->setParamNormalized (Zelvo::kParamReverbMode, kBefore);
		IPtr<MemoryStream> stream = streamOf (c.stream);
		EXPECT_EQ (controller->setComponentState (stream), kResultOk) << c.name;
		EXPECT_EQ (controller->getParamNormalized (Zelvo::kParamReverbMode), c.mode) << c.name;
		EXPECT_EQ (positionOf (*stream), c.bytesRead) << c.name;
	}
	controller->setParamNormalized (Zelvo::kParamReverbMode, kBefore);
	EXPECT_EQ (controller->setComponentState (nullptr), kResultFalse);
	EXPECT_EQ (controller->getParamNormalized (Zelvo::kParamReverbMode), kBefore) << "null stream";
}

TEST_F (ControllerTest, OwnStateIsEmpty)
{
	IPtr<MemoryStream> stream = streamOf ({});
	EXPECT_EQ (controller->getState (stream), kResultOk);
	EXPECT_EQ (stream->getSize (), 0) << "getState writes nothing";
	IPtr<MemoryStream> stored = streamOf ({0x02, 0, 0, 0});
	EXPECT_EQ (controller->setState (stored), kResultOk);
	EXPECT_EQ (positionOf (*stored), 0) << "setState reads nothing";
	EXPECT_EQ (controller->getParamNormalized (Zelvo::kParamReverbMode), 0.0);
	EXPECT_EQ (controller->getState (nullptr), kResultOk);
	EXPECT_EQ (controller->setState (nullptr), kResultOk);
}

// VST 3 interfaces are released through release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** A message that a careless host might pass: an ID, but no attribute list. */
class MessageWithoutAttributes : public FObject, public IMessage
{
public:
	explicit MessageWithoutAttributes (const char* messageId) : id (messageId) {}
	FIDString PLUGIN_API getMessageID () override { return id; }
	void PLUGIN_API setMessageID (FIDString) override {}
	IAttributeList* PLUGIN_API getAttributes () override { return nullptr; }
	OBJ_METHODS (MessageWithoutAttributes, FObject)
	DEFINE_INTERFACES
		DEF_INTERFACE (IMessage)
	END_DEFINE_INTERFACES (FObject)
	REFCOUNT_METHODS (FObject)

private:
	const char* id;
};

#pragma GCC diagnostic pop

class NotifyTest : public ControllerTest
{
protected:
	static constexpr double kBefore[] = {0.125, 0.25, 0.375, 0.5};

	void SetUp () override
	{
		ControllerTest::SetUp ();
		for (ParamID id = 1; id <= 4; ++id)
			controller->setParamNormalized (id, kBefore[id - 1]);
	}

	FUnknownPtr<IConnectionPoint> connectionPoint () { return FUnknownPtr<IConnectionPoint> (controller); }

	/** A host message with the ID and, unless data is null, the binary attribute "data". */
	static IPtr<IMessage> message (const char* id, const void* data, uint32 size)
	{
		IPtr<IMessage> made = owned (static_cast<IMessage*> (new HostMessage));
		if (id)
			made->setMessageID (id);
		if (data)
			made->getAttributes ()->setBinary ("data", data, size);
		return made;
	}

	std::vector<double> meters () const
	{
		std::vector<double> values;
		for (ParamID id = 1; id <= 4; ++id)
			values.push_back (controller->getParamNormalized (id));
		return values;
	}
	static std::vector<double> unchanged () { return {std::begin (kBefore), std::end (kBefore)}; }
};

TEST_F (NotifyTest, MeterDataSetsTheFourMeters)
{
	constexpr float kNaN = std::numeric_limits<float>::quiet_NaN ();
	struct Case
	{
		const char* name;
		Zelvo::MeterValues sent;
		std::vector<double> shown;
	};
	const Case cases[] = {
	    {"in range", {0.5f, 0.25f, 1.0f, 0.0f}, {0.5, 0.25, 1.0, 0.0}},
	    {"out of range is limited", {1.5f, -0.5f, 0.75f, 2.0f}, {1.0, 0.0, 0.75, 1.0}},
	    {"NaN is limited to the top", {kNaN, 0.125f, kNaN, 0.0f}, {1.0, 0.125, 1.0, 0.0}},
	};
	for (const Case& c : cases)
	{
		auto meterData = message ("MeterData", &c.sent, sizeof (c.sent));
		EXPECT_EQ (connectionPoint ()->notify (meterData), kResultOk) << c.name;
		EXPECT_EQ (meters (), c.shown) << c.name;
	}
}

TEST_F (NotifyTest, OtherMessagesLeaveTheMetersAlone)
{
	const float twelve[3] = {0.9f, 0.9f, 0.9f};
	const float twenty[5] = {0.9f, 0.9f, 0.9f, 0.9f, 0.9f};
	const Zelvo::MeterValues good {0.9f, 0.9f, 0.9f, 0.9f};
	struct Case
	{
		const char* name;
		IPtr<IMessage> sent;
		tresult expected;
	};
	const Case cases[] = {
	    {"12 bytes of data", message ("MeterData", twelve, sizeof (twelve)), kResultFalse},
	    {"20 bytes of data", message ("MeterData", twenty, sizeof (twenty)), kResultFalse},
	    {"no data", message ("MeterData", nullptr, 0), kResultFalse},
	    {"another letter case", message ("meterdata", &good, sizeof (good)), kResultFalse},
	    {"a longer ID", message ("MeterData2", &good, sizeof (good)), kResultFalse},
	    {"no ID", message (nullptr, &good, sizeof (good)), kResultFalse},
	    {"no attribute list", owned (static_cast<IMessage*> (new MessageWithoutAttributes ("MeterData"))),
	     kResultFalse},
	    {"a text message without attribute list",
	     owned (static_cast<IMessage*> (new MessageWithoutAttributes ("TextMessage"))), kResultFalse},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ (connectionPoint ()->notify (c.sent), c.expected) << c.name;
		EXPECT_EQ (meters (), unchanged ()) << c.name;
	}
	IPtr<IMessage> wrongType = message ("MeterData", nullptr, 0);
	wrongType->getAttributes ()->setInt ("data", 16);
	EXPECT_EQ (connectionPoint ()->notify (wrongType), kResultFalse) << "data that is no binary";
	EXPECT_EQ (meters (), unchanged ());
	EXPECT_EQ (connectionPoint ()->notify (nullptr), kInvalidArgument);
}

TEST_F (ControllerTest, HandsOutItsInterfacesButNotUnitInfo)
{
	struct Case
	{
		const char* name;
		const TUID& iid;
		FUnknown* expected;
	};
	auto* object = static_cast<Zelvo::QuorlmontProcessorController*> (controller.get ());
	const Case cases[] = {
	    {"IEditController", IEditController::iid, static_cast<IEditController*> (object)},
	    {"IEditController2", IEditController2::iid, static_cast<IEditController2*> (object)},
	    {"IPluginBase", IPluginBase::iid, static_cast<IPluginBase*> (static_cast<ComponentBase*> (object))},
	    {"IConnectionPoint", IConnectionPoint::iid, static_cast<IConnectionPoint*> (object)},
	    {"FUnknown", FUnknown::iid, static_cast<FUnknown*> (static_cast<FObject*> (object))},
	    {"IDependent", IDependent::iid, static_cast<IDependent*> (object)},
	    {"FObject", FObject::iid, static_cast<FObject*> (object)},
	};
	for (const Case& c : cases)
	{
		const uint32 before = controller->addRef () - 1;
		controller->release ();
		void* answer = nullptr;
		ASSERT_EQ (controller->queryInterface (c.iid, &answer), kResultOk) << c.name;
		EXPECT_EQ (answer, c.expected) << c.name;
		EXPECT_EQ (controller->addRef (), before + 2) << c.name << ": one more reference";
		controller->release ();
		static_cast<FUnknown*> (answer)->release ();
	}

	for (const FUID* iid : {&IUnitInfo::iid, &IComponent::iid})
	{
		void* answer = reinterpret_cast<void*> (0x1);
		EXPECT_EQ (controller->queryInterface (*iid, &answer), kNoInterface);
		EXPECT_EQ (answer, nullptr);
	}
	EXPECT_EQ (controller->queryInterface (IEditController::iid, nullptr), kInvalidArgument);
	EXPECT_TRUE (object->isA (EditControllerEx1::getFClassID ())) << "no class name of its own";
}

TEST (ControllerLifetime, OneReferenceFromCreateInstanceAndTheLastReleaseDestroys)
{
	FUnknown* created = Zelvo::QuorlmontProcessorController::createInstance (nullptr);
	ASSERT_NE (created, nullptr);
	FUnknownPtr<IEditController> asController (created);
	EXPECT_EQ (static_cast<FUnknown*> (asController.get ()), created)
	    << "the create function answers with the IEditController interface";
	EXPECT_EQ (asController->getParameterCount (), 0) << "no parameters before initialize";
	asController = nullptr;
	EXPECT_EQ (created->release (), 0u);
}

} // namespace
