/*
 * Builds a description template offscreen and saves it as a PNG. It validates the zoom, parses the
 * file and creates the view. It then sizes a transparent offscreen frame to the template, attaches
 * the view, applies the zoom and writes the image. The frame is closed whether or not the write
 * succeeds.
 */
#include "templatesnapshot.h"
#include "../lib/cframe.h"
#include "../lib/platform/offscreen/offscreenframe.h"
#include "uidescription.h"
#include <cmath>

namespace VSTGUI {

bool writeTemplateSnapshot (const std::string& descriptionPath, const std::string& templateName,
                            double zoomFactor, const std::string& pngPath, std::string& error)
{
	// The negated comparison also rejects NaN, which fails every comparison, and isfinite rejects
	// infinity.
	if (!(zoomFactor > 0.) || !std::isfinite (zoomFactor))
	{
		error = "the zoom factor must be a positive number";
		return false;
	}
	auto description = makeOwned<UIDescription> (descriptionPath);
	if (!description->parse ())
	{
		error = description->getParseError ();
		return false;
	}
	const auto* attributes = description->getViewAttributes (templateName.c_str ());
	CView* view = description->createView (templateName.c_str (), nullptr);
	if (!attributes || !view)
	{
		error = "no template \"" + templateName + "\" that can be built in " + descriptionPath;
		// No frame owns the view yet, so it is released here.
		if (view)
			view->forget ();
		return false;
	}
	CPoint size = view->getViewSize ().getSize ();
	// A size attribute overrides the view's own size; when it is absent or does not parse, the
	// view size stays.
	attributes->getPointAttribute ("size", size);
	auto* frame = new CFrame (CRect (CPoint (), size), nullptr);
	frame->setTransparency (true);
	frame->open (nullptr, PlatformType::kOffscreen);
	frame->addView (view);
	frame->setZoom (zoomFactor);
	const bool written = OffscreenPlatformFrame::of (frame)->writePNG (pngPath);
	frame->close ();
	if (!written)
		error = "cannot write " + pngPath;
	return written;
}

} // namespace VSTGUI
