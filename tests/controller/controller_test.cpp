// The edit controller: its parameters, the processor's state, the meter messages and the
// interfaces it hands out.

#include "controllertest.h"
#include "messagewithoutattributes.h"

#include "host/bytestream.h"
#include "host/plugininstance.h"
#include "processor/quorlmontids.h"
#include "processor/quorlmontprocessor.h"
#include "views/viewcreators.h"

#include "base/source/fstring.h"
#include "pluginterfaces/base/fstrdefs.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "public.sdk/source/vst/vstparameters.h"
#include "vstgui/uidescription/uiviewfactory.h"

#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Zelvo::Testing::ControllerTest;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Converts a NUL-terminated UTF-16 string to UTF-8 by way of String::toMultiByte, so that
// EXPECT_EQ can compare it with narrow literals and print readable failures.
std::string toUtf8 (const TChar* text)
{
	String converted (text);
	converted.toMultiByte (kCP_Utf8);
	return converted.text8 ();
}

int64 positionOf (IBStream& stream)
{
	// Starts at -1, so a tell that leaves it untouched reports -1 and not a believable byte count.
	int64 position = -1;
	stream.tell (&position);
	return position;
}

// One row of the expected parameter list; a row's place in kExpectedParameters is both its
// parameter index and its ID.
struct ExpectedParameter
{
	ParamID id;
	const char* title;
	int32 flags;
	int32 stepCount;
};

// The order matters: expectParametersAtTheirDefaults asks getParameterInfo for row i. The mode's
// stepCount of 4 gives five list entries at normalized 0, 0.25, 0.5, 0.75 and 1. The four meters
// are read-only and continuous, with a stepCount of 0.
const ExpectedParameter kExpectedParameters[] = {
    {0, "Reverb Mode", ParameterInfo::kCanAutomate | ParameterInfo::kIsList, 4},
    {1, "Input Meter L", ParameterInfo::kIsReadOnly, 0},
    {2, "Input Meter R", ParameterInfo::kIsReadOnly, 0},
    {3, "Output Meter L", ParameterInfo::kIsReadOnly, 0},
    {4, "Output Meter R", ParameterInfo::kIsReadOnly, 0},
};

