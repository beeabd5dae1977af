#include "cairofonts.h"
#include "../common/modulefonts.h"
#include <cairo-ft.h>
#include <cairo.h>
#include <cmath>
#include <fontconfig/fontconfig.h>
#include <map>
#include <memory>
#include <utility>

namespace VSTGUI {
namespace {

// fontconfig's and cairo's objects that this file makes, each let go by its library's function.
struct Destroy
{
	void operator() (FcConfig* config) const { FcConfigDestroy (config); }
	void operator() (FcPattern* pattern) const { FcPatternDestroy (pattern); }
	void operator() (FcObjectSet* properties) const { FcObjectSetDestroy (properties); }
	void operator() (FcFontSet* fonts) const { FcFontSetDestroy (fonts); }
	void operator() (cairo_font_face_t* face) const { cairo_font_face_destroy (face); }
};

template <typename Object>
using Owned = std::unique_ptr<Object, Destroy>;

/** Takes ownership of what a fontconfig or cairo call made; null gives an empty pointer. */
template <typename Object>
Owned<Object> take (Object* object)
{
	return Owned<Object> (object);
}

bool isSameFamily (const std::string& a, const std::string& b)
{
	return FcStrCmpIgnoreCase (reinterpret_cast<const FcChar8*> (a.c_str ()),
	                           reinterpret_cast<const FcChar8*> (b.c_str ())) == 0;
}

// Whether the host's fontconfig set-up has a font of this very family (case aside), not a
// substitute.
bool systemHasFamily (const std::string& family)
{
	const auto pattern =
	    take (FcPatternBuild (nullptr, FC_FAMILY, FcTypeString, family.c_str (), nullptr));
	const auto properties = take (FcObjectSetBuild (FC_FAMILY, nullptr));
	const auto fonts = take (
	    pattern && properties ? FcFontList (nullptr, pattern.get (), properties.get ()) : nullptr);
	return fonts && fonts->nfont > 0;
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
		auto config = take (FcConfigCreate ());
		if (!config)
			return nullptr;
		for (const auto& file : files)
			FcConfigAppFontAddFile (config.get (),
			                        reinterpret_cast<const FcChar8*> (file.c_str ()));
		std::shared_ptr<ModuleFonts> fonts (new ModuleFonts (std::move (config)));
		if (fonts->families.empty ())
			return nullptr;
		return fonts;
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
		auto found = faces.find (key);
		if (found == faces.end ())
		{
			const std::string* family = familyFor (key.first);
			found =
			    faces.emplace (key, family ? createFace (*family, key.second) : OwnedFace {}).first;
		}
		return {found->second.face.get (), found->second.slanted};
	}

private:
	using Key = std::pair<std::string, int32_t>;

	struct OwnedFace
	{
		Owned<cairo_font_face_t> face;
		bool slanted {false};
	};

	explicit ModuleFonts (Owned<FcConfig> fontConfig) : config (std::move (fontConfig))
	{
		// In the order of the files: the first file's family is the default.
		const FcFontSet* fonts = FcConfigGetFonts (config.get (), FcSetApplication);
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

	OwnedFace createFace (const std::string& family, int32_t style) const
	{
		const bool bold = (style & kBoldFace) != 0;
		const bool italic = (style & kItalicFace) != 0;
		const auto pattern = take (
		    FcPatternBuild (nullptr, FC_FAMILY, FcTypeString, family.c_str (), FC_WEIGHT,
		                    FcTypeInteger, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR, FC_SLANT,
		                    FcTypeInteger, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN, nullptr));
		if (!pattern)
			return {};
		FcResult result = FcResultNoMatch;
		const auto match = take (FcFontMatch (config.get (), pattern.get (), &result));
		if (!match)
			return {};
		int weight = FC_WEIGHT_REGULAR;
		int slant = FC_SLANT_ROMAN;
		FcPatternGetInteger (match.get (), FC_WEIGHT, 0, &weight);
		FcPatternGetInteger (match.get (), FC_SLANT, 0, &slant);
		// In the pattern, so that cairo shares the face only with others emboldened alike.
		if (bold && weight < FC_WEIGHT_DEMIBOLD)
			FcPatternAddBool (match.get (), FC_EMBOLDEN, FcTrue);
		// The match names its file, so cairo opens that file and asks no configuration again.
		auto face = take (cairo_ft_font_face_create_for_pattern (match.get ()));
		if (cairo_font_face_status (face.get ()) != CAIRO_STATUS_SUCCESS)
			return {};
		return {std::move (face), italic && slant == FC_SLANT_ROMAN};
	}

	// Declared first, so that it outlives the faces matched in it.
	Owned<FcConfig> config;
	std::vector<std::string> families;
	std::mutex mutex;
	std::map<Key, OwnedFace> faces;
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
