// An editor opened offscreen, drawn and operated through IOffscreenPlugView as a host in
// another module does.

#include "testoutput.h"

#include "pluginterfaces/base/fstrdefs.h"
#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vstgui/plugin-bindings/vst3editor.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VSTGUI;
using namespace Steinberg;

namespace {

// Control positions in the window add the nested origins: the segment button sits at 15,15 and the
// display at 10,60, at a zoom of 1.
const char* const kNestedDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <template name="panel" class="CViewContainer" size="200, 100" background-color="#102030FF">
    <view class="CViewContainer" origin="10, 10" size="150, 80" background-color="#000000FF">
      <view class="CSegmentButton" origin="5, 5" size="100, 20" control-tag="0" segment-names="A,B"/>
      <view class="CParamDisplay" origin="0, 50" size="50, 20" control-tag="1"/>
    </view>
  </template>
</vstgui-ui-description>
)";

// Parameter 0 has two strings, so its normalized value is 0 for A and 1 for B. Parameter 1 starts
// at a normalized 0.25.
class TwoParameterController : public Vst::EditController
{
public:
	TwoParameterController ()
	{
		auto* choice = new Vst::StringListParameter (STR16 ("Choice"), 0);
		choice->appendString (STR16 ("A"));
		choice->appendString (STR16 ("B"));
		parameters.addParameter (choice);
		parameters.addParameter (STR16 ("Level"), nullptr, 0, 0.25, 0, 1);
	}
};

class OffscreenPlugViewTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		// A per-test path, so tests do not overwrite each other's description file.
		const auto path = VSTGUI::Testing::perTestOutputPath ("offscreenplugview_test.uidesc");
		std::ofstream (path) << kNestedDescription;
		controller = Steinberg::owned (new TwoParameterController);
		editor = Steinberg::owned (new VST3Editor (controller, "panel", path.string ().c_str ()));
		// Asks the editor for IOffscreenPlugView through its IPlugView; SetUp fails when the
		// editor does not offer it.
		FUnknownPtr<IOffscreenPlugView> served (static_cast<IPlugView*> (editor));
		ASSERT_TRUE (served);
		offscreen = served;
	}
	void TearDown () override { editor->removed (); }

	// A null parent with the offscreen platform type opens the editor without any window.
	void open () { ASSERT_EQ (editor->attached (nullptr, kPlatformTypeOffscreen), kResultOk); }

	IPtr<TwoParameterController> controller;
	IPtr<VST3Editor> editor;
	IPtr<IOffscreenPlugView> offscreen;
};

TEST_F (OffscreenPlugViewTest, NothingToOperateBeforeTheEditorIsOpen)
{
	OffscreenControlInfo control {};
	OffscreenMenuEntry entry {};
	std::vector<uint8> pixels (200 * 100 * 4);
	EXPECT_EQ (offscreen->getControlCount (), 0);
	EXPECT_EQ (offscreen->getMenuEntryCount (), 0);
	EXPECT_EQ (offscreen->getControlInfo (0, control), kNotInitialized);
	EXPECT_EQ (offscreen->getMenuEntry (0, entry), kNotInitialized);
	EXPECT_EQ (offscreen->chooseMenuEntry (0), kNotInitialized);
	EXPECT_EQ (offscreen->mouseEvent (IOffscreenPlugView::kMouseDown, 1, 1, 0), kNotInitialized);
	EXPECT_EQ (offscreen->renderRGBA (pixels.data (), 200, 100), kNotInitialized);
	EXPECT_EQ (offscreen->writePNG ("never.png"), kNotInitialized);
}

TEST_F (OffscreenPlugViewTest, ControlsWithTheirClassTagValueAndWindowRectangle)
{
	// At zoom 2 the button's 15,15 origin and 100 x 20 size give 30,30 to 230,70. The display's
	// 10,60 and 50 x 20 give 20,120 to 120,160.
	editor->setZoomFactor (2.0);
	open ();
	ASSERT_EQ (offscreen->getControlCount (), 2);
	struct Expected
	{
		const char* viewClass;
		int32 tag;
		double value;
		double left, top, right, bottom;
	};
	const Expected expected[] = {
	    {"CSegmentButton", 0, 0.0, 30, 30, 230, 70},
	    {"CParamDisplay", 1, 0.25, 20, 120, 120, 160},
	};
	for (int32 index = 0; index < 2; ++index)
	{
		const Expected& e = expected[index];
		OffscreenControlInfo info {};
		ASSERT_EQ (offscreen->getControlInfo (index, info), kResultOk) << e.viewClass;
		EXPECT_STREQ (info.viewClass, e.viewClass);
		EXPECT_EQ (info.tag, e.tag) << e.viewClass;
		EXPECT_DOUBLE_EQ (info.value, e.value) << e.viewClass;
		EXPECT_DOUBLE_EQ (info.left, e.left) << e.viewClass;
		EXPECT_DOUBLE_EQ (info.top, e.top) << e.viewClass;
		EXPECT_DOUBLE_EQ (info.right, e.right) << e.viewClass;
		EXPECT_DOUBLE_EQ (info.bottom, e.bottom) << e.viewClass;
	}
	OffscreenControlInfo info {};
	// An index equal to the count and a negative index are both rejected.
	EXPECT_EQ (offscreen->getControlInfo (2, info), kInvalidArgument);
	EXPECT_EQ (offscreen->getControlInfo (-1, info), kInvalidArgument);
}

