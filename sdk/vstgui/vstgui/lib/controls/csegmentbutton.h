#pragma once

#include "../ccolor.h"
#include "../cfont.h"
#include "../cstring.h"
#include "ccontrol.h"
#include <limits>
#include <vector>

namespace VSTGUI {

/** A row (or column) of segments of which one is selected. With n segments, segment i stands
    for the normalized value i / (n − 1). A left mouse-down on a segment selects it, as one edit
    (beginEdit, valueChanged, endEdit). */
class CSegmentButton : public CControl
{
public:
	enum class Style
	{
		kHorizontal,
		kVertical
	};

	struct Segment
	{
		UTF8String name;
	};
	using Segments = std::vector<Segment>;

	static constexpr uint32_t kPushBack = std::numeric_limits<uint32_t>::max ();

	explicit CSegmentButton (const CRect& size, IControlListener* listener = nullptr,
	                         int32_t tag = -1);
	CSegmentButton (const CSegmentButton& other);
	~CSegmentButton () noexcept override;

	void addSegment (Segment segment, uint32_t index = kPushBack);
	void removeSegment (uint32_t index);
	void removeAllSegments ();
	const Segments& getSegments () const;

	/** Selects a segment by setting the value; an index past the end is ignored. */
	void setSelectedSegment (uint32_t index);
	/** The segment that the normalized value stands for (the nearest one). */
	uint32_t getSelectedSegment () const;
	/** The segment under a point in the view's coordinates (its own rectangle's), or kPushBack. */
	uint32_t getSegmentIndexAt (const CPoint& where) const;
	/** The rectangle of a segment, in the view's coordinates. */
	CRect getSegmentRect (uint32_t index) const;

	void setStyle (Style newStyle);
	Style getStyle () const;
	void setFont (CFontRef newFont);
	CFontRef getFont () const;
	void setTextColor (CColor color);
	CColor getTextColor () const;
	void setTextColorHighlighted (CColor color);
	CColor getTextColorHighlighted () const;
	void setFrameColor (CColor color);
	CColor getFrameColor () const;
	void setFrameWidth (CCoord width);
	CCoord getFrameWidth () const;
	/** Fill of the selected segment. */
	void setSelectionColor (CColor color);
	CColor getSelectionColor () const;

	void draw (CDrawContext* context) override;
	void onMouseDownEvent (MouseDownEvent& event) override;
	CView* newCopy () const override { return new CSegmentButton (*this); }

private:
	struct Impl;
	std::unique_ptr<Impl> segmentImpl;
};

} // namespace VSTGUI
