#include "cfont.h"

namespace VSTGUI {
namespace {

// The standard fonts are never released; each keeps its creation reference.
CFontRef standardFont (const char* name, CCoord size)
{
	return new CFontDesc (name, size);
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

} // VSTGUI
