#pragma once

// A draw context for tests that records every call a view makes on it, in order, with the
// drawing state at that moment. It draws nothing.

#include "../lib/cdrawcontext.h"
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {
namespace Testing {

struct DrawCall
{
	enum class Kind
	{
		SetFillColor,
		SetFrameColor,
		SetFontColor,
		SetLineWidth,
		SetDrawMode,
		SetFont,
		CreateGraphicsPath,
		DrawRect,
		DrawEllipse,
		DrawLine,
		DrawGraphicsPath,
		DrawString,
		ClearRect
	};

	Kind kind;
	/** DrawRect, DrawEllipse, ClearRect: the rectangle. DrawGraphicsPath: the bounding box of
	    the path's elements. DrawLine: start at left/top, end at right/bottom. DrawString: the
	    rectangle (or the point at left/top). */
	CRect rect {};
	CDrawStyle drawStyle {kDrawStroked};
	CDrawContext::PathDrawMode pathMode {CDrawContext::kPathFilled};
	/** DrawGraphicsPath: the path's elements; whether a path transformation was passed. */
	CGraphicsPath::Elements pathElements {};
	bool hasPathTransform {false};
	/** CreateGraphicsPath: whether a path was handed out. */
	bool created {false};
	std::string text {};
	/** The state after the call: for setters the value just set. */
	CColor fillColor {};
	CColor frameColor {};
	CColor fontColor {};
	CCoord lineWidth {1.};
	CDrawMode drawMode {};
	CGraphicsTransform transform {};

	bool isDrawing () const;
	/** The path consists of exactly one ellipse; its rectangle is then in rect. */
	bool isSingleEllipsePath () const;
	/** The colour that paints the shape: fill colour when filled, else frame colour. */
	CColor paintColor () const;
};

class RecordingDrawContext : public CDrawContext
{
public:
	explicit RecordingDrawContext (const CRect& surfaceRect = CRect (0, 0, 100000, 100000));
	~RecordingDrawContext () noexcept override;

	/** Every call, in order. */
	const std::vector<DrawCall>& getCalls () const { return calls; }
	/** Only the calls that draw something (rectangles, ellipses, lines, paths, text, clears). */
	std::vector<DrawCall> getDrawCalls () const;
	std::vector<DrawCall> getCallsOfKind (DrawCall::Kind kind) const;
	void clearCalls () { calls.clear (); }

	/** With false, createGraphicsPath hands out null, as a context without paths does. */
	void setCreatesGraphicsPaths (bool state) { createsPaths = state; }
	/** Paths handed out and not yet destroyed (a view that forgets its paths leaves none). */
	int32_t getLiveGraphicsPathCount () const { return *livePaths; }

	void setFillColor (const CColor& color) override;
	void setFrameColor (const CColor& color) override;
	void setFontColor (const CColor& color) override;
	void setLineWidth (CCoord width) override;
	void setDrawMode (CDrawMode mode) override;
	void setFont (const CFontRef font, const CCoord& size = 0, const int32_t& style = -1) override;
	void drawString (UTF8StringPtr string, const CRect& rect,
	                 const CHoriTxtAlign hAlign = kCenterText, bool antialias = true) override;
	void drawString (UTF8StringPtr string, const CPoint& point, bool antialias = true) override;
	void drawLine (const CPoint& start, const CPoint& end) override;
	void drawRect (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) override;
	void drawEllipse (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked) override;
	void clearRect (const CRect& rect) override;
	CGraphicsPath* createGraphicsPath () override;
	void drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode = kPathFilled,
	                       CGraphicsTransform* transformation = nullptr) override;

private:
	DrawCall& record (DrawCall::Kind kind);

	std::vector<DrawCall> calls;
	bool createsPaths {true};
	std::shared_ptr<int32_t> livePaths;
};

} // namespace Testing
} // namespace VSTGUI
