#pragma once

#include "../ccolor.h"
#include "../cdrawdefs.h"
#include "../cfont.h"
#include "ccontrol.h"
#include <string>

namespace VSTGUI {

/** A control that shows a text: its background colour (unless transparent), a frame (unless
    the style says kNoFrame) and the text in its font, colour and alignment. It shows its value
    with two decimals; subclasses show other texts. */
class CParamDisplay : public CControl
{
public:
	enum Style : int32_t
	{
		kNoFrame = 1 << 0
	};

	explicit CParamDisplay (const CRect& size, CBitmap* background = nullptr, int32_t style = 0);
	CParamDisplay (const CParamDisplay& other);
	~CParamDisplay () noexcept override;

	virtual void setFont (CFontRef fontID);
	CFontRef getFont () const;
	virtual void setFontColor (CColor color);
	CColor getFontColor () const;
	virtual void setBackColor (CColor color);
	CColor getBackColor () const;
	virtual void setFrameColor (CColor color);
	CColor getFrameColor () const;
	virtual void setHoriAlign (CHoriTxtAlign hAlign);
	CHoriTxtAlign getHoriAlign () const;
	virtual void setStyle (int32_t val);
	int32_t getStyle () const;

	void draw (CDrawContext* context) override;
	CView* newCopy () const override { return new CParamDisplay (*this); }

protected:
	/** The text shown. */
	virtual std::string getDisplayText () const;

private:
	struct Impl;
	std::unique_ptr<Impl> displayImpl;
};

} // namespace VSTGUI
