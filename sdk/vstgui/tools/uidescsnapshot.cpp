// Writes a PNG image of a template of a description file:
//   vstgui-snapshot <file.uidesc> <template> <zoom> <out.png>
// The file's folder is the resource folder: a description file in a bundle's resource folder
// draws with the fonts of the bundle, as its module does.

#include "vstgui/lib/vstguiinit.h"
#include "vstgui/uidescription/templatesnapshot.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

int main (int argc, char* argv[])
{
	if (argc != 5)
	{
		std::fprintf (stderr, "usage: %s <file.uidesc> <template> <zoom> <out.png>\n", argv[0]);
		return 2;
	}
	char* end = nullptr;
	const double zoom = std::strtod (argv[3], &end);
	if (end == argv[3] || *end != '\0')
	{
		std::fprintf (stderr, "%s: the zoom factor \"%s\" is not a number\n", argv[0], argv[3]);
		return 2;
	}
	VSTGUI::setResourceFolder (std::filesystem::absolute (argv[1]).parent_path ().string ());
	std::string error;
	if (!VSTGUI::writeTemplateSnapshot (argv[1], argv[2], zoom, argv[4], error))
	{
		std::fprintf (stderr, "%s: %s\n", argv[0], error.c_str ());
		return 1;
	}
	return 0;
}
