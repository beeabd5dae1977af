// DirectWrite's fonts when memory runs out: loading the module's font collection may fail at any
// allocation and leaves no collection loader registered with the factory.
//
// This executable fails allocations on request (allocationcontrol.h).

#include "allocationcontrol.h"

#include "vstgui/lib/platform/common/modulefonts.h"
#include "vstgui/lib/platform/win32/modulefontcollection.h"

#include <gtest/gtest.h>

#include <new>
#include <utility>

using namespace VSTGUI;
using Microsoft::WRL::ComPtr;
using Zelvo::Testing::withAllocationsFailingAfter;

namespace {

// COM objects are released through Release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// DirectWrite's factory for what loading a collection asks of one, counting the collection
// loaders registered through it; it does nothing else. It lives on the test's stack.
class CountingFactory final : public IDWriteFactory
{
public:
	// Holds the real factory, which does the registration and the building of the collection.
	explicit CountingFactory (ComPtr<IDWriteFactory> writeFactory)
	: factory (std::move (writeFactory))
	{}

	// Counts successful registrations minus successful unregistrations, so it is the number of
	// loaders still registered through this double. The test expects 1 while a loaded collection
	// lives and 0 once it is released.
	int registeredLoaders () const { return registered; }

	// Answers only IUnknown and IDWriteFactory, with this object itself. A null out-pointer gives
	// E_POINTER; any other interface gets a null pointer and E_NOINTERFACE.
	HRESULT STDMETHODCALLTYPE QueryInterface (REFIID id, void** object) override
	{
		if (!object)
			return E_POINTER;
		*object = id == __uuidof(IUnknown) || id == __uuidof(IDWriteFactory) ? this : nullptr;
		return *object ? S_OK : E_NOINTERFACE;
	}
	// AddRef and Release return fixed counts and never free anything, because the object lives on
	// the test's stack. References a collection takes to it therefore can neither delete it nor be
	// tracked.
	ULONG STDMETHODCALLTYPE AddRef () override { return 2; }
	ULONG STDMETHODCALLTYPE Release () override { return 1; }

	HRESULT STDMETHODCALLTYPE
	RegisterFontCollectionLoader (IDWriteFontCollectionLoader* loader) override
	{
		// Forwards first and counts only on success, so a registration that fails leaves the count
		// unchanged.
		const HRESULT result = factory->RegisterFontCollectionLoader (loader);
		if (SUCCEEDED (result))
			++registered;
		return result;
	}
	HRESULT STDMETHODCALLTYPE
	UnregisterFontCollectionLoader (IDWriteFontCollectionLoader* loader) override
	{
		// Only a successful unregistration lowers the count, so the count matches what the real
		// factory still holds.
		const HRESULT result = factory->UnregisterFontCollectionLoader (loader);
		if (SUCCEEDED (result))
			--registered;
		return result;
	}
	HRESULT STDMETHODCALLTYPE
	CreateCustomFontCollection (IDWriteFontCollectionLoader* loader, const void* key,
	                            UINT32 keySize, IDWriteFontCollection** collection) override
	{
		// Passed straight through, so the collection is built by the real factory from the loader
		// that was registered.
		return factory->CreateCustomFontCollection (loader, key, keySize, collection);
	}

