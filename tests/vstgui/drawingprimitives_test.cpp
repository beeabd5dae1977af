// Each drawing primitive through the platform's backend (cairo on Linux, Direct2D on Windows),
// checked at pixels far enough from every edge that anti-aliasing does not reach them, so that
// both backends must give the same colours there.

#include "testnames.h"
#include "vstgui/lib/platform/offscreen/offscreenimage.h"
#include "vstgui/lib/vstguiinit.h"
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace VSTGUI;
using Zelvo::Testing::NamedAfterCase;

namespace {

// kCleared is fully transparent black, the colour the clear cases expect where clearRect has run.
const CColor kWhite (255, 255, 255, 255);
const CColor kRed (255, 0, 0, 255);
const CColor kBlue (0, 0, 255, 255);
const CColor kCleared (0, 0, 0, 0);

// One pixel to read after drawing, the colour it should hold to within 2 per channel, and a label
// for failure messages.
struct Probe
{
	CPoint pixel;
	CColor expected;
	const char* what;
};

// A named drawing made over a white 40 by 40 image, together with the probes that check it.
struct PrimitiveCase
{
	const char* name;
	std::function<void (CDrawContext&)> draw;
	std::vector<Probe> probes;
};

// Lets gtest print a case by its name instead of by its bytes.
void PrintTo (const PrimitiveCase& primitiveCase, std::ostream* os)
{
	*os << primitiveCase.name;
}

// Fills the path in red, with an optional transformation of the path alone.
void fillPath (CDrawContext& context, const std::function<void (CGraphicsPath&)>& build,
               CDrawContext::PathDrawMode mode = CDrawContext::kPathFilled,
               CGraphicsTransform* transform = nullptr)
{
	auto path = owned (context.createGraphicsPath ());
	// In a void helper, ASSERT_TRUE returns only from the helper. A failed path creation therefore
	// records a failure and skips the drawing, while the test still reads its probes.
	ASSERT_TRUE (path);
	build (*path);
	context.setFillColor (kRed);
	context.drawGraphicsPath (path, mode, transform);
}

// With non-zero winding the inner square is filled along with the outer one, as the cases expect.
// Even-odd leaves it as a hole around (20, 20).
void addNestedRectangles (CGraphicsPath& path)
{
	path.addRect (CRect (5, 5, 35, 35));
	path.addRect (CRect (15, 15, 25, 25));
}

class DrawingPrimitiveTest : public ::testing::TestWithParam<PrimitiveCase>
{
protected:
	// Each test gets a fresh image, built with the fixture.
	const std::unique_ptr<OffscreenImage> image {OffscreenImage::create (40, 40)};
};

TEST_P (DrawingPrimitiveTest, ColoursThePixelsItCovers)
{
	{
		// The block releases the context before any pixel is read. Every case starts on a white
		// image with anti-aliasing on, so probes outside the shape expect kWhite.
		auto context = owned (image->createDrawContext ());
		context->setDrawMode (kAntiAliasing);
		context->setFillColor (kWhite);
		context->drawRect (CRect (0, 0, 40, 40), kDrawFilled);
		GetParam ().draw (*context);
	}
	for (const auto& probe : GetParam ().probes)
	{
		// Probe points are whole numbers; the cast reads the pixel whose top left corner is that
		// point.
		const auto x = static_cast<int32_t> (probe.pixel.x);
		const auto y = static_cast<int32_t> (probe.pixel.y);
		const CColor actual = image->getPixel (x, y);
		const auto near = [] (int a, int b) { return std::abs (a - b) <= 2; };
		EXPECT_TRUE (
		    near (actual.red, probe.expected.red) && near (actual.green, probe.expected.green) &&
		    near (actual.blue, probe.expected.blue) && near (actual.alpha, probe.expected.alpha))
		    << probe.what << " at (" << x << ", " << y << "): got " << actual.toString ()
		    << ", expected " << probe.expected.toString ();
	}
}

const PrimitiveCase kPrimitiveCases[] = {
    {"filled rectangle",
     [] (CDrawContext& c) {
	     c.setFillColor (kBlue);
	     c.drawRect (CRect (10, 10, 30, 30), kDrawFilled);
     },
     {{{20, 20}, kBlue, "inside"}, {{5, 5}, kWhite, "outside"}, {{32, 20}, kWhite, "right of it"}}},
    {"stroked rectangle, 4 wide on the edges",
     [] (CDrawContext& c) {
	     c.setFrameColor (kRed);
	     c.setLineWidth (4);
	     // A 4-wide stroke centred on the edges covers x 8 to 12 on the left and y 28 to 32 at the
	     // bottom. That puts (10, 20) and (20, 29) on it, while (20, 20) lies well inside.
	     c.drawRect (CRect (10, 10, 30, 30), kDrawStroked);
     },
     {{{10, 20}, kRed, "left edge"},
      {{20, 29}, kRed, "bottom edge"},
      {{20, 20}, kWhite, "the inside stays"},
      {{5, 20}, kWhite, "outside"}}},
    {"filled and stroked ellipse",
     [] (CDrawContext& c) {
	     c.setFillColor (kBlue);
	     c.setFrameColor (kRed);
	     c.setLineWidth (4);
	     // The 4-wide outline is centred on the circle from 6 to 34, covering x 4 to 8 at the left
	     // and y 32 to 36 at the bottom. (7, 7) is in the box's corner, about 17.7 from the
	     // centre, beyond the outline's outer radius of 16.
	     c.drawEllipse (CRect (6, 6, 34, 34), kDrawFilledAndStroked);
     },
     {{{20, 20}, kBlue, "centre"},
      {{6, 20}, kRed, "left of the outline"},
      {{20, 33}, kRed, "bottom of the outline"},
      {{7, 7}, kWhite, "corner"}}},
    {"line, 4 wide",
     [] (CDrawContext& c) {
	     c.setFrameColor (kBlue);
	     c.setLineWidth (4);
	     // Centred on y = 20, the 4-wide line covers rows 18 to 21, so both row 19 and row 20 are
	     // on it.
	     c.drawLine (CPoint (0, 20), CPoint (40, 20));
     },
     {{{20, 19}, kBlue, "on it"}, {{20, 20}, kBlue, "on it"}, {{20, 15}, kWhite, "above"}}},
    {"half transparent fill",
     [] (CDrawContext& c) {
	     // Black at alpha 128 over opaque white leaves 255 - 128 = 127 in each colour channel, and
	     // the result stays opaque.
	     c.setFillColor (CColor (0, 0, 0, 128));
	     c.drawRect (CRect (10, 10, 30, 30), kDrawFilled);
     },
     {{{20, 20}, CColor (127, 127, 127, 255), "black at half over white"}}},
    {"global alpha",
     [] (CDrawContext& c) {
	     // Global alpha halves the opaque black, which gives the same grey as the half transparent
	     // fill.
	     c.setGlobalAlpha (0.5f);
	     c.setFillColor (CColor (0, 0, 0, 255));
	     c.drawRect (CRect (10, 10, 30, 30), kDrawFilled);
     },
     {{{20, 20}, CColor (127, 127, 127, 255), "black at half over white"}}},
    {"clear rectangle",
     [] (CDrawContext& c) { c.clearRect (CRect (10, 10, 30, 30)); },
     {{{20, 20}, kCleared, "cleared"}, {{5, 20}, kWhite, "outside"}}},
    {"clip rectangle",
     [] (CDrawContext& c) {
	     // The clip keeps x below 20, so both the red fill and the clear stop there, and (30, 20)
	     // and (30, 35) keep their white.
	     c.setClipRect (CRect (0, 0, 20, 40));
	     c.setFillColor (kRed);
	     c.drawRect (CRect (0, 0, 40, 40), kDrawFilled);
	     c.clearRect (CRect (0, 30, 40, 40));
     },
     {{{10, 20}, kRed, "inside the clip"},
      {{30, 20}, kWhite, "outside the clip"},
      {{10, 35}, kCleared, "cleared inside the clip"},
      {{30, 35}, kWhite, "not cleared outside the clip"}}},
    {"quarter turn",
     [] (CDrawContext& c) {
	     // (x, y) -> (40 - y, x)
	     const CDrawContext::Transform turn (c, CGraphicsTransform (0, -1, 1, 0, 40, 0));
	     // The turn moves the rectangle to x 10 to 40 and y 0 to 10. So (25, 5) turns blue, while
	     // (5, 25), which lay inside the rectangle before the turn, stays white.
	     c.setFillColor (kBlue);
	     c.drawRect (CRect (0, 0, 10, 30), kDrawFilled);
     },
     {{{25, 5}, kBlue, "where the turn puts it"}, {{5, 25}, kWhite, "where it was"}}},
    {"translated and scaled",
     [] (CDrawContext& c) {
	     // The transform maps (x, y) to (2x + 10, 2y + 10). The 5 by 5 square becomes 10 to 20,
	     // and the line at y = 12 lands at y = 34, 4 wide, covering 32 to 36.
	     const CDrawContext::Transform zoom (c,
	                                         CGraphicsTransform ().scale (2, 2).translate (10, 10));
	     c.setFillColor (kBlue);
	     c.drawRect (CRect (0, 0, 5, 5), kDrawFilled);
	     c.setFrameColor (kRed);
	     c.setLineWidth (2);
	     c.drawLine (CPoint (0, 12), CPoint (15, 12));
     },
     {{{18, 18}, kBlue, "inside"},
      {{22, 18}, kWhite, "right of it"},
      {{20, 33}, kRed, "a line twice as wide"},
      {{20, 35}, kRed, "a line twice as wide"},
      {{20, 31}, kWhite, "above the line"}}},
    {"path: nested rectangles, non-zero winding",
     [] (CDrawContext& c) { fillPath (c, addNestedRectangles); },
     {{{20, 20}, kRed, "both"}, {{10, 20}, kRed, "outer only"}}},
    {"path: nested rectangles, even-odd",
     [] (CDrawContext& c) { fillPath (c, addNestedRectangles, CDrawContext::kPathFilledEvenOdd); },
     {{{20, 20}, kWhite, "the hole"}, {{10, 20}, kRed, "outer only"}}},
    {"path: ellipse in a rectangle, even-odd",
     [] (CDrawContext& c) {
	     // Even-odd leaves the ellipse inside the rectangle empty. (11, 11) lies in the ellipse's
	     // box but about 12 from its centre, beyond the radius of 10, so it stays red.
	     fillPath (
	         c,
	         [] (CGraphicsPath& p) {
		         p.addRect (CRect (2, 2, 38, 38));
		         p.addEllipse (CRect (10, 10, 30, 30));
	         },
	         CDrawContext::kPathFilledEvenOdd);
     },
     {{{20, 20}, kWhite, "inside the ellipse"},
      {{4, 20}, kRed, "outside it"},
      {{11, 11}, kRed, "the rectangle's corner beside it"}}},
    {"path: open triangle of lines, filled closed",
     [] (CDrawContext& c) {
	     fillPath (c, [] (CGraphicsPath& p) {
		     // Only two lines are added and the subpath is left open; filling closes it back to
		     // (4, 36).
		     p.beginSubpath (CPoint (4, 36));
		     p.addLine (CPoint (36, 36));
		     p.addLine (CPoint (20, 4));
	     });
     },
     {{{20, 30}, kRed, "inside"},
      {{6, 8}, kWhite, "left of the apex"},
      {{34, 8}, kWhite, "right of the apex"}}},
    {"path: curves",
     [] (CDrawContext& c) {
	     // A lens between two curves from (4, 20) to (36, 20).
	     fillPath (c, [] (CGraphicsPath& p) {
		     // At its middle a cubic lies at (20 + 3 * 4 + 3 * 4 + 20) / 8 = 8 for the top curve
		     // and at 32 for the bottom curve. That puts (20, 10) and (20, 30) inside and (20, 6)
		     // above.
		     p.beginSubpath (CPoint (4, 20));
		     p.addBezierCurve (CPoint (14, 4), CPoint (26, 4), CPoint (36, 20));
		     p.addBezierCurve (CPoint (26, 36), CPoint (14, 36), CPoint (4, 20));
		     p.closeSubpath ();
	     });
     },
     {{{20, 10}, kRed, "under the top curve"},
      {{20, 30}, kRed, "over the bottom"},
      {{20, 6}, kWhite, "above the top curve"},
      {{5, 10}, kWhite, "beside"}}},
    {"path: stroked",
     [] (CDrawContext& c) {
	     auto path = owned (c.createGraphicsPath ());
	     path->beginSubpath (CPoint (0, 20));
	     path->addLine (CPoint (40, 20));
	     c.setFrameColor (kBlue);
	     // A 6-wide stroke centred on y = 20 covers rows 17 to 22, so (20, 18) and (20, 21) are on
	     // it and (20, 14) is not.
	     c.setLineWidth (6);
	     c.drawGraphicsPath (path, CDrawContext::kPathStroked);
     },
     {{{20, 18}, kBlue, "on the line"},
      {{20, 21}, kBlue, "on the line"},
      {{20, 14}, kWhite, "above"}}},
    {"path: its own transformation, line width unscaled",
     [] (CDrawContext& c) {
	     auto path = owned (c.createGraphicsPath ());
	     path->addRect (CRect (0, 0, 10, 10));
	     // grow maps the 10 by 10 square to 5 to 35. An unscaled 2-wide stroke covers x 34 to 36
	     // on the right, which gives the probes red at 34, blue at 32 and white at 37. A stroke
	     // scaled to 6 wide would turn both 32 and 37 red.
	     CGraphicsTransform grow = CGraphicsTransform ().scale (3, 3).translate (5, 5);
	     c.setFillColor (kBlue);
	     c.setFrameColor (kRed);
	     c.setLineWidth (2);
	     c.drawGraphicsPath (path, CDrawContext::kPathFilled, &grow);
	     c.drawGraphicsPath (path, CDrawContext::kPathStroked, &grow);
     },
     {{{20, 20}, kBlue, "inside"},
      {{34, 20}, kRed, "on the right edge"},
      {{32, 20}, kBlue, "just inside the right edge"},
      {{37, 20}, kWhite, "just outside the right edge"}}},
};

INSTANTIATE_TEST_SUITE_P (Table, DrawingPrimitiveTest, ::testing::ValuesIn (kPrimitiveCases),
                          NamedAfterCase ());

// A resource folder whose Fonts folder holds the fonts that the editor draws with (DejaVu Sans,
// regular and bold), as the module's bundle has them, for the lifetime of the object.
class WithModuleFonts
{
public:
	// The constructor points the resource folder at the test fonts and the destructor clears it
	// again. Copying is deleted, so each set of the folder is cleared exactly once.
	WithModuleFonts () { setResourceFolder (VSTGUI_TEST_RESOURCES_DIR); }
	~WithModuleFonts () noexcept { setResourceFolder ({}); }
	WithModuleFonts (const WithModuleFonts&) = delete;
	WithModuleFonts& operator= (const WithModuleFonts&) = delete;
};

// The advance of "Hall" at 20 pixels in the module's DejaVu Sans, from the fonts' design; cairo
// rounds each glyph's advance to whole pixels.
constexpr double kHall = 38.4;
constexpr double kBoldHall = 43.9;
constexpr double kHallTolerance = 1.2;

// A family name and style to set at 20 pixels, and the advance of "Hall" that should result; the
// italic case and the unknown family both expect the regular advance.
struct FontCase
{
	const char* name;
	const char* family;
	int32_t style;
	double hallAdvance;
};

void PrintTo (const FontCase& fontCase, std::ostream* os)
{
	*os << fontCase.name;
}

// With the module's fonts at hand, every name draws with them, whatever fonts the system has:
// the module's family in any case, and generic names and names nobody has as its default.
class DrawingTextTest : public ::testing::TestWithParam<FontCase>
{
protected:
	// Members are built in declaration order, so the resource folder is set before the image,
	// context and font exist, and it is cleared only after they are gone. SetUp then paints the
	// image white and sets the font in black.
	void SetUp () override
	{
		context->setFillColor (kWhite);
		context->drawRect (CRect (0, 0, 80, 40), kDrawFilled);
		context->setFont (font);
		context->setFontColor (CColor (0, 0, 0, 255));
	}

