/*
 * Defines the font description, its face bits and the global standard font handles. Fonts are
 * reference-counted objects handled through the raw CFontRef pointer. Fonts compare equal when
 * name, size and style all match.
 */
#pragma once

#include "cstring.h"

namespace VSTGUI {

enum CTxtFace : int32_t
{
	// Style bits combine with |; kNormalFace is the value with no bit set.
	kNormalFace = 0,
	kBoldFace = 1 << 1,
	kItalicFace = 1 << 2,
	kUnderlineFace = 1 << 3,
	kStrikethroughFace = 1 << 4
};

/** A font: family name, size in points and style (CTxtFace bits). */
class CFontDesc : public CBaseObject
{
public:
	// By default the name is empty, the size is 0 and the style is kNormalFace.
	CFontDesc (const UTF8String& fontName = "", const CCoord& fontSize = 0,
	           const int32_t fontStyle = 0)
	: name (fontName)
	, size (fontSize)
	, style (fontStyle)
	{}
	CFontDesc (const CFontDesc& font) = default;
	~CFontDesc () noexcept override = default;

	const UTF8String& getName () const { return name; }
	const CCoord& getSize () const { return size; }
	const int32_t& getStyle () const { return style; }
	// The setters are virtual, so a subclass can observe or adjust changes to a font.
	virtual void setName (const UTF8String& newName) { name = newName; }
	virtual void setSize (CCoord newSize) { size = newSize; }
	virtual void setStyle (int32_t newStyle) { style = newStyle; }

	bool operator== (const CFontDesc& other) const
	{
		// Sizes are compared exactly as floating-point values.
		return name == other.name && size == other.size && style == other.style;
	}

private:
	UTF8String name;
	CCoord size;
	int32_t style;
};

using CFontRef = CFontDesc*;

/** The standard fonts; they live until the module is unloaded. */
extern const CFontRef kSystemFont;
extern const CFontRef kNormalFontVeryBig;
extern const CFontRef kNormalFontBig;
extern const CFontRef kNormalFont;
extern const CFontRef kNormalFontSmall;
extern const CFontRef kNormalFontSmaller;
extern const CFontRef kNormalFontVerySmall;
extern const CFontRef kSymbolFont;

} // namespace VSTGUI
