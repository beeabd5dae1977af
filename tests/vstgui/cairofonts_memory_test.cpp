// cairo's fonts when memory runs out: loading the module's fonts and making a face from them may
// fail at any allocation and leave no fontconfig configuration and no cairo face behind.
//
// This executable fails allocations on request (allocationcontrol.h). It is linked with the calls
// that make and destroy those two wrapped, to count the ones alive: LeakSanitizer cannot tell, as
// it lets through everything that fontconfig allocates (tests/x11/lsan.supp) and cairo keeps its
// faces where it still finds them.

#include "allocationcontrol.h"

#include "vstgui/lib/cfont.h"
#include "vstgui/lib/platform/common/modulefonts.h"
#include "vstgui/lib/platform/offscreen/offscreenimage.h"
#include "vstgui/lib/vstguiinit.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <new>

namespace {

int liveConfigurations = 0;
int liveFaces = 0;

} // namespace

extern "C" {

FcConfig* __real_FcConfigCreate ();
void __real_FcConfigDestroy (FcConfig* config);

FcConfig* __wrap_FcConfigCreate ()
{
	FcConfig* config = __real_FcConfigCreate ();
	if (config)
		++liveConfigurations;
	return config;
}

void __wrap_FcConfigDestroy (FcConfig* config)
{
	if (config)
		--liveConfigurations;
	__real_FcConfigDestroy (config);
}

cairo_font_face_t* __real_cairo_ft_font_face_create_for_pattern (FcPattern* pattern);
void __real_cairo_font_face_destroy (cairo_font_face_t* face);

cairo_font_face_t* __wrap_cairo_ft_font_face_create_for_pattern (FcPattern* pattern)
{
	++liveFaces;
	return __real_cairo_ft_font_face_create_for_pattern (pattern);
}

void __wrap_cairo_font_face_destroy (cairo_font_face_t* face)
{
	--liveFaces;
	__real_cairo_font_face_destroy (face);
}

} // extern "C"

namespace {

using namespace VSTGUI;
using Zelvo::Testing::allocationsDuring;
using Zelvo::Testing::withAllocationsFailingAfter;

/** Enough successes for the call below: the walk stops long before. */
constexpr long kMostAllocations = 100000;

// The point of failure walks through the allocations of measuring a text in the module's fonts
// until the measuring needs no more than it was allowed. It starts after the listing of the font
// files, which comes first: an allocation that fails in libstdc++'s directory iteration ends the
// program.
TEST (CairoFontsWithoutMemory, AFailureOnTheWayLeavesNoConfigurationAndNoFaceBehind)
{
	setResourceFolder (VSTGUI_TEST_RESOURCES_DIR);
	const CFontDesc font ("sans-serif", 20);
	const long listing = allocationsDuring ([] { moduleFontFiles (getResourceFolder ()); });
	long successes = listing;
	for (; successes < kMostAllocations; ++successes)
	{
		const auto image = OffscreenImage::create (4, 4);
		auto context = owned (image->createDrawContext ());
		bool measured = false;
		withAllocationsFailingAfter (successes, [&] {
			try
			{
				context->getBackend ().getStringWidth ("Hall", font);
				measured = true;
			}
			catch (const std::bad_alloc&)
			{}
		});
		if (measured)
		{
			EXPECT_EQ (liveConfigurations, 1) << "the module's fonts, loaded";
			EXPECT_EQ (liveFaces, 1) << "the face measured with";
		}
		VSTGUI::exit ();
		EXPECT_EQ (liveConfigurations, 0) << "after " << successes << " allocations";
		EXPECT_EQ (liveFaces, 0) << "after " << successes << " allocations";
		if (measured)
			break;
	}
	setResourceFolder ({});
	EXPECT_GT (successes, listing) << "loading the fonts allocates";
	EXPECT_LT (successes, kMostAllocations);
}

} // namespace