	const WithModuleFonts moduleFonts;
	const std::unique_ptr<OffscreenImage> image {OffscreenImage::create (80, 40)};
	const SharedPointer<CDrawContext> context {owned (image->createDrawContext ())};
	const SharedPointer<CFontDesc> font {
	    makeOwned<CFontDesc> (GetParam ().family, 20, GetParam ().style)};
};

// The ink sits on the baseline and reaches up about a capital's height.
TEST_P (DrawingTextTest, SitsOnTheBaseline)
{
	// With the baseline at y = 30, the ink ends at row 29. The scan keeps the top row, the bottom
	// row and the leftmost column of every pixel whose red is below 128.
	context->drawString ("HH", CPoint (5, 30));
	int32_t top = 40;
	int32_t bottom = -1;
	int32_t left = 80;
	for (int32_t y = 0; y < 40; ++y)
		for (int32_t x = 0; x < 80; ++x)
			if (image->getPixel (x, y).red < 128)
			{
				top = std::min (top, y);
				bottom = std::max (bottom, y);
				left = std::min (left, x);
			}
	ASSERT_GE (bottom, 0) << "the text left no ink";
	EXPECT_NEAR (bottom, 29, 1) << "the last row of ink is just above the baseline";
	EXPECT_NEAR (30 - top, 14.5, 2.5) << "a capital's height at 20 pixels";
	EXPECT_NEAR (left, 6, 2) << "the ink starts at the point, after the H's side bearing";
}

TEST_P (DrawingTextTest, MeasuresItsAdvanceAndTheFontsExtent)
{
	const CCoord oneH = context->getStringWidth ("H");
	EXPECT_GT (oneH, 8.);
	EXPECT_NEAR (context->getStringWidth ("HH"), 2 * oneH, 0.5);
	EXPECT_GT (context->getStringWidth ("H H"), context->getStringWidth ("HH"));
	EXPECT_GT (context->getStringWidth ("\xc3\x9c"
	                                    "ber"),
	           context->getStringWidth ("ber"))
	    << "UTF-8 text";
	// The empty string measures exactly zero, not merely close to it.
	EXPECT_EQ (context->getStringWidth (""), 0.);
	EXPECT_NEAR (context->getStringWidth ("Hall"), GetParam ().hallAdvance, kHallTolerance)
	    << "the advance in the module's DejaVu Sans";

	// Every case, bold and italic included, expects the same ascent and descent, because each name
	// resolves to the module's font at 20 pixels.
	const auto metrics = context->getBackend ().getFontMetrics (*font);
	EXPECT_NEAR (metrics.ascent, 18.56, 0.5) << "DejaVu Sans's ascent at 20 pixels";
	EXPECT_NEAR (metrics.descent, 4.72, 0.4) << "DejaVu Sans's descent at 20 pixels";
}

INSTANTIATE_TEST_SUITE_P (
    Fonts, DrawingTextTest,
    ::testing::Values (FontCase {"generic sans serif", "sans-serif", kNormalFace, kHall},
                       FontCase {"generic bold", "sans-serif", kBoldFace, kBoldHall},
                       FontCase {"no family name", "", kNormalFace, kHall},
                       FontCase {"DejaVu Sans", "DejaVu Sans", kNormalFace, kHall},
                       FontCase {"other letter case", "dejavu sans", kNormalFace, kHall},
                       FontCase {"bold", "DejaVu Sans", kBoldFace, kBoldHall},
                       FontCase {"italic", "DejaVu Sans", kItalicFace, kHall},
                       FontCase {"a family nobody has", "No Such Family", kNormalFace, kHall}),
    NamedAfterCase ());

class DrawingFontStyleTest : public ::testing::Test
{
protected:
	// The columns of the ink of a tall letter drawn at 20 pixels, in its top and bottom rows.
	std::pair<int32_t, int32_t> inkColumnsAtTopAndBottom (int32_t style)
	{
		// A fresh 40 by 40 image on each call keeps the two styles' ink apart.
		const auto image = OffscreenImage::create (40, 40);
		auto context = owned (image->createDrawContext ());
		context->setFillColor (kWhite);
		context->drawRect (CRect (0, 0, 40, 40), kDrawFilled);
		context->setFont (makeOwned<CFontDesc> ("DejaVu Sans", 20, style));
		context->setFontColor (CColor (0, 0, 0, 255));
		context->drawString ("l", CPoint (10, 30));
		int32_t top = -1;
		int32_t bottom = -1;
		// Rows are scanned from the top, and each row stops at its first dark pixel. top thus
		// keeps the leftmost ink column of the first inked row and bottom that of the last, while
		// -1 for both means the letter left no ink.
		for (int32_t y = 0; y < 40; ++y)
			for (int32_t x = 0; x < 40; ++x)
				if (image->getPixel (x, y).red < 128)
				{
					if (top < 0)
						top = x;
					bottom = x;
					break;
				}
		return {top, bottom};
	}

