/*
 * Fills the control's rectangle with a background colour, optionally strokes a frame, and draws a
 * text with a horizontal alignment. Font, colours, alignment and style bits live in a private Impl
 * that the copy constructor copies member by member, so a copy looks like the original. Every
 * setter stores its value and calls invalid so that the next draw uses it. draw takes its text
 * from the virtual getDisplayText, which by default formats the control's value and which
 * subclasses replace.
 */
#include "cparamdisplay.h"
#include "../cdrawcontext.h"
#include <cstdio>

namespace VSTGUI {

struct CParamDisplay::Impl
{
	SharedPointer<CFontDesc> font {kNormalFont};
	CColor fontColor {kWhiteCColor};
	CColor backColor {kBlackCColor};
	CColor frameColor {kBlackCColor};
	CHoriTxtAlign horiAlign {kCenterText};
	int32_t style {0};
};

CParamDisplay::CParamDisplay (const CRect& size, CBitmap* background, int32_t style)
: CControl (size, nullptr, -1, background)
, displayImpl (std::make_unique<Impl> ())
{
	displayImpl->style = style;
}

CParamDisplay::CParamDisplay (const CParamDisplay& other)
: CControl (other)
, displayImpl (std::make_unique<Impl> (*other.displayImpl))
{}

CParamDisplay::~CParamDisplay () noexcept = default;

void CParamDisplay::setFont (CFontRef fontID)
{
	// A null font is ignored and the previous font is kept, but the view is still invalidated.
	if (fontID)
		displayImpl->font = fontID;
	invalid ();
}

CFontRef CParamDisplay::getFont () const
{
	return displayImpl->font;
}

void CParamDisplay::setFontColor (CColor color)
{
	displayImpl->fontColor = color;
	invalid ();
}

CColor CParamDisplay::getFontColor () const
{
	return displayImpl->fontColor;
}

void CParamDisplay::setBackColor (CColor color)
{
	displayImpl->backColor = color;
	invalid ();
}

CColor CParamDisplay::getBackColor () const
{
	return displayImpl->backColor;
}

void CParamDisplay::setFrameColor (CColor color)
{
	displayImpl->frameColor = color;
	invalid ();
}

CColor CParamDisplay::getFrameColor () const
{
	return displayImpl->frameColor;
}

void CParamDisplay::setHoriAlign (CHoriTxtAlign hAlign)
{
	displayImpl->horiAlign = hAlign;
	invalid ();
}

CHoriTxtAlign CParamDisplay::getHoriAlign () const
{
	return displayImpl->horiAlign;
}

void CParamDisplay::setStyle (int32_t val)
{
	displayImpl->style = val;
	invalid ();
}

int32_t CParamDisplay::getStyle () const
{
	return displayImpl->style;
}

std::string CParamDisplay::getDisplayText () const
{
	char text[32];
	// Formats the plain value with two decimals, so 0.5 shows as 0.50; snprintf truncates any
	// longer result to fit the 32-byte buffer.
	std::snprintf (text, sizeof (text), "%.2f", static_cast<double> (getValue ()));
	return text;
}

void CParamDisplay::draw (CDrawContext* context)
{
	const CRect& size = getViewSize ();
	context->setDrawMode (kAliasing);
	if (!getTransparency ())
	{
		context->setFillColor (displayImpl->backColor);
		context->drawRect (size, kDrawFilled);
		if (!(displayImpl->style & kNoFrame))
		{
			context->setFrameColor (displayImpl->frameColor);
			context->setLineWidth (1.);
			// Insetting by half a pixel centres the 1-pixel stroke half a pixel inside each edge,
			// so the whole line falls within the view's rectangle.
			CRect frame = size;
			frame.inset (0.5, 0.5);
			context->drawRect (frame, kDrawStroked);
		}
	}
	const std::string text = getDisplayText ();
	// With an empty text, the background and frame are still drawn but no font or string calls are
	// made.
	if (!text.empty ())
	{
		context->setFont (displayImpl->font);
		context->setFontColor (displayImpl->fontColor);
		context->drawString (text.c_str (), size, displayImpl->horiAlign);
	}
	setDirty (false);
}

} // namespace VSTGUI