// Checks the full parameter list against kExpectedParameters: count, IDs, titles, empty short
// titles and units, flags, steps, root unit, and both the default and the current value at 0. Used
// after the first initialize and again after terminate and initialize.
void expectParametersAtTheirDefaults (IEditController& controller)
{
	// An ASSERT here returns from this helper before the loop can index past the five rows.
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

// The mode's text at each step k * 0.25, where k is the step. For example, mode 3 gives 0.75,
// which shows as "Cathedral".
TEST_F (ControllerTest, FiveParametersAfterInitialize)
{
	expectParametersAtTheirDefaults (*controller);
	const char* names[] = {"Room", "Plate", "Hall", "Cathedral", "Cosmos"};
	for (int mode = 0; mode < 5; ++mode)
	{
		String128 text {};
		ASSERT_EQ (controller->getParamStringByValue (Zelvo::kParamReverbMode, mode * 0.25, text),
		           kResultOk);
		EXPECT_EQ (toUtf8 (text), names[mode]) << "mode " << mode;
	}
}

// Every bad argument must come back as a result code and not as a crash or exception. A bad index
// or a null pointer gives kInvalidArgument. An unknown ID or text that does not parse gives
// kResultFalse.
TEST_F (ControllerTest, ArgumentsOutOfRangeAreAnsweredNotThrown)
{
	ParameterInfo info {};
	String128 text {};
	ParamValue value = 0.0;
	// Non-const arrays, because getParamValueByString takes a non-const TChar pointer.
	TChar room[] = STR16 ("Room");
	TChar unknownName[] = STR16 ("Spring");
	// 0xDC00 is a low surrogate with no high surrogate before it, so this is not valid UTF-16.
	TChar loneSurrogate[] = {0xDC00, 0};
	struct Case
	{
		const char* name;
		// A std::function lets calls with different signatures sit in one table. The lambdas
		// capture info, text and value by reference.
		std::function<tresult ()> call;
		tresult expected;
	};
	const Case cases[] = {
	    {"getParameterInfo (5)", [&] { return controller->getParameterInfo (5, info); },
	     kInvalidArgument},
	    {"getParameterInfo (-1)", [&] { return controller->getParameterInfo (-1, info); },
	     kInvalidArgument},
	    {"getParameterInfo (smallest int32)",
	     [&] { return controller->getParameterInfo (std::numeric_limits<int32>::min (), info); },
	     kInvalidArgument},
	    {"getParamStringByValue of ID 5",
	     [&] { return controller->getParamStringByValue (5, 0.5, text); }, kResultFalse},
	    {"getParamStringByValue of ID 0xFFFFFFFF",
	     [&] { return controller->getParamStringByValue (0xFFFFFFFF, 0.5, text); }, kResultFalse},
	    {"getParamStringByValue without a string",
	     [&] { return controller->getParamStringByValue (0, 0.5, nullptr); }, kInvalidArgument},
	    {"getParamValueByString of ID 5",
	     [&] { return controller->getParamValueByString (5, room, value); }, kResultFalse},
	    {"getParamValueByString without a string",
	     [&] { return controller->getParamValueByString (0, nullptr, value); }, kInvalidArgument},
	    {"getParamValueByString of a meter without a string",
	     [&] { return controller->getParamValueByString (1, nullptr, value); }, kInvalidArgument},
	    {"getParamValueByString of a name not in the list",
	     [&] { return controller->getParamValueByString (0, unknownName, value); }, kResultFalse},
	    {"getParamValueByString of a meter with text that is no number",
	     [&] { return controller->getParamValueByString (1, unknownName, value); }, kResultFalse},
	    {"getParamValueByString of a meter with text that is no UTF-16",
	     [&] { return controller->getParamValueByString (1, loneSurrogate, value); }, kResultFalse},
	    {"setParamNormalized of ID 5", [&] { return controller->setParamNormalized (5, 0.5); },
	     kResultFalse},
	};
	for (const Case& c : cases)
		EXPECT_EQ (c.call (), c.expected) << c.name;
	// After all the failed calls, a valid index still works and fills info, which shows the bad
	// calls left the controller usable.
	EXPECT_EQ (controller->getParameterInfo (4, info), kResultOk);
	EXPECT_EQ (info.id, Zelvo::kParamOutputMeterR);
}

// Out-of-range and non-finite inputs are clamped to [0, 1]. The mode sends NaN to 0 (Room), while
// the meters send NaN to the top, 1.
TEST_F (ControllerTest, ValuesOutOfRangeAreLimited)
{
	constexpr double kNaN = std::numeric_limits<double>::quiet_NaN ();
	constexpr double kInfinity = std::numeric_limits<double>::infinity ();
	struct Case
	{
		const char* name;
		ParamID id;
		ParamValue value;
		ParamValue held; // also the value that the same number gives as a plain value
		const char* shown;
		ParamValue plain;
	};
	// For example, mode 1e30 clamps to normalized 1.0. Its plain value is 1.0 × stepCount 4 = 4,
	// which shows as "Cosmos".
	const Case cases[] = {
	    {"mode NaN: Room, as the processor plays it", 0, kNaN, 0.0, "Room", 0.0},
	    {"mode -1", 0, -1.0, 0.0, "Room", 0.0},
	    {"mode -infinity", 0, -kInfinity, 0.0, "Room", 0.0},
	    {"mode +infinity", 0, kInfinity, 1.0, "Cosmos", 4.0},
	    {"mode 1e30", 0, 1e30, 1.0, "Cosmos", 4.0},
	    {"meter NaN", 1, kNaN, 1.0, "1.0000", 1.0},
	    {"meter 1e300", 2, 1e300, 1.0, "1.0000", 1.0},
	    {"meter -1e300", 3, -1e300, 0.0, "0.0000", 0.0},
	    {"meter +infinity", 4, kInfinity, 1.0, "1.0000", 1.0},
	    {"meter 0.25", 4, 0.25, 0.25, "0.2500", 0.25},
	};
	for (const Case& c : cases)
	{
		// Resets to 0.5 first, so the held value has to come from this set. A set that was ignored
		// would leave 0.5 and fail the check.
		controller->setParamNormalized (c.id, 0.5);
		EXPECT_EQ (controller->setParamNormalized (c.id, c.value), kResultOk) << c.name;
		EXPECT_EQ (controller->getParamNormalized (c.id), c.held) << c.name;
		String128 text {};
		// Asks for the text of the raw, unclamped value, so the text conversion has to clamp on
		// its own.
		EXPECT_EQ (controller->getParamStringByValue (c.id, c.value, text), kResultOk) << c.name;
		EXPECT_EQ (toUtf8 (text), c.shown) << c.name;
		EXPECT_EQ (controller->normalizedParamToPlain (c.id, c.value), c.plain) << c.name;
		// Treats c.value as a plain value. Mode 1e30 clamps to 4 and gives 4 / 4 = 1.0; meters map
		// plain to normalized one to one. Either way the result is the same as held.
		EXPECT_EQ (controller->plainParamToNormalized (c.id, c.value), c.held) << c.name;
	}

	struct Text
	{
		const TChar* text;
		ParamValue value;
	};
	// Meter text parses as a number and is then clamped. "2" gives 1.0, "-3" gives 0.0, and "nan"
	// gives 1.0, which follows the NaN-to-top rule.
	for (const Text& t : {Text {STR16 ("0.5"), 0.5}, Text {STR16 ("2"), 1.0},
	                      Text {STR16 ("-3"), 0.0}, Text {STR16 ("nan"), 1.0}})
	{
		// Starts at -1, outside the clamped range, so an untouched output cannot pass.
		ParamValue value = -1.0;
		EXPECT_EQ (controller->getParamValueByString (Zelvo::kParamInputMeterL,
		                                              const_cast<TChar*> (t.text), value),
		           kResultOk)
		    << toUtf8 (t.text);
		EXPECT_EQ (value, t.value) << toUtf8 (t.text);
	}
}

/** The mode that a processor plays after a block whose mode queue ends at value, read from the
    state that the processor saves. */
class PlayedMode
{
public:
	// owned() takes over the single reference that createInstance returns. The error text is
	// dropped; instance stays null on failure, which the test checks with ASSERT_TRUE.
	PlayedMode ()
	{
		IPtr<FUnknown> processor =
		    owned (Zelvo::QuorlmontProcessorProcessor::createInstance (nullptr));
		std::string error;
		instance = Zelvo::Host::PluginInstance::fromComponent (FUnknownPtr<IComponent> (processor),
		                                                       host, error);
	}

	// Queues the mode value and runs one block so the processor applies it. It then reads the
	// saved state, which must be exactly four bytes, and copies those bytes into an int32.
	int32 operator() (ParamValue value)
	{
		instance->setParameter (Zelvo::kParamReverbMode, value);
		EXPECT_EQ (instance->process (0), kResultOk);
		std::vector<std::uint8_t> state;
		EXPECT_EQ (instance->getState (state), kResultOk);
		EXPECT_EQ (state.size (), 4u);
		// Starts at -1, which the caller's range check would reject.
		int32 mode = -1;
		std::memcpy (&mode, state.data (), sizeof (mode));
		return mode;
	}

	// Declared before instance, so the instance is destroyed first and the host it was created
	// with outlives it.
	Zelvo::Host::PluginHostApplication host;
	std::unique_ptr<Zelvo::Host::PluginInstance> instance;
};

TEST_F (ControllerTest, ShowsAndConvertsTheModeThatTheProcessorPlays)
{
	PlayedMode playedMode;
	ASSERT_TRUE (playedMode.instance);
	std::vector<ParamValue> values;
	// 4001 evenly spaced values from 0 to 1 in steps of 0.00025, including the exact quarter
	// points.
	for (int step = 0; step <= 4000; ++step)
		values.push_back (step / 4000.0);
	// The largest double just below each midpoint between two neighbouring steps. This is where
	// two mappings that round differently would disagree.
	for (double boundary : {0.125, 0.375, 0.625, 0.875})
		values.push_back (std::nextafter (boundary, 0.0));
	values.insert (values.end (), {-0.5, 2.0, std::numeric_limits<double>::quiet_NaN (),
	                               std::numeric_limits<double>::infinity (),
	                               -std::numeric_limits<double>::infinity ()});

	for (ParamValue value : values)
	{
		// The processor's answer is the reference that the controller's text, plain value and
		// round trip must match.
		const int32 mode = playedMode (value);
		ASSERT_GE (mode, 0) << "value " << value;
		ASSERT_LE (mode, 4) << "value " << value;
		const char* name = Zelvo::kReverbModeNames[static_cast<size_t> (mode)];

		String128 text {};
		ASSERT_EQ (controller->getParamStringByValue (Zelvo::kParamReverbMode, value, text),
		           kResultOk);
		EXPECT_EQ (toUtf8 (text), name) << "value " << value;
		EXPECT_EQ (controller->normalizedParamToPlain (Zelvo::kParamReverbMode, value), mode)
		    << "value " << value;

		ParamValue fromName = -1.0;
		// Builds UTF-16 by widening each char. This works only because the mode names are ASCII.
		std::basic_string<TChar> nameText (name, name + std::strlen (name));
		EXPECT_EQ (
		    controller->getParamValueByString (Zelvo::kParamReverbMode, nameText.data (), fromName),
		    kResultOk)
		    << name;
		EXPECT_EQ (fromName, mode * 0.25) << name;
		EXPECT_EQ (controller->plainParamToNormalized (Zelvo::kParamReverbMode, mode), mode * 0.25)
		    << name;

		// A value that the controller holds reads as the processor reads it.
		controller->setParamNormalized (Zelvo::kParamReverbMode, value);
		// Sends the clamped value the controller now holds back through the processor; it must
		// play the same mode.
		EXPECT_EQ (playedMode (controller->getParamNormalized (Zelvo::kParamReverbMode)), mode)
		    << "value " << value;
	}
}

// initialize registers these names with VSTGUI's global UIViewFactory, so a description file can
// create the views by name.
TEST_F (ControllerTest, InitializeRegistersTheCustomViews)
{
	for (const char* name : {"LEDMeterView", "ButtonLEDIndicator", "ButtonSelectionFrame"})
		EXPECT_NE (VSTGUI::UIViewFactory::getViewCreator (name), nullptr) << name;
}

TEST_F (ControllerTest, ASecondInitializeFailsAndChangesNothing)
{
	controller->setParamNormalized (Zelvo::kParamReverbMode, 0.5);
	// A second initialize returns kResultFalse. The unchanged count and mode value show it did not
	// rebuild the list.
	EXPECT_EQ (controller->initialize (hostContext ()), kResultFalse);
	EXPECT_EQ (controller->getParameterCount (), 5);
	EXPECT_EQ (controller->getParamNormalized (Zelvo::kParamReverbMode), 0.5);
}

TEST_F (ControllerTest, TerminateThenInitializeStartsAgainFromTheDefaults)
{
	controller->setParamNormalized (Zelvo::kParamReverbMode, 0.75);
	controller->setParamNormalized (Zelvo::kParamOutputMeterR, 0.3);
	// terminate empties the parameter list. The next initialize must rebuild it, so the changed
	// mode and meter do not carry over.
	ASSERT_EQ (controller->terminate (), kResultOk);
	EXPECT_EQ (controller->getParameterCount (), 0);
	ASSERT_EQ (controller->initialize (hostContext ()), kResultOk);
	expectParametersAtTheirDefaults (*controller);
}

// setComponentState reads the mode as a four-byte int32 and clamps it to 0–4. For example, the
// bytes read as 7 give Cosmos, 1.0. A read of fewer than four bytes leaves the mode alone, but
// still reports kResultOk.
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
		// Each case starts from 0.25 (Plate), so the cases that must leave the mode alone can be
		// told apart from a reset to 0.
		controller->setParamNormalized (Zelvo::kParamReverbMode, kBefore);
		IPtr<MemoryStream> stream = Zelvo::Host::streamOf (c.stream);
		EXPECT_EQ (controller->setComponentState (stream), kResultOk) << c.name;
		EXPECT_EQ (controller->getParamNormalized (Zelvo::kParamReverbMode), c.mode) << c.name;
		// The stream position shows how much was read: exactly four bytes even from eight, and the
		// three available bytes from a short stream.
		EXPECT_EQ (positionOf (*stream), c.bytesRead) << c.name;
	}
	controller->setParamNormalized (Zelvo::kParamReverbMode, kBefore);
	EXPECT_EQ (controller->setComponentState (nullptr), kResultFalse);
	EXPECT_EQ (controller->getParamNormalized (Zelvo::kParamReverbMode), kBefore) << "null stream";
}

