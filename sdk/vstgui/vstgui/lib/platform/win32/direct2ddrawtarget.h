#pragma once

#include "direct2dresources.h"

namespace VSTGUI {

/** Where a Direct2DDrawBackend draws: a render target together with the factories it was made
    from. An image's bitmap is one; a window's render target, drawn during its paint, is another. */
class Direct2DDrawTarget
{
public:
	virtual ~Direct2DDrawTarget () noexcept = default;

	/** The render target, between its BeginDraw and EndDraw, for the next primitive; null when
	    there is nothing to draw on. The target decides when the drawing ends. */
	virtual ID2D1RenderTarget* beginDraw () = 0;
	virtual const Direct2DResources& getResources () const = 0;
};

} // namespace VSTGUI
