// The editor as a host opens it from the built module, without a window: it finds its
// description file in the bundle, follows the audio's meters, sends the mode chosen with the
// mouse to the processor, and offers its zoom steps on a right click.

#include "loadedplugin.h"

#include "host/plugineditor.h"
#include "processor/quorlmontids.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using VSTGUI::IOffscreenPlugView;
using VSTGUI::OffscreenControlInfo;
using VSTGUI::OffscreenMenuEntry;
using Zelvo::EndToEnd::openOffscreenEditor;
using Zelvo::Host::EditorImage;
using Zelvo::Host::HandlerCall;
using Zelvo::Host::MenuHandOver;
using Zelvo::Host::PlugFrame;
using Zelvo::Host::PluginEditor;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Each test gets a loaded instance from LoadedPluginTest and an editor opened without a window on
// that instance's controller; the editor is released in TearDown.
class EditorEndToEndTest : public Zelvo::EndToEnd::LoadedPluginTest
{
protected:
	void SetUp () override
	{
		LoadedPluginTest::SetUp ();
		// A fatal failure here skips the test body, so the tests use instance and editor without
		// checking them.
		ASSERT_TRUE (instance);
		editor = openOffscreenEditor (*instance->controller ());
		ASSERT_TRUE (editor);
	}
	void TearDown () override { editor.reset (); }

	// When no control of that view class has that tag, it records a non-fatal failure and returns
	// a default OffscreenControlInfo, so the test goes on with default coordinates.
	OffscreenControlInfo control (const char* viewClass, int32 tag) const
	{
		const auto found = editor->findControl (viewClass, tag);
		EXPECT_TRUE (found) << viewClass << " bound to " << tag;
		return found.value_or (OffscreenControlInfo {});
	}
	/** A right click in the window's top-left corner, where no control lies. */
	void rightClick ()
	{
		editor->mouse (IOffscreenPlugView::kMouseDown, 2, 2, PluginEditor::kRightButton);
		editor->mouse (IOffscreenPlugView::kMouseUp, 2, 2, PluginEditor::kRightButton);
	}
	// Fills both input channels with a square wave of the given level, flipping every 32 samples,
	// then processes one block of kBlockSize; a level of 0 plays silence. Processing must be set
	// up for kBlockSize first.
	void playBlocks (int blocks, float level)
	{
		for (int block = 0; block < blocks; ++block)
		{
			for (int32 channel = 0; channel < 2; ++channel)
			{
				float* samples = instance->processData ().getChannel (kInput, 0, channel);
				for (int32 i = 0; i < kBlockSize; ++i)
					samples[i] = (i % 64) < 32 ? level : -level;
			}
			ASSERT_EQ (instance->process (kBlockSize), kResultOk);
		}
	}
	// The processor's state as a host would save it, read to see which mode the processor holds.
	Bytes savedState ()
	{
		Bytes state;
		instance->getState (state);
		return state;
	}

	static constexpr int32 kBlockSize = 1024;
	std::unique_ptr<PluginEditor> editor;
};

TEST_F (EditorEndToEndTest, OpensFromTheBundlesDescriptionFileAt75Percent)
{
	const ViewRect size = editor->size ();
	// 495 x 225 at 75 % means 660 x 300 at 100 %, from which the zoom tests' 825 x 375 (125 %) and
	// 330 x 150 (50 %) follow.
	EXPECT_EQ (size.getWidth (), 495);
	EXPECT_EQ (size.getHeight (), 225);
	// The view refuses host resizing, so size changes come only as the editor's own resize
	// requests, as in the zoom tests.
	EXPECT_EQ (editor->view ().canResize (), kResultFalse);
	// The controls bound to parameters, as the description file places them.
	std::vector<std::pair<std::string, int32>> bound;
	for (const OffscreenControlInfo& info : editor->controls ())
		if (info.tag >= 0)
			bound.emplace_back (info.viewClass, info.tag);
	// Both the segment button and its selection frame bind to the mode, ID 0; the four meters bind
	// to IDs 1 to 4 in order.
	EXPECT_EQ (bound, (std::vector<std::pair<std::string, int32>> {{"CSegmentButton", 0},
	                                                               {"ButtonSelectionFrame", 0},
	                                                               {"LEDMeterView", 1},
	                                                               {"LEDMeterView", 2},
	                                                               {"LEDMeterView", 3},
	                                                               {"LEDMeterView", 4}}));
}