// The controller keeps no state of its own. getState writes nothing and setState reads nothing,
// even bytes that would mean Hall as component state. Null streams are accepted with kResultOk.
TEST_F (ControllerTest, OwnStateIsEmpty)
{
	IPtr<MemoryStream> stream = Zelvo::Host::streamOf ({});
	EXPECT_EQ (controller->getState (stream), kResultOk);
	EXPECT_EQ (stream->getSize (), 0) << "getState writes nothing";
	IPtr<MemoryStream> stored = Zelvo::Host::streamOf ({0x02, 0, 0, 0});
	EXPECT_EQ (controller->setState (stored), kResultOk);
	EXPECT_EQ (positionOf (*stored), 0) << "setState reads nothing";
	EXPECT_EQ (controller->getParamNormalized (Zelvo::kParamReverbMode), 0.0);
	EXPECT_EQ (controller->getState (nullptr), kResultOk);
	EXPECT_EQ (controller->setState (nullptr), kResultOk);
}

using Zelvo::Testing::MessageWithoutAttributes;

// Before each test, gives the four meters distinct values, so any change a message makes is
// visible.
class NotifyTest : public ControllerTest
{
protected:
	// Indexed by meter ID minus one; the meters are IDs 1 to 4.
	static constexpr double kBefore[] = {0.125, 0.25, 0.375, 0.5};