TEST_F (OffscreenPlugViewTest, MouseInputReachesControlsAndOpensTheMenu)
{
	editor->setAllowedZoomFactors ({1.0, 2.0});
	open ();
	const auto left = static_cast<uint32> (MouseButton::Left);
	const auto right = static_cast<uint32> (MouseButton::Right);
	// At a zoom of 1 the button spans x 15 to 115 in two 50-pixel segments. x 100 falls in the
	// second, so parameter 0 becomes 1.0.
	EXPECT_EQ (offscreen->mouseEvent (IOffscreenPlugView::kMouseDown, 100, 25, left), kResultTrue)
	    << "the second segment";
	offscreen->mouseEvent (IOffscreenPlugView::kMouseUp, 100, 25, left);
	EXPECT_DOUBLE_EQ (controller->getParamNormalized (0), 1.0);
	EXPECT_EQ (offscreen->getMenuEntryCount (), 0);
	// An event kind outside the accepted ones is rejected.
	EXPECT_EQ (offscreen->mouseEvent (7, 1, 1, left), kInvalidArgument);

	// Point 190,90 lies outside the nested container. The menu the right click opens has one
	// entry, the zoom submenu.
	EXPECT_EQ (offscreen->mouseEvent (IOffscreenPlugView::kMouseDown, 190, 90, right), kResultTrue);
	ASSERT_EQ (offscreen->getMenuEntryCount (), 1);
	OffscreenMenuEntry entry {};
	ASSERT_EQ (offscreen->getMenuEntry (0, entry), kResultOk);
	EXPECT_STREQ (entry.title, "UI Zoom");
	EXPECT_EQ (entry.flags, OffscreenMenuEntry::kHasSubmenu);
	EXPECT_EQ (offscreen->getMenuEntry (1, entry), kInvalidArgument);
	// An index past the entries returns kResultFalse and closes nothing.
	EXPECT_EQ (offscreen->chooseMenuEntry (1), kResultFalse) << "no such entry";
	EXPECT_EQ (offscreen->getMenuEntryCount (), 1) << "the menu stays open";
}

TEST_F (OffscreenPlugViewTest, DrawsIntoPixelsOfTheEditorsSize)
{
	// At half zoom the 200 x 100 panel draws into 100 x 50 pixels of 4 bytes each.
	editor->setZoomFactor (0.5);
	open ();
	std::vector<uint8> pixels (100 * 50 * 4);
	// Rendering needs a buffer whose size matches the editor's, and a non-null one.
	EXPECT_EQ (offscreen->renderRGBA (pixels.data (), 200, 100), kInvalidArgument);
	EXPECT_EQ (offscreen->renderRGBA (nullptr, 100, 50), kInvalidArgument);
	ASSERT_EQ (offscreen->renderRGBA (pixels.data (), 100, 50), kResultOk);
	// The last pixel, row 49 and column 99, lies outside the nested container, so it shows the
	// panel's opaque background.
	const uint8* corner = &pixels[(49 * 100 + 99) * 4];
	EXPECT_EQ (std::vector<uint8> (corner, corner + 4),
	           (std::vector<uint8> {0x10, 0x20, 0x30, 0xFF}));

	const auto png = std::filesystem::path (VSTGUI_TEST_OUTPUT_DIR) / "offscreenplugview.png";
	std::filesystem::remove (png);
	EXPECT_EQ (offscreen->writePNG (png.string ().c_str ()), kResultOk);
	EXPECT_TRUE (std::filesystem::exists (png));
	// An unwritable path and a null path both give kResultFalse.
	EXPECT_EQ (offscreen->writePNG ("/no/such/folder/x.png"), kResultFalse);
	EXPECT_EQ (offscreen->writePNG (nullptr), kResultFalse);
}

} // namespace
