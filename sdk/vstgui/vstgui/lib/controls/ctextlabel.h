/*
 * Declares a parameter display whose text is a string kept by the label, not a number formatted
 * from its value.
 */
#pragma once

#include "../cstring.h"
#include "cparamdisplay.h"

namespace VSTGUI {

/** A display of a fixed text. */
class CTextLabel : public CParamDisplay
{
public:
	// A null txt gives an empty text, because UTF8String turns a null pointer into an empty
	// string.
	explicit CTextLabel (const CRect& size, UTF8StringPtr txt = nullptr,
	                     CBitmap* background = nullptr, const int32_t style = 0);
	CTextLabel (const CTextLabel& textLabel);
	~CTextLabel () noexcept override;

	virtual void setText (const UTF8String& txt);
	const UTF8String& getText () const;

	CView* newCopy () const override { return new CTextLabel (*this); }

protected:
	std::string getDisplayText () const override;

private:
	UTF8String labelText;
};

} // namespace VSTGUI
