/*
 * Gives an offscreen image a WIC bitmap to draw on through Direct2D and reads its pixels back.
 * Direct2DImage owns a BitmapTarget, which it shares with every Direct2DDrawBackend made by
 * createDrawContext. Drawing opens the render target on the first primitive and keeps it open
 * across primitives and draw contexts. Each reader (getPixel, copyPixels, writePNG) first calls
 * finishDrawing, which ends the drawing so the bitmap holds every pixel drawn so far. The next
 * primitive then opens a new drawing on the same bitmap.
 */
#include "direct2dimage.h"
#include "../common/premultipliedpixel.h"
#include "comscope.h"
#include "direct2ddrawbackend.h"
#include "widestring.h"
#include <algorithm>
#include <vector>

namespace VSTGUI {

// The image's bitmap as a place to draw. Drawing begins with the first primitive and goes on
// until someone reads the bitmap; only then does Direct2D have to put the pixels into it.
class Direct2DImage::BitmapTarget : public Direct2DDrawTarget
{
public:
	BitmapTarget (std::shared_ptr<Direct2DResources> sharedResources, ComPtr<IWICBitmap> wicBitmap)
	: resources (std::move (sharedResources))
	, bitmap (std::move (wicBitmap))
	{}
	// A drawing still open when the target goes is ended here, so BeginDraw is never left without
	// its EndDraw.
	~BitmapTarget () noexcept override { endDraw (); }

	ID2D1RenderTarget* beginDraw () override
	{
		// The render target is made lazily. It is made again after endDraw dropped it on
		// D2DERR_RECREATE_TARGET.
		if (!renderTarget && !createRenderTarget ())
			return nullptr;
		// BeginDraw is called once per drawing, however many primitives follow, until endDraw
		// clears the flag.
		if (!drawing)
		{
			renderTarget->BeginDraw ();
			drawing = true;
		}
		return renderTarget.Get ();
	}

	const Direct2DResources& getResources () const override { return *resources; }

	/** The bitmap with everything drawn so far; null when Direct2D could not finish the drawing,
	    which is then lost (the next drawing starts on a new render target when Direct2D asks
	    for one). */
	IWICBitmap* finishDrawing () { return endDraw () ? bitmap.Get () : nullptr; }

private:
	// The render target draws straight into the WIC bitmap, in its premultiplied BGRA format.
	bool createRenderTarget ()
	{
		const auto properties = D2D1::RenderTargetProperties (
		    D2D1_RENDER_TARGET_TYPE_DEFAULT,
		    D2D1::PixelFormat (DXGI_FORMAT_B8G8R8A8_UNORM, D2D1_ALPHA_MODE_PREMULTIPLIED), 96.f,
		    96.f);
		return SUCCEEDED (resources->getFactory ()->CreateWicBitmapRenderTarget (
		    bitmap.Get (), properties, &renderTarget));
	}

	bool endDraw ()
	{
		if (!drawing)
			return true;
		drawing = false;
		// The flag is cleared before EndDraw, so a failed drawing is not ended twice.
		const HRESULT result = renderTarget->EndDraw ();
		if (result == static_cast<HRESULT> (D2DERR_RECREATE_TARGET))
			renderTarget.Reset ();
		return SUCCEEDED (result);
	}

