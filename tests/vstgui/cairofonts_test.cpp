// The module's fonts are the module's alone: drawing with them leaves the host's fontconfig
// set-up, which the host and cairo's own font selection use, as it was.

#include "vstgui/lib/cfont.h"
#include "vstgui/lib/platform/offscreen/offscreenimage.h"
#include "vstgui/lib/vstguiinit.h"
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

// Reads the fonts that the current configuration holds as application fonts, and counts a null set
// as zero.
int applicationFontCount ()
{
	const FcFontSet* fonts = FcConfigGetFonts (FcConfigGetCurrent (), FcSetApplication);
	return fonts ? fonts->nfont : 0;
}

// Counts the font files that the current configuration lists for one family, then destroys the
// pattern, the object set and the result it built.
int systemFontCount (const char* family)
{
	FcPattern* pattern = FcPatternBuild (nullptr, FC_FAMILY, FcTypeString, family, nullptr);
	FcObjectSet* properties = FcObjectSetBuild (FC_FILE, nullptr);
	FcFontSet* fonts = FcFontList (nullptr, pattern, properties);
	const int count = fonts ? fonts->nfont : 0;
	FcFontSetDestroy (fonts);
	FcObjectSetDestroy (properties);
	FcPatternDestroy (pattern);
	return count;
}

TEST (CairoFontsTest, LeaveTheHostsFontconfigSetUpAsItWas)
{
	// The configuration and both counts are taken before the module's fonts are loaded, so that
	// the checks at the end compare against the host's own set-up.
	FcConfig* const hostsConfig = FcConfigGetCurrent ();
	const int applicationFonts = applicationFontCount ();
	const int dejaVuSansFonts = systemFontCount ("DejaVu Sans");

	setResourceFolder (VSTGUI_TEST_RESOURCES_DIR);
	{
		const auto image = OffscreenImage::create (4, 4);
		auto context = owned (image->createDrawContext ());
		// "Hall" at 20 points must measure 38.4 give or take 1.2, the width for which the test
		// expects the module's DejaVu Sans.
		EXPECT_NEAR (context->getBackend ().getStringWidth ("Hall", CFontDesc ("sans-serif", 20)),
		             38.4, 1.2)
		    << "drawn with the module's DejaVu Sans";
	}
	// Clears the resource folder before the host's configuration and font counts are checked
	// again.
	setResourceFolder ({});

	EXPECT_EQ (FcConfigGetCurrent (), hostsConfig) << "the host's configuration is the current one";
	EXPECT_EQ (applicationFontCount (), applicationFonts) << "the host's application fonts";
	EXPECT_EQ (systemFontCount ("DejaVu Sans"), dejaVuSansFonts) << "the fonts the host finds";
}

} // namespace
