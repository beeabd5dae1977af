/*
 * Makes the Direct2D, DirectWrite and WIC factories once per process, under a mutex, and keeps
 * them until release. It also resolves a font description to a DirectWrite family, preferring the
 * module's own fonts and then falling back to system ones. createTextFormat and getFontExtents
 * both build on that resolution, so text drawn and text measured use the same family.
 */
#include "direct2dresources.h"
#include "comscope.h"
#include "widestring.h"
#include <cmath>
#include <mutex>

namespace VSTGUI {
namespace {

std::wstring messageFontName ()
{
	NONCLIENTMETRICSW metrics {};
	metrics.cbSize = sizeof (metrics);
	// On failure the name is empty, and hasFamily never matches an empty name.
	if (!SystemParametersInfoW (SPI_GETNONCLIENTMETRICS, sizeof (metrics), &metrics, 0))
		return {};
	return metrics.lfMessageFont.lfFaceName;
}

bool hasFamily (IDWriteFontCollection* collection, const std::wstring& family)
{
	UINT32 index = 0;
	BOOL exists = FALSE;
	return !family.empty () &&
	       SUCCEEDED (collection->FindFamilyName (family.c_str (), &index, &exists)) && exists;
}

// The name of the collection's first family; empty when it has none.
std::wstring firstFamilyName (IDWriteFontCollection* collection)
{
	ComPtr<IDWriteFontFamily> family;
	ComPtr<IDWriteLocalizedStrings> names;
	UINT32 length = 0;
	if (collection->GetFontFamilyCount () == 0 || FAILED (collection->GetFontFamily (0, &family)) ||
	    FAILED (family->GetFamilyNames (&names)) || FAILED (names->GetStringLength (0, &length)))
		return {};
	// The length excludes the terminator, so the buffer gets one more character, which resize then
	// removes.
	std::wstring name (length + 1, L'\0');
	if (FAILED (names->GetString (0, name.data (), length + 1)))
		return {};
	name.resize (length);
	return name;
}

// Only the bold and italic bits count; every other style draws at normal weight and slant.
DWRITE_FONT_WEIGHT weightOf (const CFontDesc& font)
{
	return (font.getStyle () & kBoldFace) ? DWRITE_FONT_WEIGHT_BOLD : DWRITE_FONT_WEIGHT_NORMAL;
}

DWRITE_FONT_STYLE styleOf (const CFontDesc& font)
{
	return (font.getStyle () & kItalicFace) ? DWRITE_FONT_STYLE_ITALIC : DWRITE_FONT_STYLE_NORMAL;
}

// The module's hold on the factories. Never destroyed: a static destructor runs while the module
// or the process is being torn down, under the loader lock, where releasing Direct2D may wait
// for threads that no longer run. release, called by VSTGUI::exit, lets them go instead.
struct Kept
{
	std::mutex mutex;
	std::shared_ptr<Direct2DResources> resources;
};

Kept& kept ()
{
	static Kept* instance = new Kept;
	return *instance;
}

} // namespace

float drawingFontSize (const CFontDesc& font)
{
	const CCoord size = font.getSize ();
	return std::isfinite (size) && size > 0. ? static_cast<float> (size) : 12.f;
}

std::shared_ptr<Direct2DResources> Direct2DResources::get ()
{
	// The lock is held through creation, so concurrent first callers share one set of factories.
	const std::lock_guard lock (kept ().mutex);
	if (kept ().resources)
		return kept ().resources;

	ComPtr<ID2D1Factory> factory;
	const D2D1_FACTORY_OPTIONS options {};
	// The factory is multi-threaded because the one instance is handed to callers on any thread.
	if (FAILED (D2D1CreateFactory (D2D1_FACTORY_TYPE_MULTI_THREADED, __uuidof(ID2D1Factory),
	                               &options, reinterpret_cast<void**> (factory.GetAddressOf ()))))
		return nullptr;
	ComPtr<IDWriteFactory> writeFactory;
	if (FAILED (DWriteCreateFactory (DWRITE_FACTORY_TYPE_SHARED, __uuidof(IDWriteFactory),
	                                 reinterpret_cast<IUnknown**> (writeFactory.GetAddressOf ()))))
		return nullptr;
	ComPtr<IWICImagingFactory> imagingFactory;
	{
		const ComScope com;
		if (FAILED (CoCreateInstance (CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
		                              IID_PPV_ARGS (&imagingFactory))))
			return nullptr;
	}
	std::shared_ptr<Direct2DResources> resources (new Direct2DResources (
	    std::move (factory), std::move (writeFactory), std::move (imagingFactory)));
	// A failed result is not kept, so the next get tries again from scratch.
	if (!resources->systemFonts)
		return nullptr;
	kept ().resources = resources;
	return resources;
}

void Direct2DResources::release ()
{
	std::shared_ptr<Direct2DResources> released;
	{
		const std::lock_guard lock (kept ().mutex);
		// Swapping leaves nothing kept, so a later get makes new factories.
		released.swap (kept ().resources);
	}
	// The factories go here, outside the lock.
}

Direct2DResources::Direct2DResources (ComPtr<ID2D1Factory> d2dFactory,
                                      ComPtr<IDWriteFactory> dwriteFactory,
                                      ComPtr<IWICImagingFactory> wicFactory)
: factory (std::move (d2dFactory))
, writeFactory (std::move (dwriteFactory))
, imagingFactory (std::move (wicFactory))
, messageFontFamily (messageFontName ())
{
	// The result is not checked here; get rejects the object when systemFonts stayed null.
	writeFactory->GetSystemFontCollection (&systemFonts, FALSE);
}

Direct2DResources::FontFamily Direct2DResources::resolveFamily (const UTF8String& name) const
{
	// The lambda builds the collection from the module's font files when the holder asks for one.
	const auto moduleCollection = moduleFonts.get ([this] (const auto& files) {
		return ModuleFontCollection::load (writeFactory.Get (), files);
	});
	IDWriteFontCollection* module = moduleCollection ? moduleCollection->getCollection () : nullptr;
	std::wstring requested = toWideString (name.getString ());
	if (module && hasFamily (module, requested))
		return {std::move (requested), module};
	if (hasFamily (systemFonts.Get (), requested))
		return {std::move (requested), systemFonts};
	// Example: the module has fonts, and the requested name is in neither collection. The text
	// then uses the module's first family rather than a system font.
	if (module)
		if (auto first = firstFamilyName (module); !first.empty ())
			return {std::move (first), module};
	if (hasFamily (systemFonts.Get (), messageFontFamily))
		return {messageFontFamily, systemFonts};
	if (auto first = firstFamilyName (systemFonts.Get ()); !first.empty ())
		return {std::move (first), systemFonts};
	// When even the system collection has no family, the requested name is passed on as it is.
	// findFont then finds nothing for it.
	return {std::move (requested), systemFonts};
}

ComPtr<IDWriteFont> Direct2DResources::findFont (const CFontDesc& font) const
{
	UINT32 index = 0;
	BOOL exists = FALSE;
	ComPtr<IDWriteFontFamily> family;
	ComPtr<IDWriteFont> match;
	const FontFamily resolved = resolveFamily (font.getName ());
	// Any failing step, or a family that is absent, gives null.
	if (FAILED (resolved.collection->FindFamilyName (resolved.name.c_str (), &index, &exists)) ||
	    !exists || FAILED (resolved.collection->GetFontFamily (index, &family)) ||
	    FAILED (family->GetFirstMatchingFont (weightOf (font), DWRITE_FONT_STRETCH_NORMAL,
	                                          styleOf (font), &match)))
		return nullptr;
	return match;
}

ComPtr<IDWriteTextFormat> Direct2DResources::createTextFormat (const CFontDesc& font) const
{
	ComPtr<IDWriteTextFormat> format;
	const FontFamily family = resolveFamily (font.getName ());
	if (FAILED (writeFactory->CreateTextFormat (
	        family.name.c_str (), family.collection.Get (), weightOf (font), styleOf (font),
	        DWRITE_FONT_STRETCH_NORMAL, drawingFontSize (font), L"", &format)))
		return nullptr;
	format->SetWordWrapping (DWRITE_WORD_WRAPPING_NO_WRAP);
	return format;
}

Direct2DResources::FontExtents Direct2DResources::getFontExtents (const CFontDesc& font) const
{
	const auto match = findFont (font);
	if (!match)
		return {};
	DWRITE_FONT_METRICS metrics {};
	match->GetMetrics (&metrics);
	// A zero em size would divide by zero, so the extents stay at 0.
	if (metrics.designUnitsPerEm == 0)
		return {};
	// With 2048 units per em, an ascent of 1854 and size 12: the scale is 12/2048, so the ascent
	// is about 10.86.
	const double scale = static_cast<double> (drawingFontSize (font)) / metrics.designUnitsPerEm;
	return {metrics.ascent * scale, metrics.descent * scale};
}

} // namespace VSTGUI
