#pragma once

#include "../../cfont.h"
#include "../common/modulefonts.h"
#include "modulefontcollection.h"
#include <d2d1.h>
#include <dwrite.h>
#include <memory>
#include <string>
#include <wincodec.h>
#include <wrl/client.h>

namespace VSTGUI {

using Microsoft::WRL::ComPtr;

/** The Direct2D, DirectWrite and WIC factories that everything drawing on Windows shares, with
    the module's own fonts. They are made for the first user and kept until release
    (VSTGUI::exit): under Wine every new Direct2D factory costs most of a second. */
class Direct2DResources
{
public:
	/** The shared factories; null when Windows cannot provide one of them. */
	static std::shared_ptr<Direct2DResources> get ();
	/** Drops the module's hold on the factories; those who still use them keep them. */
	static void release ();

	ID2D1Factory* getFactory () const { return factory.Get (); }
	IDWriteFactory* getWriteFactory () const { return writeFactory.Get (); }
	IWICImagingFactory* getImagingFactory () const { return imagingFactory.Get (); }

	/** A single-line text format for the font (no wrapping); null when DirectWrite fails. */
	ComPtr<IDWriteTextFormat> createTextFormat (const CFontDesc& font) const;
	/** The font's ascent and descent at its size. */
	struct FontExtents
	{
		double ascent {0.};
		double descent {0.};
	};
	FontExtents getFontExtents (const CFontDesc& font) const;

private:
	Direct2DResources (ComPtr<ID2D1Factory> factory, ComPtr<IDWriteFactory> writeFactory,
	                   ComPtr<IWICImagingFactory> imagingFactory);

	struct FontFamily
	{
		std::wstring name;
		ComPtr<IDWriteFontCollection> collection;
	};
	/** The family to draw the font's name with, as modulefonts.h resolves names. Without fonts
	    of the module's own, a name the system lacks is drawn with the system's message font,
	    and with the first family the system has when even that is missing (Wine without
	    Windows fonts). */
	FontFamily resolveFamily (const UTF8String& name) const;
	ComPtr<IDWriteFont> findFont (const CFontDesc& font) const;

	ComPtr<ID2D1Factory> factory;
	ComPtr<IDWriteFactory> writeFactory;
	ComPtr<IWICImagingFactory> imagingFactory;
	ComPtr<IDWriteFontCollection> systemFonts;
	std::wstring messageFontFamily;
	mutable ModuleFontsHolder<ModuleFontCollection> moduleFonts;
};

/** A font's size for drawing: its own when it is a positive finite number, 12 otherwise. */
float drawingFontSize (const CFontDesc& font);

} // namespace VSTGUI
