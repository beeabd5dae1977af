#include "cairofonts.h"
#include "../common/modulefonts.h"
#include <cairo-ft.h>
#include <cairo.h>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <map>
#include <utility>

namespace VSTGUI {
namespace {

bool isSameFamily (const std::string& a, const std::string& b)
{
	return FcStrCmpIgnoreCase (reinterpret_cast<const FcChar8*> (a.c_str ()),
	                           reinterpret_cast<const FcChar8*> (b.c_str ())) == 0;
}

// Whether the host's fontconfig set-up has a font of this very family (case aside), not a
// substitute.
bool systemHasFamily (const std::string& family)
{
	FcPattern* pattern =
	    FcPatternBuild (nullptr, FC_FAMILY, FcTypeString, family.c_str (), nullptr);
	FcObjectSet* properties = FcObjectSetBuild (FC_FAMILY, nullptr);
	FcFontSet* fonts = pattern && properties ? FcFontList (nullptr, pattern, properties) : nullptr;
	const bool has = fonts && fonts->nfont > 0;
	if (fonts)
		FcFontSetDestroy (fonts);
	if (properties)
		FcObjectSetDestroy (properties);
	if (pattern)
		FcPatternDestroy (pattern);
	return has;
}

// The module's font files in a fontconfig configuration of their own, and the cairo faces made
// from them, one for each family name and style asked for.
class ModuleFonts
{
public:
	/** Null when none of the files holds a font. */
	static std::shared_ptr<ModuleFonts> load (const std::vector<std::filesystem::path>& files)
	{
		if (files.empty ())
			return nullptr;
		FcConfig* config = FcConfigCreate ();
		if (!config)
			return nullptr;
		for (const auto& file : files)
			FcConfigAppFontAddFile (config, reinterpret_cast<const FcChar8*> (file.c_str ()));
		std::shared_ptr<ModuleFonts> fonts (new ModuleFonts (config));
		if (fonts->families.empty ())
			return nullptr;
		return fonts;
	}

	~ModuleFonts () noexcept
	{
		for (const auto& [key, face] : faces)
			if (face.face)
				cairo_font_face_destroy (face.face);
		FcConfigDestroy (config);
	}
	ModuleFonts (const ModuleFonts&) = delete;
	ModuleFonts& operator= (const ModuleFonts&) = delete;

	struct Face
	{
		/** Null for the system's font of the font's name. It lives as long as the fonts. */
		cairo_font_face_t* face {nullptr};
		/** Italic asked for, and the module has only an upright font. */
		bool slanted {false};
	};

	/** The face to draw the font with. */
	Face faceFor (const CFontDesc& font)
	{
		const std::lock_guard lock (mutex);
		const Key key {font.getName ().getString (), font.getStyle () & (kBoldFace | kItalicFace)};
		if (const auto found = faces.find (key); found != faces.end ())
			return found->second;
		Face face;
		if (const std::string* family = familyFor (key.first))
			face = createFace (*family, key.second);
		faces.emplace (key, face);
		return face;
	}

private:
	using Key = std::pair<std::string, int32_t>;

	explicit ModuleFonts (FcConfig* fontConfig) : config (fontConfig)
	{
		// In the order of the files: the first file's family is the default.
		const FcFontSet* fonts = FcConfigGetFonts (config, FcSetApplication);
		for (int i = 0; fonts && i < fonts->nfont; ++i)
		{
			FcChar8* name = nullptr;
			for (int n = 0;
			     FcPatternGetString (fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch; ++n)
				if (!familyNamed (reinterpret_cast<const char*> (name)))
					families.emplace_back (reinterpret_cast<const char*> (name));
		}
	}

	const std::string* familyNamed (const std::string& name) const
	{
		for (const auto& family : families)
			if (isSameFamily (family, name))
				return &family;
		return nullptr;
	}

	// The module's family to draw a family name with; null for the system's.
	const std::string* familyFor (const std::string& name) const
	{
		if (const std::string* family = familyNamed (name))
			return family;
		if (!name.empty () && systemHasFamily (name))
			return nullptr;
		return &families.front ();
	}

	Face createFace (const std::string& family, int32_t style) const
	{
		const bool bold = (style & kBoldFace) != 0;
		const bool italic = (style & kItalicFace) != 0;
		FcPattern* pattern =
		    FcPatternBuild (nullptr, FC_FAMILY, FcTypeString, family.c_str (), FC_WEIGHT,
		                    FcTypeInteger, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR, FC_SLANT,
		                    FcTypeInteger, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN, nullptr);
		if (!pattern)
			return {};
		FcResult result = FcResultNoMatch;
		FcPattern* match = FcFontMatch (config, pattern, &result);
		FcPatternDestroy (pattern);
		if (!match)
			return {};
		int weight = FC_WEIGHT_REGULAR;
		int slant = FC_SLANT_ROMAN;
		FcPatternGetInteger (match, FC_WEIGHT, 0, &weight);
		FcPatternGetInteger (match, FC_SLANT, 0, &slant);
		// In the pattern, so that cairo shares the face only with others emboldened alike.
		if (bold && weight < FC_WEIGHT_DEMIBOLD)
			FcPatternAddBool (match, FC_EMBOLDEN, FcTrue);
		// The match names its file, so cairo opens that file and asks no configuration again.
		cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern (match);
		FcPatternDestroy (match);
		if (cairo_font_face_status (face) != CAIRO_STATUS_SUCCESS)
		{
			cairo_font_face_destroy (face);
			return {};
		}
		return {face, italic && slant == FC_SLANT_ROMAN};
	}

	FcConfig* config;
	std::vector<std::string> families;
	std::mutex mutex;
	std::map<Key, Face> faces;
};

ModuleFontsHolder<ModuleFonts>& moduleFonts ()
{
	static ModuleFontsHolder<ModuleFonts> holder;
	return holder;
}

} // namespace

void CairoFonts::select (cairo_t* cr, const CFontDesc& font)
{
	const auto fonts = moduleFonts ().get (&ModuleFonts::load);
	const auto face = fonts ? fonts->faceFor (font) : ModuleFonts::Face {};
	if (face.face)
		cairo_set_font_face (cr, face.face);
	else
	{
		const int32_t style = font.getStyle ();
		const char* family = font.getName ().empty () ? "sans-serif" : font.getName ().data ();
		cairo_select_font_face (
		    cr, family, (style & kItalicFace) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
		    (style & kBoldFace) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
	}
	const CCoord requested = font.getSize ();
	const CCoord size = std::isfinite (requested) && requested > 0. ? requested : 12.;
	// Slanted as fontconfig slants an upright font for italic: the top leans right by a fifth
	// of the height (font space has y downwards).
	cairo_matrix_t matrix;
	cairo_matrix_init (&matrix, size, 0., face.slanted ? -0.2 * size : 0., size, 0., 0.);
	cairo_set_font_matrix (cr, &matrix);
}

void CairoFonts::release ()
{
	moduleFonts ().reset ();
}

} // namespace VSTGUI