	std::shared_ptr<Direct2DResources> resources;
	ComPtr<IWICBitmap> bitmap;
	ComPtr<ID2D1RenderTarget> renderTarget;
	bool drawing {false};
};

// A size of 0 or -5 becomes 1, so the stride and buffer below are never empty.
Direct2DImage::Direct2DImage (int32_t pixelWidth, int32_t pixelHeight)
: width (std::max (pixelWidth, 1))
, height (std::max (pixelHeight, 1))
{
	auto resources = Direct2DResources::get ();
	if (!resources)
		return;
	// From zeroed memory, so that the image starts transparent whatever WIC allocates.
	const auto stride = static_cast<UINT> (width) * 4;
	std::vector<BYTE> transparent (static_cast<size_t> (stride) * static_cast<size_t> (height));
	ComPtr<IWICBitmap> bitmap;
	if (FAILED (resources->getImagingFactory ()->CreateBitmapFromMemory (
	        static_cast<UINT> (width), static_cast<UINT> (height), GUID_WICPixelFormat32bppPBGRA,
	        stride, static_cast<UINT> (transparent.size ()), transparent.data (), &bitmap)))
		return;
	// Without resources or a bitmap, target stays null, and every reader below returns its empty
	// result.
	target = std::make_shared<BitmapTarget> (std::move (resources), std::move (bitmap));
}

Direct2DImage::~Direct2DImage () noexcept = default;

CDrawContext* Direct2DImage::createDrawContext ()
{
	// The backend holds the same shared target, possibly null, so it keeps drawing on this bitmap
	// even if the draw context outlives the image.
	return new CDrawContext (std::make_unique<Direct2DDrawBackend> (target),
	                         CRect (0, 0, width, height));
}

CColor Direct2DImage::getPixel (int32_t x, int32_t y) const
{
	if (!target || x < 0 || y < 0 || x >= width || y >= height)
		return kTransparentCColor;
	// Reading forces the pending drawing into the bitmap. When that fails, the pixel reads as
	// transparent.
	IWICBitmap* bitmap = target->finishDrawing ();
	const WICRect pixel {x, y, 1, 1};
	uint32_t argb = 0;
	// A one-pixel rectangle uses a stride and buffer of 4 bytes each.
	if (!bitmap || FAILED (bitmap->CopyPixels (&pixel, sizeof (argb), sizeof (argb),
	                                           reinterpret_cast<BYTE*> (&argb))))
		return kTransparentCColor;
	return colorFromPremultipliedARGB (argb);
}

bool Direct2DImage::copyPixels (const RECT& area, uint32_t* destination) const
{
	// Right and bottom are exclusive, so an area may reach width and height exactly.
	if (!target || area.left < 0 || area.top < 0 || area.right > width || area.bottom > height ||
	    area.right <= area.left || area.bottom <= area.top)
		return false;
	IWICBitmap* bitmap = target->finishDrawing ();
	if (!bitmap)
		return false;
	const WICRect source {area.left, area.top, area.right - area.left, area.bottom - area.top};
	const UINT stride = static_cast<UINT> (width) * 4u;
	// From the area's first pixel to the end of its last row.
	const UINT size =
	    stride * static_cast<UINT> (source.Height - 1) + static_cast<UINT> (source.Width) * 4u;
	// In the same example, the copy starts at element 1*10 + 2 = 12, so rows land in place in a
	// buffer of width x height pixels.
	auto* first = destination + static_cast<size_t> (area.top) * static_cast<size_t> (width) +
	              static_cast<size_t> (area.left);
	return SUCCEEDED (bitmap->CopyPixels (&source, stride, size, reinterpret_cast<BYTE*> (first)));
}

bool Direct2DImage::writePNG (const std::string& path) const
{
	if (!target)
		return false;
	IWICBitmap* bitmap = target->finishDrawing ();
	if (!bitmap)
		return false;
	// COM is initialized for the stream and encoder calls that follow.
	const ComScope com;
	IWICImagingFactory* factory = target->getResources ().getImagingFactory ();
	// PNG keeps straight alpha.
	ComPtr<IWICBitmapSource> straight;
	ComPtr<IWICStream> stream;
	ComPtr<IWICBitmapEncoder> encoder;
	ComPtr<IWICBitmapFrameEncode> frame;
	WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
	const std::wstring widePath = toWideString (path);
	// The && chain stops at the first failing step and returns false. The file may then be left
	// partly written.
	return SUCCEEDED (WICConvertBitmapSource (GUID_WICPixelFormat32bppBGRA, bitmap, &straight)) &&
	       SUCCEEDED (factory->CreateStream (&stream)) &&
	       SUCCEEDED (stream->InitializeFromFilename (widePath.c_str (), GENERIC_WRITE)) &&
	       SUCCEEDED (factory->CreateEncoder (GUID_ContainerFormatPng, nullptr, &encoder)) &&
	       SUCCEEDED (encoder->Initialize (stream.Get (), WICBitmapEncoderNoCache)) &&
	       SUCCEEDED (encoder->CreateNewFrame (&frame, nullptr)) &&
	       SUCCEEDED (frame->Initialize (nullptr)) &&
	       SUCCEEDED (frame->SetSize (static_cast<UINT> (width), static_cast<UINT> (height))) &&
	       SUCCEEDED (frame->SetPixelFormat (&format)) &&
	       SUCCEEDED (frame->WriteSource (straight.Get (), nullptr)) &&
	       SUCCEEDED (frame->Commit ()) && SUCCEEDED (encoder->Commit ());
}

} // namespace VSTGUI
