// The controller as a host drives it through the built module: created beside the processor,
// given the processor's state, following the processor's meters.

#include "loadedplugin.h"

#include "processor/quorlmontids.h"

#include "base/source/fstring.h"
#include "pluginterfaces/vst/ivstunits.h"

#include <cstdint>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Zelvo::EndToEnd::LoadedPluginTest;

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST_F (LoadedPluginTest, TheHostMakesTheControllerTheProcessorNames)
{
	IEditController* controller = instance->controller ();
	ASSERT_NE (controller, nullptr);
	// Listed in index order; the loop also expects each parameter's ID to equal its index, so the
	// IDs run 0 to 4 in this order.
	const char* titles[] = {"Reverb Mode", "Input Meter L", "Input Meter R", "Output Meter L",
	                        "Output Meter R"};
	ASSERT_EQ (controller->getParameterCount (), 5);
	for (int32 index = 0; index < 5; ++index)
	{
		ParameterInfo info {};
		ASSERT_EQ (controller->getParameterInfo (index, info), kResultOk);
		String title (info.title);
		title.toMultiByte (kCP_Utf8);
		EXPECT_EQ (std::string (title.text8 ()), titles[index]);
		EXPECT_EQ (info.id, static_cast<ParamID> (index));
	}

	// Starts non-null so that the check below proves queryInterface wrote nullptr when refusing,
	// rather than leaving the pointer as it was.
	void* unitInfo = reinterpret_cast<void*> (0x1);
	EXPECT_EQ (controller->queryInterface (IUnitInfo::iid, &unitInfo), kNoInterface);
	EXPECT_EQ (unitInfo, nullptr) << "hosts get no unit information";
	// Converts only if the controller implements IConnectionPoint, the interface through which a
	// host connects it to the processor.
	FUnknownPtr<IConnectionPoint> connectionPoint (controller);
	EXPECT_TRUE (connectionPoint);
}

TEST_F (LoadedPluginTest, TheControllerShowsTheModeOfTheProcessorsState)
{
	struct Case
	{
		const char* name;
		Bytes state;
		ParamValue shown;
	};
	// The cases run in order on one instance. The shown values fit the first byte divided by 4, so
	// Hall's 2 gives 0.5. The 7 shows as 4 would, and the three-byte state leaves the 1.0 of the
	// case before.
	const Case cases[] = {
	    {"Hall", {2, 0, 0, 0}, 0.5},
	    {"Cosmos", {4, 0, 0, 0}, 1.0},
	    {"7, kept by the processor as Cosmos", {7, 0, 0, 0}, 1.0},
	    {"three bytes: as before", {1, 0, 0}, 1.0},
	    {"Room", {0, 0, 0, 0}, 0.0},
	};
	EXPECT_EQ (instance->controller ()->getParamNormalized (Zelvo::kParamReverbMode), 0.0)
	    << "a new instance shows Room";
	for (const Case& c : cases)
	{
		ASSERT_EQ (instance->setState (c.state), kResultOk) << c.name;
		EXPECT_EQ (instance->controller ()->getParamNormalized (Zelvo::kParamReverbMode), c.shown)
		    << c.name;
	}
}

TEST_F (LoadedPluginTest, AudioMovesTheControllersMeters)
{
	ASSERT_EQ (instance->setupProcessing (44100.0, 1024), kResultOk);
	ASSERT_EQ (instance->setActive (true), kResultOk);
	IEditController& controller = *instance->controller ();
	for (int32 channel = 0; channel < 2; ++channel)
	{
		// Input bus 0. The wave flips sign every 32 samples, but every sample has magnitude 0.5,
		// so the block's peak is exactly 0.5.
		float* samples = instance->processData ().getChannel (kInput, 0, channel);
		for (int32 i = 0; i < 1024; ++i)
			samples[i] = (i % 64) < 32 ? 0.5f : -0.5f;
	}
	ASSERT_EQ (instance->process (1024), kResultOk);
	// A square wave of 0.5 is -6 dBFS: (−6.02 + 72) / 84.
	EXPECT_NEAR (controller.getParamNormalized (Zelvo::kParamInputMeterL), 0.7855, 0.001);
	EXPECT_NEAR (controller.getParamNormalized (Zelvo::kParamInputMeterR), 0.7855, 0.001);

	for (int32 channel = 0; channel < 2; ++channel)
	{
		float* samples = instance->processData ().getChannel (kInput, 0, channel);
		std::fill_n (samples, 1024, 0.0f);
	}
	// The held peaks fall by 0.9995 a sample: from -6 dB below -72 dB within 15200 samples.
	for (int block = 0; block < 16; ++block)
		ASSERT_EQ (instance->process (1024), kResultOk);
	// Exactly 0.0: 16 blocks are 16384 samples, past the 15200 needed, and a level under -72 dB
	// sits at the bottom of the (dB + 72) / 84 scale.
	EXPECT_EQ (controller.getParamNormalized (Zelvo::kParamInputMeterL), 0.0)
	    << "silence lets the input meters fall to the bottom";
	// By that scale, 0.3 is 0.3 * 84 - 72 = -46.8 dB, so the output still carries the reverb's
	// tail after the input went silent.
	EXPECT_GT (controller.getParamNormalized (Zelvo::kParamOutputMeterL), 0.3)
	    << "the tail rings on";
	EXPECT_GT (controller.getParamNormalized (Zelvo::kParamOutputMeterR), 0.3)
	    << "the tail rings on";
	// The handler records the controller's calls to the host; meter values reach the controller
	// without any beginEdit or performEdit.
	EXPECT_TRUE (instance->componentHandler ().calls ().empty ()) << "meters are no edits";
}

} // namespace