	void SetUp () override
	{
		ControllerTest::SetUp ();
		for (ParamID id = 1; id <= 4; ++id)
			controller->setParamNormalized (id, kBefore[id - 1]);
	}

	// Queries the controller for IConnectionPoint on each call.
	FUnknownPtr<IConnectionPoint> connectionPoint ()
	{
		return FUnknownPtr<IConnectionPoint> (controller);
	}

	/** A host message with the ID and, unless data is null, the binary attribute "data". */
	static IPtr<IMessage> message (const char* id, const void* data, uint32 size)
	{
		// owned() adopts the new HostMessage's first reference. A null id skips setMessageID, so a
		// message with no ID can be tested.
		IPtr<IMessage> made = owned (static_cast<IMessage*> (new HostMessage));
		if (id)
			made->setMessageID (id);
		if (data)
			made->getAttributes ()->setBinary ("data", data, size);
		return made;
	}

	// The four meter values in ID order 1 to 4, to compare with kBefore or an expected row.
	std::vector<double> meters () const
	{
		std::vector<double> values;
		for (ParamID id = 1; id <= 4; ++id)
			values.push_back (controller->getParamNormalized (id));
		return values;
	}
	static std::vector<double> unchanged () { return {std::begin (kBefore), std::end (kBefore)}; }
};