	const WithModuleFonts moduleFonts;
};

TEST_F (DrawingFontStyleTest, BoldIsWiderThanRegular)
{
	// A small image is enough, since only the backend's measuring is used and nothing is drawn.
	const auto image = OffscreenImage::create (8, 8);
	auto context = owned (image->createDrawContext ());
	auto& backend = context->getBackend ();
	const CCoord regular = backend.getStringWidth ("Hall", CFontDesc ("DejaVu Sans", 20));
	const CCoord bold = backend.getStringWidth ("Hall", CFontDesc ("DejaVu Sans", 20, kBoldFace));
	// The design advances differ by 43.9 - 38.4 = 5.5, so bold has to add more than 2 pixels
	// across the four letters.
	EXPECT_GT (bold, regular + 2.) << "regular " << regular << ", bold " << bold;
}

// The module carries no italic DejaVu Sans: the regular one is slanted.
TEST_F (DrawingFontStyleTest, ItalicLeansToTheRight)
{
	// Both letters are drawn from the same point, and a rightward slant shifts the top row's first
	// ink column to the right of the bottom row's.
	const auto [uprightTop, uprightBottom] = inkColumnsAtTopAndBottom (kNormalFace);
	const auto [italicTop, italicBottom] = inkColumnsAtTopAndBottom (kItalicFace);
	ASSERT_GE (uprightTop, 0) << "the upright letter left no ink";
	ASSERT_GE (italicTop, 0) << "the italic letter left no ink";
	EXPECT_EQ (uprightTop, uprightBottom) << "upright";
	EXPECT_GE (italicTop - italicBottom, 2) << "italic: the top is further right than the bottom";
}

} // namespace
