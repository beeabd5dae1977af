// The custom views placed by a description file, as the editor's description places them: each
// created by its registered creator with its own and its base classes' attributes.

#include "views/buttonledindicator.h"
#include "views/buttonselectionframe.h"
#include "views/ledmeterview.h"
#include "views/viewcreators.h"
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/lib/platform/offscreen/offscreenimage.h"
#include "vstgui/uidescription/uidescription.h"
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

using namespace VSTGUI;
using Zelvo::ButtonLEDIndicator;
using Zelvo::ButtonSelectionFrame;
using Zelvo::LEDMeterView;

namespace {

// The template places five child views in this order, which the tests reach by index 0 to 4: three
// meters, the indicator, then the frame. The indicator and the frame give only an origin, so their
// size comes from their creators. The inactive colour is colour text without alpha; the other
// colours name colours of the description.
constexpr const char* kDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<vstgui-ui-description version="1">
  <colors>
    <color name="Amber" rgba="#FFBF00FF"/>
    <color name="Panel" rgba="#18181CFF"/>
  </colors>
  <control-tags>
    <control-tag name="ReverbMode" tag="0"/>
    <control-tag name="InputMeterL" tag="1"/>
    <control-tag name="InputMeterR" tag="2"/>
  </control-tags>
  <template name="view" class="CViewContainer" size="646, 330" background-color="Panel">
    <view class="LEDMeterView" origin="20, 20" size="200, 20" control-tag="InputMeterL"/>
    <view class="LEDMeterView" origin="20, 50" size="200, 20" control-tag="InputMeterR"
          num-segments="13" segment-gap="1.5"/>
    <view class="LEDMeterView" origin="240, 20" size="20, 200" horizontal="false" num-segments="5"/>
    <view class="ButtonLEDIndicator" origin="20, 90" button-index="3" active-color="Amber"
          inactive-color="#102030"/>
    <view class="ButtonSelectionFrame" origin="20, 230" control-tag="ReverbMode" frame-color="Amber"
          frame-width="5"/>
  </template>
</vstgui-ui-description>
)";

class DescriptionTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		// Registers the custom creators before parsing, so that createView can find the class
		// names used in the template.
		Zelvo::registerCustomViews ();
		ASSERT_TRUE (description->parse (kDescription, std::strlen (kDescription)))
		    << description->getParseError ();
		// createView builds the template "view" and its children, and owned adopts the returned
		// reference. The cast leaves editor null if the template's root is not a container.
		editor = owned (dynamic_cast<CViewContainer*> (description->createView ("view", nullptr)));
		ASSERT_TRUE (editor);
		ASSERT_EQ (editor->getNbViews (), 5u);
	}

	// Returns the child at index as View, or null with a recorded failure when it is of another
	// class. The first test asserts on the result; the second dereferences it directly.
	template <typename View>
	View* child (uint32_t index) const
	{
		auto* view = dynamic_cast<View*> (editor->getView (index));
		EXPECT_NE (view, nullptr) << "child " << index << " has another class";
		return view;
	}

	// The description has no file name and is parsed from the in-memory text in SetUp.
	SharedPointer<UIDescription> description = makeOwned<UIDescription> ("");
	SharedPointer<CViewContainer> editor;
};

TEST_F (DescriptionTest, PlacesTheViewsWithTheirAttributes)
{
	const auto* meter = child<LEDMeterView> (0);
	ASSERT_TRUE (meter);
	// Origin plus size: (20, 20) with 200 × 20 gives (20, 20, 220, 40). The tag 1 comes from the
	// control-tag name InputMeterL, and the segment count stays the creator's default of 9.
	EXPECT_EQ (meter->getViewSize (), CRect (20, 20, 220, 40));
	EXPECT_EQ (meter->getTag (), 1);
	EXPECT_EQ (meter->numSegments, 9);

	const auto* fineMeter = child<LEDMeterView> (1);
	ASSERT_TRUE (fineMeter);
	EXPECT_EQ (fineMeter->getTag (), 2);
	EXPECT_EQ (fineMeter->numSegments, 13);
	EXPECT_EQ (fineMeter->segmentGap, 1.5);

	const auto* column = child<LEDMeterView> (2);
	ASSERT_TRUE (column);
	EXPECT_FALSE (column->horizontal);
	EXPECT_EQ (column->getViewSize (), CRect (240, 20, 260, 220));

	const auto* indicator = child<ButtonLEDIndicator> (3);
	ASSERT_TRUE (indicator);
	// The creator's 60 × 8 placed at (20, 90) gives (20, 90, 80, 98).
	EXPECT_EQ (indicator->getViewSize (), CRect (20, 90, 80, 98))
	    << "the creator's size at the origin";
	EXPECT_EQ (indicator->buttonIndex, 3);
	EXPECT_EQ (indicator->activeColor, CColor (255, 191, 0, 255));
	EXPECT_EQ (indicator->inactiveColor, CColor (0x10, 0x20, 0x30, 255));

	const auto* frame = child<ButtonSelectionFrame> (4);
	ASSERT_TRUE (frame);
	// The creator's 606 × 88 placed at (20, 230) reaches (626, 318), and ReverbMode gives the tag
	// 0.
	EXPECT_EQ (frame->getViewSize (), CRect (20, 230, 626, 318));
	EXPECT_EQ (frame->getTag (), 0);
	EXPECT_EQ (frame->frameColor, CColor (255, 191, 0, 255));
}

TEST_F (DescriptionTest, DrawsAsAnEditorWould)
{
	// Values are set before drawing so that lit and dark segments can be told apart in the pixels.
	// The frame's 0.5 selects the middle one of its five dots.
	child<LEDMeterView> (0)->setValueNormalized (0.75f);
	child<LEDMeterView> (1)->setValueNormalized (0.5f);
	child<LEDMeterView> (2)->setValueNormalized (0.8f);
	child<ButtonSelectionFrame> (4)->setValueNormalized (0.5f);

	const auto image = OffscreenImage::create (646, 330);
	auto context = owned (image->createDrawContext ());
	editor->drawRect (context, editor->getViewSize ());
	const auto folder = std::filesystem::path (VIEWS_SNAPSHOT_DIR);
	std::filesystem::create_directories (folder);
	ASSERT_TRUE (image->writePNG ((folder / "description_editor.png").string ()));

	// Constructed only to read the default segment colours that the meters were drawn with.
	const LEDMeterView defaults (CRect (0, 0, 1, 1));
	EXPECT_EQ (image->getPixel (30, 30), defaults.greenOnColor) << "first meter, segment 0";
	EXPECT_EQ (image->getPixel (250, 210), defaults.greenOnColor) << "column, bottom segment";
	EXPECT_EQ (image->getPixel (250, 25), defaults.redOffColor) << "column, top segment";
	EXPECT_EQ (image->getPixel (50, 94), CColor (0x18, 0x18, 0x1C, 255))
	    << "the indicator draws nothing";
	// x 295 is the middle dot's centre in frame coordinates, offset by the frame's origin (20,
	// 230). The amber frame colour drawn over the panel gives a high red, a mid green and a low
	// blue.
	const CColor centre = image->getPixel (20 + 295, 230 + 35);
	EXPECT_GT (centre.red, 200) << "the selected dot, in the amber frame colour";
	EXPECT_GT (centre.green, 140);
	EXPECT_LT (centre.blue, 40);
}

} // namespace