TEST_F (EditorEndToEndTest, AudioLightsTheMeterViews)
{
	ASSERT_EQ (instance->setupProcessing (44100.0, kBlockSize), kResultOk);
	ASSERT_EQ (instance->setActive (true), kResultOk);
	const OffscreenControlInfo inputLeft = control ("LEDMeterView", Zelvo::kParamInputMeterL);
	// The first segment, which lights from -48 dB.
	const auto x = static_cast<int32> (inputLeft.left + 2);
	const auto y = static_cast<int32> ((inputLeft.top + inputLeft.bottom) / 2);
	const EditorImage before = editor->render ();
	ASSERT_GT (before.width, x);

	// Two blocks at 0.5 put the input meters near -6 dB, above the -48 dB at which the first
	// segment lights.
	playBlocks (2, 0.5f);
	IEditController& controller = *instance->controller ();
	// Walks IDs from the left input meter to the right output meter, so the four meter IDs must
	// stay contiguous and in this order.
	for (ParamID id = Zelvo::kParamInputMeterL; id <= Zelvo::kParamOutputMeterR; ++id)
	{
		const OffscreenControlInfo meter = control ("LEDMeterView", static_cast<int32> (id));
		EXPECT_FLOAT_EQ (static_cast<float> (meter.value),
		                 static_cast<float> (controller.getParamNormalized (id)))
		    << "meter view " << id;
		EXPECT_GT (meter.value, 0.0) << "meter view " << id;
	}
	const EditorImage after = editor->render ();
	// Pixels are RGBA: a dark green for an unlit segment and full green for a lit one.
	EXPECT_EQ (before.pixel (x, y), (EditorImage::Pixel {10, 42, 10, 255}))
	    << "unlit before the audio";
	EXPECT_EQ (after.pixel (x, y), (EditorImage::Pixel {0, 255, 0, 255}))
	    << "lit green by the audio";
}

TEST_F (EditorEndToEndTest, AModeChosenWithTheMouseReachesTheProcessor)
{
	ASSERT_EQ (instance->setupProcessing (44100.0, kBlockSize), kResultOk);
	ASSERT_EQ (instance->setActive (true), kResultOk);
	const OffscreenControlInfo segments = control ("CSegmentButton", Zelvo::kParamReverbMode);
	// Five equal segments; 3.5 widths from the left lands in the middle of the fourth, index 3,
	// which normalizes to 3 / 4 = 0.75.
	const double segmentWidth = (segments.right - segments.left) / 5;
	// "Cathedral", the fourth of five segments.
	editor->click (segments.left + segmentWidth * 3.5, (segments.top + segments.bottom) / 2);

	// One click is one gesture: a single beginEdit, performEdit and endEdit for parameter 0.
	EXPECT_EQ (instance->componentHandler ().calls (),
	           (std::vector<HandlerCall> {{HandlerCall::Kind::beginEdit, 0},
	                                      {HandlerCall::Kind::performEdit, 0, 0.75},
	                                      {HandlerCall::Kind::endEdit, 0}}));
	EXPECT_EQ (instance->controller ()->getParamNormalized (Zelvo::kParamReverbMode), 0.75);
	EXPECT_EQ (control ("ButtonSelectionFrame", Zelvo::kParamReverbMode).value, 0.75)
	    << "the dots follow";
	EXPECT_EQ (savedState (), (Bytes {0, 0, 0, 0})) << "the change waits for the next block";
	playBlocks (1, 0.0f);
	// Mode 3 is the edit's 0.75 times 4.
	EXPECT_EQ (savedState (), (Bytes {3, 0, 0, 0})) << "the processor plays Cathedral";
}

