/*
 * Tests drawing at two levels: through a recording draw context, which logs each call with the
 * state in force, and through an offscreen image, whose pixels and PNG output can be read back.
 * ShapesView draws the same ellipse-and-rectangle scene for both, so the recorded coordinates and
 * the resulting pixels describe one picture. The last tests call the library's exit in the middle
 * of drawing. They then check that images and contexts made before it keep working, and that new
 * ones made after it work too.
 */
#include "vstgui/lib/cviewcontainer.h"
#include "vstgui/lib/platform/offscreen/offscreenimage.h"
#include "vstgui/lib/vstguiinit.h"
#include "vstgui/testing/drawingplatform.h"
#include "vstgui/testing/recordingdrawcontext.h"
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>

using namespace VSTGUI;
using Testing::DrawCall;

namespace {

// Draws one filled ellipse and one filled rectangle, in its own colours.
class ShapesView : public CView
{
public:
	explicit ShapesView (const CRect& size) : CView (size) {}
	// The ellipse fills the 20 by 20 square at the view's top left in opaque red, and a
	// half-transparent blue rectangle covers the rest of the view to the right of left + 20. If
	// the context gives no path, only the ellipse is skipped. The path is created on each call and
	// forgotten here, so a recording context counts no live paths afterwards.
	void draw (CDrawContext* context) override
	{
		const CRect r = getViewSize ();
		context->setDrawMode (kAntiAliasing);
		if (auto* path = context->createGraphicsPath ())
		{
			path->addEllipse (CRect (r.left, r.top, r.left + 20, r.top + 20));
			context->setFillColor (CColor (255, 0, 0, 255));
			context->drawGraphicsPath (path, CDrawContext::kPathFilled);
			path->forget ();
		}
		context->setFillColor (CColor (0, 0, 255, 128));
		context->drawRect (CRect (r.left + 20, r.top, r.right, r.bottom), kDrawFilled);
		// Drawing clears the dirty flag, which RecordsCallsInOrderWithTheirState checks after
		// drawRect.
		setDirty (false);
	}
};

// Allows each channel to differ by up to the tolerance, and names both colours on failure so that
// a mismatch shows in the output.
testing::AssertionResult colorNear (const CColor& actual, const CColor& expected, int tolerance)
{
	auto near = [&] (int a, int b) { return std::abs (a - b) <= tolerance; };
	if (near (actual.red, expected.red) && near (actual.green, expected.green) &&
	    near (actual.blue, expected.blue) && near (actual.alpha, expected.alpha))
		return testing::AssertionSuccess ();
	return testing::AssertionFailure ()
	       << "got " << actual.toString () << ", expected " << expected.toString ();
}

TEST (RecordingDrawContextTest, RecordsCallsInOrderWithTheirState)
{
	Testing::RecordingDrawContext context;
	ShapesView view (CRect (10, 10, 50, 30));
	view.setDirty (true);
	// For a view at (10, 10) to (50, 30), the ellipse goes in (10, 10) to (30, 30) and the
	// rectangle in (30, 10) to (50, 30). getDrawCalls returns only these two, each with the colour
	// and mode in force, while setting calls are found by kind.
	view.drawRect (&context, view.getViewSize ());

	const auto draws = context.getDrawCalls ();
	ASSERT_EQ (draws.size (), 2u);
	EXPECT_TRUE (draws[0].isSingleEllipsePath ());
	EXPECT_EQ (draws[0].rect, CRect (10, 10, 30, 30));
	EXPECT_EQ (draws[0].paintColor (), CColor (255, 0, 0, 255));
	EXPECT_EQ (draws[0].drawMode, CDrawMode (kAntiAliasing));
	EXPECT_EQ (draws[1].kind, DrawCall::Kind::DrawRect);
	EXPECT_EQ (draws[1].drawStyle, kDrawFilled);
	EXPECT_EQ (draws[1].rect, CRect (30, 10, 50, 30));
	EXPECT_EQ (draws[1].fillColor, CColor (0, 0, 255, 128));
	EXPECT_EQ (context.getCallsOfKind (DrawCall::Kind::SetDrawMode).size (), 1u);
	EXPECT_EQ (context.getLiveGraphicsPathCount (), 0) << "the view released its path";
	EXPECT_FALSE (view.isDirty ());
}

TEST (RecordingDrawContextTest, WithoutPathsTheEllipseIsSkipped)
{
	Testing::RecordingDrawContext context;
	// With path creation refused, the createGraphicsPath call is still recorded but marked as not
	// created. The view then skips the ellipse and its red fill, so only the blue fill colour is
	// set.
	context.setCreatesGraphicsPaths (false);
	ShapesView view (CRect (0, 0, 40, 20));
	view.draw (&context);
	const auto creates = context.getCallsOfKind (DrawCall::Kind::CreateGraphicsPath);
	ASSERT_EQ (creates.size (), 1u);
	EXPECT_FALSE (creates[0].created);
	EXPECT_EQ (context.getCallsOfKind (DrawCall::Kind::DrawGraphicsPath).size (), 0u);
	EXPECT_EQ (context.getCallsOfKind (DrawCall::Kind::SetFillColor).size (), 1u);
}

TEST (RecordingDrawContextTest, ContainersDrawChildrenInTheirOwnCoordinates)
{
	Testing::RecordingDrawContext context;
	CViewContainer container (CRect (100, 50, 300, 150));
	container.setBackgroundColor (CColor (9, 9, 9, 255));
	container.addView (new ShapesView (CRect (10, 10, 50, 30)));
	// The container fills its background at (100, 50) to (300, 150), then draws its child under a
	// translation by its own origin. The child's ellipse therefore stays at (10, 10) to (30, 30),
	// and the transform is back to identity afterwards.
	container.drawRect (&context, container.getViewSize ());

	const auto draws = context.getDrawCalls ();
	ASSERT_EQ (draws.size (), 3u);
	EXPECT_EQ (draws[0].rect, CRect (100, 50, 300, 150)) << "background";
	EXPECT_EQ (draws[0].fillColor, CColor (9, 9, 9, 255));
	EXPECT_EQ (draws[1].rect, CRect (10, 10, 30, 30)) << "the child draws in its own rectangle";
	EXPECT_EQ (draws[1].transform, CGraphicsTransform ().translate (100, 50));
	EXPECT_EQ (context.getCurrentTransform (), CGraphicsTransform ()) << "transform restored";
}

// Gives each test a 64 by 32 image; draw renders a view through a context that is released when
// draw returns.
class OffscreenImageTest : public ::testing::Test
{
protected:
	void draw (CView& view)
	{
		auto context = owned (image->createDrawContext ());
		view.drawRect (context, view.getViewSize ());
	}
	const std::unique_ptr<OffscreenImage> image {OffscreenImage::create (64, 32)};
};

class ShapesOnWhiteTest : public OffscreenImageTest
{
protected:
	// A white container covers the whole image with ShapesView in its top 20 rows, so rows 20 and
	// below show only the background.
	void SetUp () override
	{
		CViewContainer container (CRect (0, 0, 64, 32));
		container.setBackgroundColor (CColor (255, 255, 255, 255));
		container.addView (new ShapesView (CRect (0, 0, 64, 20)));
		draw (container);
	}
};

TEST_F (ShapesOnWhiteTest, FillsAndBlends)
{
	EXPECT_TRUE (colorNear (image->getPixel (10, 10), CColor (255, 0, 0, 255), 0))
	    << "ellipse centre";
	// Blue at alpha 128 over white leaves red and green at 255 * (1 - 128/255) = 127, hence the
	// tolerance of 2.
	EXPECT_TRUE (colorNear (image->getPixel (40, 10), CColor (127, 127, 255, 255), 2))
	    << "half-transparent blue over white";
	EXPECT_TRUE (colorNear (image->getPixel (40, 25), CColor (255, 255, 255, 255), 0))
	    << "background";
	EXPECT_TRUE (colorNear (image->getPixel (10, 22), CColor (255, 255, 255, 255), 0))
	    << "below the ellipse";
}

TEST_F (ShapesOnWhiteTest, AntiAliasesEdges)
{
	if (!Testing::drawsAntiAliasedShapes ())
		GTEST_SKIP () << "this platform's drawing has no anti-aliasing of shapes";
	// The pixel from (2, 2) to (3, 3) straddles the circle of radius 10 around (10, 10): its far
	// corner is about 9.9 from the centre and its near corner about 11.3, so it is only partly
	// red.
	const CColor edge = image->getPixel (2, 2);
	EXPECT_GT (edge.green, 0) << "an anti-aliased edge pixel mixes with the background";
	EXPECT_LT (edge.green, 255);
}

TEST_F (OffscreenImageTest, InvalidCoordinatesDoNotStopLaterDrawing)
{
	auto context = owned (image->createDrawContext ());
	const double nan = std::numeric_limits<double>::quiet_NaN ();
	context->setFillColor (CColor (0, 255, 0, 255));
	// A NaN corner, a zero-width ellipse and an infinite path come first. The green square drawn
	// after them shows that the context still draws at (4, 4).
	context->drawRect (CRect (nan, 0, 10, 10), kDrawFilled);
	context->drawEllipse (CRect (0, 0, 0, 10), kDrawFilled);
	auto path = owned (context->createGraphicsPath ());
	path->addEllipse (CRect (0, 0, std::numeric_limits<double>::infinity (), 5));
	context->drawGraphicsPath (path);
	context->drawRect (CRect (0, 0, 8, 8), kDrawFilled);
	EXPECT_TRUE (colorNear (image->getPixel (4, 4), CColor (0, 255, 0, 255), 0));
}

TEST_F (OffscreenImageTest, DrawsTextAndWritesPNG)
{
	auto context = owned (image->createDrawContext ());
	context->setFillColor (kWhiteCColor);
	context->drawRect (CRect (0, 0, 64, 32), kDrawFilled);
	context->setFont (kNormalFont, 20);
	context->setFontColor (kBlackCColor);
	context->drawString ("Hall", CRect (0, 0, 64, 32));
	EXPECT_GT (context->getStringWidth ("Hall"), 10.);

	// Counts pixels whose red is below half; on the white fill, only the black text can produce
	// them.
	int darkPixels = 0;
	for (int32_t y = 0; y < image->getHeight (); ++y)
		for (int32_t x = 0; x < image->getWidth (); ++x)
			darkPixels += image->getPixel (x, y).red < 128 ? 1 : 0;
	EXPECT_GT (darkPixels, 20) << "the text left ink on the image";

	const auto path = std::filesystem::path (VSTGUI_TEST_OUTPUT_DIR) / "offscreenimage_text.png";
	// Removing any earlier file first means that the size check measures this write.
	std::filesystem::remove (path);
	ASSERT_TRUE (image->writePNG (path.string ()));
	EXPECT_GT (std::filesystem::file_size (path), 0u);
	// writePNG returns false when the folder does not exist.
	EXPECT_FALSE (image->writePNG ("/nonexistent-folder/x.png"));
}

// The module's shutdown releases what the platform's drawing keeps; what is still drawing keeps
// what it uses, and drawing later starts afresh.
TEST (PlatformResourcesTest, DrawingGoesOnAcrossTheModulesShutdown)
{
	const CColor green (0, 255, 0, 255);
	const auto before = OffscreenImage::create (4, 4);
	auto context = owned (before->createDrawContext ());
	// exit runs while this context is still held, and the drawing after it still reaches the image
	// made before.
	VSTGUI::exit ();
	context->setFillColor (green);
	context->drawRect (CRect (0, 0, 4, 4), kDrawFilled);
	EXPECT_EQ (before->getPixel (2, 2), green) << "an image made before";

	const auto after = OffscreenImage::create (4, 4);
	auto laterContext = owned (after->createDrawContext ());
	laterContext->setFillColor (green);
	laterContext->drawRect (CRect (0, 0, 4, 4), kDrawFilled);
	EXPECT_EQ (after->getPixel (2, 2), green) << "an image made after";
}

// The shutdown lets the module's fonts go as well: text goes on with them, and after it they
// are loaded again.
TEST (PlatformResourcesTest, TextKeepsTheModulesFontsAcrossItsShutdown)
{
	setResourceFolder (VSTGUI_TEST_MONOSPACED_RESOURCES_DIR);
	const auto before = OffscreenImage::create (4, 4);
	auto context = owned (before->createDrawContext ());
	context->setFont (kNormalFont);
	// The width measured before exit is the value that both later measurements have to match
	// exactly.
	const CCoord width = context->getStringWidth ("Hall");
	VSTGUI::exit ();
	EXPECT_EQ (context->getStringWidth ("Hall"), width) << "a context made before";

	const auto after = OffscreenImage::create (4, 4);
	auto laterContext = owned (after->createDrawContext ());
	laterContext->setFont (kNormalFont);
	EXPECT_EQ (laterContext->getStringWidth ("Hall"), width) << "a context made after";
	// Cleared at the end, so later tests start without this resource folder.
	setResourceFolder ({});
}

} // namespace
