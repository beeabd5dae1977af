// cairo's fonts when memory runs out: loading the module's fonts may fail at any allocation and
// leaves no fontconfig configuration behind.
//
// This executable fails allocations on request (allocationcontrol.h). It is linked with
// FcConfigCreate and FcConfigDestroy wrapped, to count the configurations alive: LeakSanitizer
// cannot tell, as it lets through everything that fontconfig allocates (tests/x11/lsan.supp).

#include "allocationcontrol.h"

#include "vstgui/lib/cfont.h"
#include "vstgui/lib/platform/common/modulefonts.h"
#include "vstgui/lib/platform/offscreen/offscreenimage.h"
#include "vstgui/lib/vstguiinit.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <new>

namespace {

int liveConfigurations = 0;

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
TEST (CairoFontsWithoutMemory, ALoadThatFailsLeavesNoConfigurationBehind)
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
		}
		VSTGUI::exit ();
		EXPECT_EQ (liveConfigurations, 0) << "after " << successes << " allocations";
		if (measured)
			break;
	}
	setResourceFolder ({});
	EXPECT_GT (successes, listing) << "loading the fonts allocates";
	EXPECT_LT (successes, kMostAllocations);
}

} // namespace
