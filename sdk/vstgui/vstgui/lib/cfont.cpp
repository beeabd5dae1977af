#include "cfont.h"

#include <vector>

namespace VSTGUI {
namespace {

// Each standard font keeps its creation reference until the module is unloaded, when it is
// given back: a host that loads and unloads the module while it scans keeps no font behind. A
// font that something still remembers then lives on until that forgets it.
class StandardFonts
{
public:
	~StandardFonts ()
	{
		for (CFontRef font : fonts)
			font->forget ();
	}

	CFontRef add (const char* name, CCoord size)
	{
		fonts.push_back (new CFontDesc (name, size));
		return fonts.back ();
	}

private:
	std::vector<CFontRef> fonts;
};

CFontRef standardFont (const char* name, CCoord size)
{
	static StandardFonts fonts;
	return fonts.add (name, size);
}

} // namespace

const CFontRef kSystemFont = standardFont ("sans-serif", 12);
const CFontRef kNormalFontVeryBig = standardFont ("sans-serif", 18);
const CFontRef kNormalFontBig = standardFont ("sans-serif", 14);
const CFontRef kNormalFont = standardFont ("sans-serif", 12);
const CFontRef kNormalFontSmall = standardFont ("sans-serif", 11);
const CFontRef kNormalFontSmaller = standardFont ("sans-serif", 10);
const CFontRef kNormalFontVerySmall = standardFont ("sans-serif", 9);
const CFontRef kSymbolFont = standardFont ("Symbol", 12);

} // namespace VSTGUI