TEST_F (EditorEndToEndTest, RightClickZoomsThroughTheMenu)
{
	rightClick ();
	const std::vector<OffscreenMenuEntry> entries = editor->menu ();
	std::vector<std::string> titles;
	std::vector<int32> flags;
	for (const OffscreenMenuEntry& entry : entries)
	{
		titles.push_back (entry.title);
		flags.push_back (entry.flags);
	}
	EXPECT_EQ (titles, (std::vector<std::string> {"UI Zoom 50%", "UI Zoom 75%", "UI Zoom 100%",
	                                              "UI Zoom 125%"}));
	// A new editor opens at the 75 % step, so that entry alone is checked.
	EXPECT_EQ (flags, (std::vector<int32> {0, OffscreenMenuEntry::kChecked, 0, 0}));

	// Entry 3 is 125 %: 660 x 300 scaled by 1.25 gives 825 x 375, requested from the frame once
	// and then taken by the view and the rendered image.
	ASSERT_TRUE (editor->chooseMenuEntry (3));
	EXPECT_EQ (editor->resizeRequests (), (std::vector<PlugFrame::Size> {{825, 375}}));
	EXPECT_EQ (editor->size ().getWidth (), 825);
	EXPECT_EQ (editor->render ().width, 825);

	rightClick ();
	ASSERT_EQ (editor->menu ().size (), 4u);
	EXPECT_EQ (editor->menu ()[3].flags, OffscreenMenuEntry::kChecked);
	ASSERT_TRUE (editor->chooseMenuEntry (3));
	EXPECT_EQ (editor->resizeRequests ().size (), 1u) << "the current step changes nothing";

	editor = openOffscreenEditor (*instance->controller ());
	ASSERT_TRUE (editor);
	EXPECT_EQ (editor->size ().getWidth (), 495) << "a new editor opens at 75 % again";
}

TEST_F (EditorEndToEndTest, TheHostsContextMenuZoomsToo)
{
	const struct
	{
		const char* name;
		MenuHandOver handOver;
		size_t checked;
		const char* chosen;
		PlugFrame::Size size;
	} cases[] = {
	    {"with a reference", MenuHandOver::withReference, 1, "UI Zoom 50%", {330, 150}},
	    {"without (JUCE 7)", MenuHandOver::withoutReference, 0, "UI Zoom 125%", {825, 375}},
	};
	auto& handler = instance->componentHandler ();
	// Both cases share one editor, so the second opens its menu after the first chose 50 %; that
	// is why it expects entry 0, not the 75 % entry, checked.
	for (const auto& c : cases)
	{
		SCOPED_TRACE (c.name);
		// Makes the handler offer host context menus, handed over as the case's MenuHandOver says.
		handler.offerContextMenus (true, c.handOver);
		const OffscreenControlInfo segments = control ("CSegmentButton", Zelvo::kParamReverbMode);
		// A right press on the mode control, so the host's menu request names kParamReverbMode.
		editor->mouse (IOffscreenPlugView::kMouseDown, segments.left + 4, segments.top + 4,
		               PluginEditor::kRightButton);
		EXPECT_TRUE (editor->menu ().empty ()) << "no menu of the editor's own";
		ASSERT_FALSE (handler.contextMenus ().empty ());
		const auto& request = handler.contextMenus ().back ();
		EXPECT_EQ (request.parameter, std::optional<ParamID> (Zelvo::kParamReverbMode));
		ASSERT_TRUE (request.menu) << "shown";
		EXPECT_EQ (request.menu->popups (), 1);
		// A count of 1 means the editor holds no reference of its own once the menu is shown.
		EXPECT_EQ (request.menu->getRefCount (), 1) << "the host's is the last reference";
		std::vector<std::string> names;
		std::vector<int32> flags;
		for (const auto& entry : request.menu->entries ())
		{
			names.push_back (entry.name);
			flags.push_back (entry.item.flags);
		}
		EXPECT_EQ (names, (std::vector<std::string> {"UI Zoom 50%", "UI Zoom 75%", "UI Zoom 100%",
		                                             "UI Zoom 125%"}));
		std::vector<int32> expectedFlags (4, 0);
		expectedFlags[c.checked] = IContextMenuItem::kIsChecked;
		EXPECT_EQ (flags, expectedFlags);
		// The host's menu picks by title; 50 % of 660 x 300 is 330 x 150.
		ASSERT_TRUE (request.menu->choose (c.chosen));
		// The latest resize request, since both cases add to the same list.
		EXPECT_EQ (editor->resizeRequests ().back (), c.size);
	}
}

} // namespace
