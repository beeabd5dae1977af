// The controller when memory runs out: its VST 3 calls report it and let no exception out.
//
// This executable fails allocations on request (allocationcontrol.h). Each test walks the
// point of failure through every allocation of the call, from the first on, until the call
// needs no more than it was allowed.

#include "allocationcontrol.h"
#include "controllertest.h"

#include "processor/quorlmontids.h"

#include "pluginterfaces/gui/iplugview.h"
#include "public.sdk/source/common/memorystream.h"
#include "public.sdk/source/vst/vstparameters.h"
#include "vstgui/lib/vstguiinit.h"
#include "vstgui/plugin-bindings/offscreenplugview.h"

#include <memory>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Zelvo::Testing::ControllerTest;
using Zelvo::Testing::meterMessage;
using Zelvo::Testing::withAllocationsFailingAfter;

namespace {

/** Enough successes for every call below: the walks stop long before. */
constexpr long kMostAllocations = 100000;

// Lets 0, 1, 2, … allocations succeed before the rest fail; a null instance is the accepted
// outcome, and the first non-null one is released and ends the walk.
TEST (ControllerWithoutMemory, CreateInstanceGivesNull)
{
	long successes = 0;
	for (; successes < kMostAllocations; ++successes)
	{
		FUnknown* created = nullptr;
		withAllocationsFailingAfter (successes, [&] {
			created = Zelvo::QuorlmontProcessorController::createInstance (nullptr);
		});
		if (created)
		{
			created->release ();
			break;
		}
	}
	// Reaching the limit would mean createInstance never produced an instance.
	EXPECT_LT (successes, kMostAllocations);
}

// Each attempt uses a fresh controller, so a failure at one allocation cannot leave state behind
// for the next attempt.
TEST (ControllerWithoutMemory, InitializeReportsItAndCanBeRepeated)
{
	Zelvo::Host::PluginHostApplication host;
	FUnknown* context = static_cast<IHostApplication*> (&host);
	long successes = 0;
	for (; successes < kMostAllocations; ++successes)
	{
		IPtr<FUnknown> created =
		    owned (Zelvo::QuorlmontProcessorController::createInstance (nullptr));
		FUnknownPtr<IEditController> controller (created);
		ASSERT_TRUE (controller);
		tresult result = kResultFalse;
		withAllocationsFailingAfter (successes, [&] { result = controller->initialize (context); });
		if (result == kResultOk)
		{
			EXPECT_EQ (controller->getParameterCount (), 5);
			controller->terminate ();
			break;
		}
		// A failed initialize must report kOutOfMemory, leave no parameters, and let an immediate
		// retry with memory succeed with all 5 parameters.
		EXPECT_EQ (result, kOutOfMemory) << "after " << successes << " allocations";
		EXPECT_EQ (controller->getParameterCount (), 0) << "after " << successes << " allocations";
		EXPECT_EQ (controller->initialize (context), kResultOk)
		    << "after " << successes << " allocations: the host may try again";
		EXPECT_EQ (controller->getParameterCount (), 5) << "after " << successes << " allocations";
		controller->terminate ();
	}
	// Above 0 shows that the attempt allowed no allocation at all failed.
	EXPECT_GT (successes, 0) << "initialize allocates";
	EXPECT_LT (successes, kMostAllocations);
}

class ControllerWithEditorTest : public ControllerTest
{
protected:
	void SetUp () override
	{
		// The resource folder is set before the base fixture starts and reset to empty only after
		// it has ended, so it covers the whole test.
		VSTGUI::setResourceFolder (QUORLMONT_RESOURCES_DIR);
		ControllerTest::SetUp ();
	}
	void TearDown () override
	{
		ControllerTest::TearDown ();
		VSTGUI::setResourceFolder ({});
	}
};

// The same walk as for createInstance, here for the editor: a null view is accepted, and the first
// view returned ends it.
TEST_F (ControllerWithEditorTest, CreateViewGivesNull)
{
	long successes = 0;
	for (; successes < kMostAllocations; ++successes)
	{
		IPlugView* view = nullptr;
		withAllocationsFailingAfter (successes, [&] { view = controller->createView ("editor"); });
		if (view)
		{
			view->release ();
			break;
		}
	}
	EXPECT_LT (successes, kMostAllocations);
}

// A component state of one int32 mode, rewound so the reader starts at its first byte.
IPtr<IBStream> stateStream (int32 mode)
{
	IPtr<MemoryStream> stream = owned (new MemoryStream);
	stream->write (&mode, sizeof (mode), nullptr);
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	return stream;
}

TEST_F (ControllerWithEditorTest, AnOpenEditorFollowsTheMetersWithoutAllocating)
{
	IPtr<IPlugView> view = owned (controller->createView ("editor"));
	ASSERT_TRUE (view);
	ASSERT_EQ (view->attached (nullptr, VSTGUI::kPlatformTypeOffscreen), kResultOk);
	FUnknownPtr<IConnectionPoint> connectionPoint (controller);
	// Each level is sent twice, once on this thread and once on a separate thread. Neither notify
	// may allocate while the editor is open.
	for (float level : {0.5f, 0.9f, 0.0f, 0.75f})
	{
		IPtr<IMessage> message = meterMessage ({level, level, level, level});
		EXPECT_EQ (Zelvo::Testing::allocationsDuring ([&] { connectionPoint->notify (message); }),
		           0)
		    << "on the editor's thread, level " << level;
		// The complementary level, e.g. 0.9 then 0.1, so the meter values change between the two
		// calls, except at 0.5.
		message = meterMessage ({1.0f - level, 1.0f - level, 1.0f - level, 1.0f - level});
		// -1 marks a count the thread never wrote, which fails the check below.
		long elsewhere = -1;
		std::thread audio ([&] {
			elsewhere =
			    Zelvo::Testing::allocationsDuring ([&] { connectionPoint->notify (message); });
		});
		audio.join ();
		EXPECT_EQ (elsewhere, 0) << "on another thread, level " << 1.0f - level;
	}
	view->removed ();
}

/** A dependent of a parameter that allocates whenever the parameter changes. */
class AllocatingDependent : public FObject
{
public:
	// make_unique allocates on every update, so any change notification sent to this dependent
	// needs memory.
	void PLUGIN_API update (FUnknown*, int32 message) override
	{
		last = std::make_unique<int32> (message);
	}
	std::unique_ptr<int32> last;
};

TEST_F (ControllerTest, ADependentWithoutMemoryIsReportedNotThrown)
{
	auto* editController = static_cast<Zelvo::QuorlmontProcessorController*> (controller.get ());
	IPtr<AllocatingDependent> dependent = owned (new AllocatingDependent);
	// Reverb mode is changed by the state and by setParamNormalized; the left input meter is
	// changed by the meter message.
	for (ParamID id : {Zelvo::kParamReverbMode, Zelvo::kParamInputMeterL})
		editController->getParameterObject (id)->addDependent (dependent);
	FUnknownPtr<IConnectionPoint> connectionPoint (controller);

	IPtr<IMessage> message = meterMessage ({0.5f, 0.5f, 0.5f, 0.5f});
	tresult result = kResultFalse;
	// With no allocation allowed, each of the three calls must return kOutOfMemory instead of
	// letting an exception escape.
	withAllocationsFailingAfter (0, [&] { result = connectionPoint->notify (message); });
	EXPECT_EQ (result, kOutOfMemory) << "notify";
	IPtr<IBStream> state = stateStream (2);
	withAllocationsFailingAfter (0, [&] { result = controller->setComponentState (state); });
	EXPECT_EQ (result, kOutOfMemory) << "setComponentState";
	withAllocationsFailingAfter (
	    0, [&] { result = controller->setParamNormalized (Zelvo::kParamReverbMode, 0.25); });
	EXPECT_EQ (result, kOutOfMemory) << "setParamNormalized";

	// With memory back, the same calls succeed. Mode 3 from the state must read back as 0.75,
	// replacing the failed 2 and 0.25.
	message = meterMessage ({0.25f, 0.25f, 0.25f, 0.25f});
	EXPECT_EQ (connectionPoint->notify (message), kResultOk);
	EXPECT_EQ (controller->setComponentState (stateStream (3)), kResultOk);
	EXPECT_EQ (controller->getParamNormalized (Zelvo::kParamReverbMode), 0.75);
	for (ParamID id : {Zelvo::kParamReverbMode, Zelvo::kParamInputMeterL})
		editController->getParameterObject (id)->removeDependent (dependent);
}

} // namespace