	// This and every method below return E_NOTIMPL without touching the real factory. A load that
	// reached for one of them would fail rather than succeed unnoticed.
	HRESULT STDMETHODCALLTYPE GetSystemFontCollection (IDWriteFontCollection**, WINBOOL) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE CreateFontFileReference (const WCHAR*, const FILETIME*,
	                                                   IDWriteFontFile**) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE CreateCustomFontFileReference (const void*, UINT32,
	                                                         IDWriteFontFileLoader*,
	                                                         IDWriteFontFile**) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE CreateFontFace (DWRITE_FONT_FACE_TYPE, UINT32,
	                                          IDWriteFontFile* const*, UINT32,
	                                          DWRITE_FONT_SIMULATIONS, IDWriteFontFace**) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE CreateRenderingParams (IDWriteRenderingParams**) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE CreateMonitorRenderingParams (HMONITOR,
	                                                        IDWriteRenderingParams**) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE CreateCustomRenderingParams (FLOAT, FLOAT, FLOAT,
	                                                       DWRITE_PIXEL_GEOMETRY,
	                                                       DWRITE_RENDERING_MODE,
	                                                       IDWriteRenderingParams**) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE RegisterFontFileLoader (IDWriteFontFileLoader*) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE UnregisterFontFileLoader (IDWriteFontFileLoader*) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE CreateTextFormat (const WCHAR*, IDWriteFontCollection*,
	                                            DWRITE_FONT_WEIGHT, DWRITE_FONT_STYLE,
	                                            DWRITE_FONT_STRETCH, FLOAT, const WCHAR*,
	                                            IDWriteTextFormat**) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE CreateTypography (IDWriteTypography**) override { return E_NOTIMPL; }
	HRESULT STDMETHODCALLTYPE GetGdiInterop (IDWriteGdiInterop**) override { return E_NOTIMPL; }
	HRESULT STDMETHODCALLTYPE CreateTextLayout (const WCHAR*, UINT32, IDWriteTextFormat*, FLOAT,
	                                            FLOAT, IDWriteTextLayout**) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE CreateGdiCompatibleTextLayout (const WCHAR*, UINT32,
	                                                         IDWriteTextFormat*, FLOAT, FLOAT,
	                                                         FLOAT, const DWRITE_MATRIX*, WINBOOL,
	                                                         IDWriteTextLayout**) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE CreateEllipsisTrimmingSign (IDWriteTextFormat*,
	                                                      IDWriteInlineObject**) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE CreateTextAnalyzer (IDWriteTextAnalyzer**) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE CreateNumberSubstitution (DWRITE_NUMBER_SUBSTITUTION_METHOD,
	                                                    const WCHAR*, WINBOOL,
	                                                    IDWriteNumberSubstitution**) override
	{
		return E_NOTIMPL;
	}
	HRESULT STDMETHODCALLTYPE CreateGlyphRunAnalysis (const DWRITE_GLYPH_RUN*, FLOAT,
	                                                  const DWRITE_MATRIX*, DWRITE_RENDERING_MODE,
	                                                  DWRITE_MEASURING_MODE, FLOAT, FLOAT,
	                                                  IDWriteGlyphRunAnalysis**) override
	{
		return E_NOTIMPL;
	}

private:
	ComPtr<IDWriteFactory> factory;
	int registered {0};
};

#pragma GCC diagnostic pop

/** Enough successes for the call below: the walk stops long before. */
constexpr long kMostAllocations = 100000;

// The point of failure walks through every allocation of loading the collection, from the first
// on, until the loading needs no more than it was allowed.
TEST (ModuleFontCollectionWithoutMemory, ALoadThatFailsLeavesNoLoaderRegistered)
{
	// The font files are the test resources' module fonts. An empty list would give the load
	// nothing to allocate for, so the walk would prove nothing.
	const auto files = moduleFontFiles (VSTGUI_TEST_RESOURCES_DIR);
	ASSERT_FALSE (files.empty ());
	ComPtr<IDWriteFactory> writeFactory;
	// An isolated factory shares no state with other factories, so registrations made here stay
	// out of any process-wide factory.
	ASSERT_TRUE (SUCCEEDED (
	    DWriteCreateFactory (DWRITE_FACTORY_TYPE_ISOLATED, __uuidof(IDWriteFactory),
	                         reinterpret_cast<IUnknown**> (writeFactory.GetAddressOf ()))));
	CountingFactory factory (writeFactory);

	// successes is how many allocations may succeed before one fails. At 0 the first allocation
	// fails, at 1 the second, and so on.
	long successes = 0;
	for (; successes < kMostAllocations; ++successes)
	{
		// Declared inside the loop so each attempt starts from null; a failed load leaves it null.
		std::shared_ptr<ModuleFontCollection> fonts;
		withAllocationsFailingAfter (successes, [&] {
			try
			{
				// A load may fail by throwing bad_alloc or by returning null; both count below as
				// not loaded.
				fonts = ModuleFontCollection::load (&factory, files);
			}
			catch (const std::bad_alloc&)
			{}
		});
		// Taken before fonts is reset, because the reset that follows is what should unregister
		// the loader.
		const bool loaded = fonts != nullptr;
		if (loaded)
		{
			EXPECT_EQ (factory.registeredLoaders (), 1) << "the loaded collection's";
		}
		// Releasing the collection must leave no loader registered, and this is checked after
		// failed loads as much as after the one that succeeds.
		fonts = nullptr;
		EXPECT_EQ (factory.registeredLoaders (), 0) << "after " << successes << " allocations";
		// The first count that lets the load finish ends the walk; allowing more allocations would
		// fail nothing new.
		if (loaded)
			break;
	}
	// Above 0 shows at least one attempt had an allocation fail; below the limit shows a load
	// finished within it.
	EXPECT_GT (successes, 0) << "loading the collection allocates";
	EXPECT_LT (successes, kMostAllocations);
}

} // namespace
