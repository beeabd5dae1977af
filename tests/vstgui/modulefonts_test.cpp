// The fonts that a module carries in its resource folder, and what names draw with them.

#include "vstgui/lib/cfont.h"
#include "vstgui/lib/platform/common/modulefonts.h"
#include "vstgui/lib/platform/offscreen/offscreenimage.h"
#include "vstgui/lib/vstguiinit.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VSTGUI;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> fileNames (const std::vector<fs::path>& paths)
{
	std::vector<std::string> names;
	for (const auto& path : paths)
		names.push_back (path.filename ().string ());
	return names;
}

TEST (ModuleFontFilesTest, AreTheFontFilesOfTheFontsFolderByName)
{
	const fs::path folder = fs::path (VSTGUI_TEST_OUTPUT_DIR) / "modulefontfiles";
	fs::remove_all (folder);
	fs::create_directories (folder / "Fonts" / "Nested.ttf");
	for (const char* name : {"b.TTF", "a.otf", "LICENSE.txt", "c.ttf.orig", "Fonts.ttc"})
		std::ofstream (folder / "Fonts" / name) << "x";

	EXPECT_EQ (fileNames (moduleFontFiles (folder.string ())),
	           (std::vector<std::string> {"a.otf", "b.TTF"}));
	EXPECT_TRUE (moduleFontFiles ((folder / "Fonts").string ()).empty ()) << "no Fonts folder";
	EXPECT_TRUE (moduleFontFiles ({}).empty ()) << "no resource folder";
	fs::remove_all (folder);
}

// A module whose only font is DejaVu Sans Mono: its letters are all as wide, unlike those of any
// font that a system falls back to for these names.
TEST (ModuleFontsTest, DrawWhatNobodyHasWithTheModulesFirstFamily)
{
	constexpr double kMonospacedHall = 48.2;
	setResourceFolder (VSTGUI_TEST_MONOSPACED_RESOURCES_DIR);
	const auto image = OffscreenImage::create (4, 4);
	auto context = owned (image->createDrawContext ());
	for (const char* name : {"sans-serif", "", "No Such Family"})
		EXPECT_NEAR (context->getBackend ().getStringWidth ("Hall", CFontDesc (name, 20)),
		             kMonospacedHall, 1.2)
		    << "\"" << name << "\"";
	setResourceFolder ({});
}

} // namespace