// The four floats of a MeterValues go as one binary "data" attribute. Each is clamped to [0, 1],
// and NaN becomes 1.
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

// A notify on another thread returns kResultOk, and its values can be read on this thread right
// after join. The controller sets them immediately and does not defer them.
TEST_F (NotifyTest, MeterDataOnAnotherThreadReachesTheHostAtOnce)
{
	const Zelvo::MeterValues sent {0.5f, 0.25f, 1.5f, 0.0f};
	auto meterData = message ("MeterData", &sent, sizeof (sent));
	FUnknownPtr<IConnectionPoint> peer = connectionPoint ();
	tresult result = kResultFalse;
	// result is captured by reference and read only after join, so the two threads never touch it
	// at the same time.
	std::thread audio ([&] { result = peer->notify (meterData); });
	audio.join ();
	EXPECT_EQ (result, kResultOk);
	EXPECT_EQ (meters (), (std::vector<double> {0.5, 0.25, 1.0, 0.0}));
}

// Only a message with the exact ID "MeterData" and a binary "data" attribute of the right size
// moves the meters. Each other message gets kResultFalse and leaves all four values as they were.
TEST_F (NotifyTest, OtherMessagesLeaveTheMetersAlone)
{
	// Three and five floats, one fewer and one more than the four that good is built from.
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
	    {"no attribute list",
	     owned (static_cast<IMessage*> (new MessageWithoutAttributes ("MeterData"))), kResultFalse},
	    {"a text message without attribute list",
	     owned (static_cast<IMessage*> (new MessageWithoutAttributes ("TextMessage"))),
	     kResultFalse},
	};
	for (const Case& c : cases)
	{
		EXPECT_EQ (connectionPoint ()->notify (c.sent), c.expected) << c.name;
		EXPECT_EQ (meters (), unchanged ()) << c.name;
	}
	// A "data" attribute stored as an integer and not as binary must be refused.
	IPtr<IMessage> wrongType = message ("MeterData", nullptr, 0);
	wrongType->getAttributes ()->setInt ("data", 16);
	EXPECT_EQ (connectionPoint ()->notify (wrongType), kResultFalse) << "data that is no binary";
	EXPECT_EQ (meters (), unchanged ());
	// A null message gets kInvalidArgument, unlike the kResultFalse of a message that is only
	// unsuitable.
	EXPECT_EQ (connectionPoint ()->notify (nullptr), kInvalidArgument);
}

