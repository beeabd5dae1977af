#pragma once

#include <objbase.h>

namespace VSTGUI {

/** Makes COM usable on the calling thread for the lifetime of the scope (WIC creates its
    components through COM): initialises a single-threaded apartment when the thread has none and
    balances that at the end. A thread that already has an apartment keeps it as it is. */
class ComScope
{
public:
	ComScope () : initialised (SUCCEEDED (CoInitializeEx (nullptr, COINIT_APARTMENTTHREADED))) {}
	~ComScope () noexcept
	{
		if (initialised)
			CoUninitialize ();
	}
	ComScope (const ComScope&) = delete;
	ComScope& operator= (const ComScope&) = delete;

private:
	bool initialised;
};

} // namespace VSTGUI
