#pragma once

// Renders what a view asked of a recording draw context as one line of text per call, so that
// tests compare whole drawings and a failure shows the calls that differ.

#include "vstgui/lib/cview.h"
#include "vstgui/testing/recordingdrawcontext.h"
#include <charconv>
#include <string>
#include <vector>

namespace Zelvo::Testing {

inline std::string number (double value)
{
	char buffer[32];
	const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value);
	return std::string (buffer, result.ptr);
}

inline std::string text (const VSTGUI::CRect& rect)
{
	return "(" + number (rect.left) + ", " + number (rect.top) + ", " + number (rect.right) + ", " +
	       number (rect.bottom) + ")";
}

inline std::string text (const VSTGUI::Testing::DrawCall& call)
{
	using Kind = VSTGUI::Testing::DrawCall::Kind;
	switch (call.kind)
	{
		case Kind::SetFillColor: return "fill " + call.fillColor.toString ();
		case Kind::SetDrawMode: return "mode " + std::to_string (call.drawMode ());
		case Kind::CreateGraphicsPath: return call.created ? "new path" : "no path";
		case Kind::DrawRect:
			return std::string (call.drawStyle == VSTGUI::kDrawFilled ? "filled" : "unfilled") +
			       " rect " + text (call.rect);
		case Kind::DrawGraphicsPath:
			return std::string (call.pathMode == VSTGUI::CDrawContext::kPathFilled ? "filled"
			                                                                       : "unfilled") +
			       (call.isSingleEllipsePath () ? " ellipse " : " path ") + text (call.rect) +
			       (call.hasPathTransform ? " transformed" : "");
		default: return "other call of kind " + std::to_string (static_cast<int> (call.kind));
	}
}

inline std::vector<std::string> drawLog (const VSTGUI::Testing::RecordingDrawContext& context)
{
	std::vector<std::string> lines;
	for (const auto& call : context.getCalls ())
		lines.push_back (text (call));
	return lines;
}

/** Everything the view asks of a fresh recording context in one draw. */
inline std::vector<std::string> drawLogOf (VSTGUI::CView& view)
{
	VSTGUI::Testing::RecordingDrawContext context;
	view.draw (&context);
	return drawLog (context);
}

} // namespace Zelvo::Testing