// Each interface the controller offers comes back as the exact sub-object pointer and with one
// added reference. IUnitInfo and IComponent are refused, and the out pointer is cleared.
TEST_F (ControllerTest, HandsOutItsInterfacesButNotUnitInfo)
{
	struct Case
	{
		const char* name;
		const TUID& iid;
		FUnknown* expected;
	};
	// The controller is known to be this concrete class, so the expected pointers can be computed
	// with static casts.
	auto* object = static_cast<Zelvo::QuorlmontProcessorController*> (controller.get ());
	const Case cases[] = {
	    {"IEditController", IEditController::iid, static_cast<IEditController*> (object)},
	    {"IEditController2", IEditController2::iid, static_cast<IEditController2*> (object)},
	    {"IPluginBase", IPluginBase::iid,
	     static_cast<IPluginBase*> (static_cast<ComponentBase*> (object))},
	    {"IConnectionPoint", IConnectionPoint::iid, static_cast<IConnectionPoint*> (object)},
	    {"FUnknown", FUnknown::iid, static_cast<FUnknown*> (static_cast<FObject*> (object))},
	    {"IDependent", IDependent::iid, static_cast<IDependent*> (object)},
	    {"FObject", FObject::iid, static_cast<FObject*> (object)},
	};
	for (const Case& c : cases)
	{
		// Reads the current count without changing it. addRef returns the count after
		// incrementing, so a count of 1 makes addRef return 2, and before is 1.
		const uint32 before = controller->addRef () - 1;
		controller->release ();
		void* answer = nullptr;
		ASSERT_EQ (controller->queryInterface (c.iid, &answer), kResultOk) << c.name;
		EXPECT_EQ (answer, c.expected) << c.name;
		// queryInterface added one reference, so this addRef must return before + 2.
		EXPECT_EQ (controller->addRef (), before + 2) << c.name << ": one more reference";
		controller->release ();
		// Drops the reference that queryInterface added, so the next case starts from the same
		// count.
		static_cast<FUnknown*> (answer)->release ();
	}

	for (const FUID* iid : {&IUnitInfo::iid, &IComponent::iid})
	{
		// Preset to a non-null value, so the test sees queryInterface clear it on refusal.
		void* answer = reinterpret_cast<void*> (0x1);
		EXPECT_EQ (controller->queryInterface (*iid, &answer), kNoInterface);
		EXPECT_EQ (answer, nullptr);
	}
	EXPECT_EQ (controller->queryInterface (IEditController::iid, nullptr), kInvalidArgument);
	// isA reports the SDK base class ID, so the controller declares no FObject class ID of its
	// own.
	EXPECT_TRUE (object->isA (EditControllerEx1::getFClassID ())) << "no class name of its own";
}

TEST (ControllerLifetime, OneReferenceFromCreateInstanceAndTheLastReleaseDestroys)
{
	// createInstance hands over one reference; FUnknownPtr adds a second and drops it when set to
	// nullptr.
	FUnknown* created = Zelvo::QuorlmontProcessorController::createInstance (nullptr);
	ASSERT_NE (created, nullptr);
	FUnknownPtr<IEditController> asController (created);
	EXPECT_EQ (static_cast<FUnknown*> (asController.get ()), created)
	    << "the create function answers with the IEditController interface";
	EXPECT_EQ (asController->getParameterCount (), 0) << "no parameters before initialize";
	asController = nullptr;
	// The last release returns 0, which means the object was destroyed then.
	EXPECT_EQ (created->release (), 0u);
}

} // namespace
