/*
 * Collects a module's font files: the UTF-8 folder name becomes a path, its "Fonts" subfolder is
 * scanned without throwing, and each regular file whose lower-cased extension is ".ttf" or ".otf"
 * is kept. The result is sorted by file name, so the first file, and the family taken from it, are
 * the same whatever order the file system lists them in.
 */
#include "modulefonts.h"
#include <algorithm>
#include <cctype>

namespace VSTGUI {
namespace {

bool isFontFile (const std::filesystem::path& path)
{
	std::string extension = path.extension ().string ();
	std::transform (extension.begin (), extension.end (), extension.begin (),
	                [] (unsigned char c) { return static_cast<char> (std::tolower (c)); });
	return extension == ".ttf" || extension == ".otf";
}

} // namespace

std::vector<std::filesystem::path> moduleFontFiles (const std::string& resourceFolder)
{
	std::vector<std::filesystem::path> files;
	if (resourceFolder.empty ())
		return files;
	// The folder is UTF-8 text; a narrow path on Windows would be read in the ANSI code page.
	const std::u8string folder (resourceFolder.begin (), resourceFolder.end ());
	const auto fontsFolder = std::filesystem::path (folder) / "Fonts";
	std::error_code error;
	// An error ends the scan: a missing "Fonts" folder gives no files at all, and a failure
	// part-way keeps the files found before it.
	for (std::filesystem::directory_iterator entry (fontsFolder, error), end;
	     !error && entry != end; entry.increment (error))
	{
		if (entry->is_regular_file (error) && isFontFile (entry->path ()))
			files.push_back (entry->path ());
	}
	std::sort (files.begin (), files.end (),
	           [] (const auto& a, const auto& b) { return a.filename () < b.filename (); });
	return files;
}

} // namespace VSTGUI
