#pragma once

#include "../../vstguiinit.h"
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace VSTGUI {

// A module draws its text with the fonts it carries, whatever fonts the machine has: the
// TrueType and OpenType files in the "Fonts" folder of its resource folder (a bundle's
// Contents/Resources/Fonts). Each drawing backend loads them for the module alone, leaving the
// host's own font set-up as it is, and resolves a family name the same way:
// - a family that the module carries is drawn with the module's font;
// - else a family that the system has by exactly that name is drawn with the system's font;
// - else (generic names such as "sans-serif", which VSTGUI's standard fonts use, and names that
//   nobody has) the module's first family, that of its first font file;
// - and when the module carries no fonts, the system's own choice for the name.

/** The font files (".ttf", ".otf" in any case) in the "Fonts" folder of a resource folder,
    sorted by file name; none when the folder is empty or has no fonts. */
std::vector<std::filesystem::path> moduleFontFiles (const std::string& resourceFolder);

/** What a drawing backend makes of the module's font files. It is made when first asked for,
    from the resource folder set then, made anew when that folder has changed, and let go by
    reset (VSTGUI::exit); whoever still holds the fonts keeps them. */
template <typename Fonts>
class ModuleFontsHolder
{
public:
	/** The fonts for the current resource folder; make (files) makes them, and may answer null
	    (no fonts). */
	template <typename Make>
	std::shared_ptr<Fonts> get (Make&& make)
	{
		const std::lock_guard lock (mutex);
		const std::string& current = getResourceFolder ();
		if (!madeFor || *madeFor != current)
		{
			fonts = make (moduleFontFiles (current));
			madeFor = current;
		}
		return fonts;
	}

	void reset ()
	{
		std::shared_ptr<Fonts> dropped;
		const std::lock_guard lock (mutex);
		dropped.swap (fonts);
		madeFor.reset ();
	}

private:
	std::mutex mutex;
	std::optional<std::string> madeFor;
	std::shared_ptr<Fonts> fonts;
};

} // namespace VSTGUI
