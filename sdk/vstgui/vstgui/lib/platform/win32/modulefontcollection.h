#pragma once

#include <dwrite.h>
#include <filesystem>
#include <memory>
#include <vector>
#include <wrl/client.h>

namespace VSTGUI {

/** The module's font files (see modulefonts.h) as a DirectWrite font collection of the module's
    own, made through a collection loader that only this object knows: the system's font
    collection, which the host draws with, stays as it is. The loader is registered with the
    factory for the lifetime of this object. */
class ModuleFontCollection
{
public:
	/** Null when DirectWrite finds no font in the files. */
	static std::shared_ptr<ModuleFontCollection> load (
	    IDWriteFactory* factory, const std::vector<std::filesystem::path>& files);
	~ModuleFontCollection () noexcept;
	ModuleFontCollection (const ModuleFontCollection&) = delete;
	ModuleFontCollection& operator= (const ModuleFontCollection&) = delete;

	IDWriteFontCollection* getCollection () const { return collection.Get (); }

private:
	explicit ModuleFontCollection (IDWriteFactory* factory);

	Microsoft::WRL::ComPtr<IDWriteFactory> factory;
	/** Set once registered with the factory. */
	Microsoft::WRL::ComPtr<IDWriteFontCollectionLoader> loader;
	Microsoft::WRL::ComPtr<IDWriteFontCollection> collection;
};

} // namespace VSTGUI
