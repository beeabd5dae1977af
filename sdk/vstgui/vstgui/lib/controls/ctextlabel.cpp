/*
 * Shows a stored UTF-8 text instead of the control's value, reusing the base display's drawing
 * through the getDisplayText override. setText invalidates the view only when the text actually
 * changes.
 */
#include "ctextlabel.h"

namespace VSTGUI {

CTextLabel::CTextLabel (const CRect& size, UTF8StringPtr txt, CBitmap* background,
                        const int32_t style)
: CParamDisplay (size, background, style)
, labelText (txt)
{}

CTextLabel::CTextLabel (const CTextLabel& textLabel) = default;

CTextLabel::~CTextLabel () noexcept = default;

void CTextLabel::setText (const UTF8String& txt)
{
	if (labelText == txt)
		return;
	labelText = txt;
	invalid ();
}

const UTF8String& CTextLabel::getText () const
{
	return labelText;
}

std::string CTextLabel::getDisplayText () const
{
	return labelText.getString ();
}

} // namespace VSTGUI
