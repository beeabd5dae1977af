#pragma once

#include "ccolor.h"
#include "cdrawdefs.h"
#include "cfont.h"
#include "cgraphicspath.h"
#include <memory>
#include <vector>

namespace VSTGUI {

class DrawBackend;

/** The drawing surface handed to CView::draw. It keeps the drawing state (colours, line width,
    draw mode, font, clip rectangle and the transformation from the caller's coordinates to the
    surface) and passes each primitive with that state to its backend (cairo or Direct2D, on an
    image or a window; a recorder in tests). Every drawing method is virtual so that a subclass
    can observe or replace it. */
class CDrawContext : public CBaseObject
{
public:
	enum PathDrawMode : uint32_t
	{
		kPathFilled,
		kPathFilledEvenOdd,
		kPathStroked
	};

	/** The drawing state that every primitive is drawn with. */
	struct State
	{
		CColor fillColor {kWhiteCColor};
		CColor frameColor {kBlackCColor};
		CColor fontColor {kBlackCColor};
		CCoord lineWidth {1.};
		CDrawMode drawMode {kAliasing};
		SharedPointer<CFontDesc> font {kSystemFont};
		float globalAlpha {1.f};
		/** Transformation from the caller's coordinates to the surface. */
		CGraphicsTransform transform {};
		/** Clip rectangle in surface coordinates. */
		CRect clipRect {};
	};

	/** surfaceRect: the surface's extent in its own coordinates; the initial clip rectangle. */
	CDrawContext (std::unique_ptr<DrawBackend> backend, const CRect& surfaceRect);
	~CDrawContext () noexcept override;

	// Colours, line and mode.
	virtual void setFillColor (const CColor& color);
	CColor getFillColor () const { return current.fillColor; }
	virtual void setFrameColor (const CColor& color);
	CColor getFrameColor () const { return current.frameColor; }
	virtual void setLineWidth (CCoord width);
	CCoord getLineWidth () const { return current.lineWidth; }
	virtual void setDrawMode (CDrawMode mode);
	CDrawMode getDrawMode () const { return current.drawMode; }
	virtual void setGlobalAlpha (float newAlpha);
	float getGlobalAlpha () const { return current.globalAlpha; }

	// Font and text.
	virtual void setFont (const CFontRef font, const CCoord& size = 0, const int32_t& style = -1);
	CFontRef getFont () const { return current.font; }
	virtual void setFontColor (const CColor& color);
	CColor getFontColor () const { return current.fontColor; }
	virtual CCoord getStringWidth (UTF8StringPtr string);
	/** Draws the text on one line inside the rectangle, centred vertically. */
	virtual void drawString (UTF8StringPtr string, const CRect& rect,
	                         const CHoriTxtAlign hAlign = kCenterText, bool antialias = true);
	/** Draws the text with its baseline starting at the point. */
	virtual void drawString (UTF8StringPtr string, const CPoint& point, bool antialias = true);

	// Shapes.
	virtual void drawLine (const CPoint& start, const CPoint& end);
	virtual void drawRect (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked);
	virtual void drawEllipse (const CRect& rect, const CDrawStyle drawStyle = kDrawStroked);
	/** Fills the rectangle with full transparency. */
	virtual void clearRect (const CRect& rect);
	/** A new empty path, owned by the caller (forget it); null when the context has none. */
	virtual CGraphicsPath* createGraphicsPath ();
	virtual void drawGraphicsPath (CGraphicsPath* path, PathDrawMode mode = kPathFilled,
	                               CGraphicsTransform* transformation = nullptr);

	// Clipping, in the current coordinates.
	virtual void setClipRect (const CRect& clip);
	CRect& getClipRect (CRect& clip) const;
	virtual void resetClipRect ();

	// Coordinates.
	const CGraphicsTransform& getCurrentTransform () const { return current.transform; }
	/** The surface's scale relative to the caller's coordinates at the outermost level. */
	double getScaleFactor () const { return scaleFactor; }
	void setScaleFactor (double factor) { scaleFactor = factor; }

	/** Saves the whole drawing state; restoreGlobalState brings back the last one saved. */
	virtual void saveGlobalState ();
	virtual void restoreGlobalState ();

	/** Applies a transformation on top of the current one for the lifetime of this object. */
	class Transform
	{
	public:
		Transform (CDrawContext& context, const CGraphicsTransform& transformation);
		~Transform () noexcept;
		Transform (const Transform&) = delete;
		Transform& operator= (const Transform&) = delete;

	private:
		CDrawContext& context;
	};

	const State& getState () const { return current; }
	DrawBackend& getBackend () const { return *backend; }

protected:
	void pushTransform (const CGraphicsTransform& transformation);
	void popTransform ();

private:
	std::unique_ptr<DrawBackend> backend;
	CRect surfaceRect;
	State current;
	std::vector<State> stateStack;
	std::vector<CGraphicsTransform> transformStack;
	double scaleFactor {1.};
};

/** What a backend draws with: every primitive arrives in the caller's coordinates together with
    the state, whose transform maps those coordinates onto the surface. */
class DrawBackend
{
public:
	using State = CDrawContext::State;

	struct FontMetrics
	{
		CCoord ascent {0.};
		CCoord descent {0.};
	};

	virtual ~DrawBackend () noexcept = default;

	virtual void drawLine (const CPoint& start, const CPoint& end, const State& state) = 0;
	virtual void drawRect (const CRect& rect, CDrawStyle style, const State& state) = 0;
	virtual void drawEllipse (const CRect& rect, CDrawStyle style, const State& state) = 0;
	virtual void clearRect (const CRect& rect, const State& state) = 0;
	/** pathTransform, when set, applies to the path before the state's transform. */
	virtual void drawGraphicsPath (const CGraphicsPath& path, CDrawContext::PathDrawMode mode,
	                               const CGraphicsTransform* pathTransform, const State& state) = 0;
	virtual void drawString (UTF8StringPtr string, const CPoint& baselineStart, bool antialias,
	                         const State& state) = 0;
	virtual CCoord getStringWidth (UTF8StringPtr string, const CFontDesc& font) = 0;
	virtual FontMetrics getFontMetrics (const CFontDesc& font) = 0;
};

} // namespace VSTGUI
