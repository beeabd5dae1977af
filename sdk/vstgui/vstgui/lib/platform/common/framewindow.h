#pragma once

#include "../../cdrawcontext.h"
#include "../../cframe.h"

namespace VSTGUI {

/** Draws an area of the window that shows a frame at its top left. A host may make that window
    larger than the frame (a host window with a minimum size stretches the editor's window to
    fill it), so beyond the frame's rectangle the area gets the frame's background colour: no
    pixel of the window keeps what happened to be there before. */
inline void drawFrameWindow (CFrame& frame, CDrawContext& context, const CRect& area)
{
	frame.drawRect (&context, area);
	const CRect frameRect = frame.getViewSize ();
	CRect right (frameRect.right, area.top, area.right, area.bottom);
	CRect below (area.left, frameRect.bottom, frameRect.right, area.bottom);
	context.setDrawMode (kAliasing);
	context.setFillColor (frame.getBackgroundColor ());
	for (CRect* beyond : {&right, &below})
	{
		beyond->bound (area);
		if (!beyond->isEmpty ())
			context.drawRect (*beyond, kDrawFilled);
	}
}

} // namespace VSTGUI
