#include "modulefontcollection.h"
#include <atomic>
#include <new>
#include <string>
#include <utility>

namespace VSTGUI {
namespace {

using Microsoft::WRL::ComPtr;
using FontPaths = std::shared_ptr<const std::vector<std::wstring>>;

// COM objects are released through Release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

// The reference counting and interface lookup of a COM object with one interface.
template <typename Interface>
class ComObject : public Interface
{
public:
	virtual ~ComObject () noexcept = default;

	HRESULT STDMETHODCALLTYPE QueryInterface (REFIID id, void** object) override
	{
		if (!object)
			return E_POINTER;
		if (id != __uuidof(IUnknown) && id != __uuidof(Interface))
		{
			*object = nullptr;
			return E_NOINTERFACE;
		}
		*object = static_cast<Interface*> (this);
		AddRef ();
		return S_OK;
	}
	ULONG STDMETHODCALLTYPE AddRef () override { return ++references; }
	ULONG STDMETHODCALLTYPE Release () override
	{
		const ULONG left = --references;
		if (left == 0)
			delete this;
		return left;
	}

private:
	std::atomic<ULONG> references {1};
};

// Hands DirectWrite the font files one after another; a file it cannot open is left out.
class FontFileEnumerator final : public ComObject<IDWriteFontFileEnumerator>
{
public:
	FontFileEnumerator (IDWriteFactory* writeFactory, FontPaths fontPaths)
	: factory (writeFactory)
	, paths (std::move (fontPaths))
	{}

	HRESULT STDMETHODCALLTYPE MoveNext (BOOL* hasCurrentFile) override
	{
		if (!hasCurrentFile)
			return E_POINTER;
		current.Reset ();
		while (!current && next < paths->size ())
		{
			const std::wstring& path = (*paths)[next++];
			if (FAILED (factory->CreateFontFileReference (path.c_str (), nullptr, &current)))
				current.Reset ();
		}
		*hasCurrentFile = current ? TRUE : FALSE;
		return S_OK;
	}

	HRESULT STDMETHODCALLTYPE GetCurrentFontFile (IDWriteFontFile** file) override
	{
		if (!file)
			return E_POINTER;
		*file = nullptr;
		return current ? current.CopyTo (file) : E_FAIL;
	}

private:
	ComPtr<IDWriteFactory> factory;
	FontPaths paths;
	size_t next {0};
	ComPtr<IDWriteFontFile> current;
};

// Makes the collection of the module's files, whatever the key.
class FontFilesLoader final : public ComObject<IDWriteFontCollectionLoader>
{
public:
	explicit FontFilesLoader (FontPaths fontPaths) : paths (std::move (fontPaths)) {}

	HRESULT STDMETHODCALLTYPE
	CreateEnumeratorFromKey (IDWriteFactory* factory, const void*, UINT32,
	                         IDWriteFontFileEnumerator** enumerator) override
	{
		if (!factory || !enumerator)
			return E_INVALIDARG;
		*enumerator = new (std::nothrow) FontFileEnumerator (factory, paths);
		return *enumerator ? S_OK : E_OUTOFMEMORY;
	}

private:
	FontPaths paths;
};

#pragma GCC diagnostic pop

} // namespace

std::shared_ptr<ModuleFontCollection> ModuleFontCollection::load (
    IDWriteFactory* factory, const std::vector<std::filesystem::path>& files)
{
	if (files.empty ())
		return nullptr;
	auto paths = std::make_shared<std::vector<std::wstring>> ();
	for (const auto& file : files)
		paths->push_back (file.wstring ());
	ComPtr<IDWriteFontCollectionLoader> loader;
	loader.Attach (new FontFilesLoader (std::move (paths)));
	// Made before the loader is registered, so that nothing can fail between registering it
	// and handing it to the object that unregisters it.
	std::shared_ptr<ModuleFontCollection> fonts (new ModuleFontCollection (factory));
	if (FAILED (factory->RegisterFontCollectionLoader (loader.Get ())))
		return nullptr;
	fonts->loader = std::move (loader);
	const UINT32 key = 0;
	if (FAILED (factory->CreateCustomFontCollection (fonts->loader.Get (), &key, sizeof (key),
	                                                 &fonts->collection)) ||
	    fonts->collection->GetFontFamilyCount () == 0)
		return nullptr;
	return fonts;
}

ModuleFontCollection::ModuleFontCollection (IDWriteFactory* writeFactory) : factory (writeFactory)
{}

ModuleFontCollection::~ModuleFontCollection () noexcept
{
	collection.Reset ();
	if (loader)
		factory->UnregisterFontCollectionLoader (loader.Get ());
}

} // namespace VSTGUI
