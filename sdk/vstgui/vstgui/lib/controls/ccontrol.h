#pragma once

#include "../cview.h"
#include "icontrollistener.h"
#include <memory>

namespace VSTGUI {

/** A view with a value between a minimum and a maximum (0 and 1 unless set), a tag that binds it
    to a parameter, and a listener that hears its value changes and edit gestures.
    (The state lives behind a pointer so that subclasses may use any member or parameter name.) */
class CControl : public CView
{
public:
	CControl (const CRect& size, IControlListener* listener = nullptr, int32_t tag = 0,
	          CBitmap* background = nullptr);
	CControl (const CControl& c);
	~CControl () noexcept override;

	/** Stores the value limited to min..max; a NaN becomes max. */
	virtual void setValue (float val);
	virtual float getValue () const;
	/** Stores min + val × range, with val limited to 0..1 (a NaN becomes 1). */
	virtual void setValueNormalized (float val);
	/** (value − min) / range, or 0 when the range is empty. */
	virtual float getValueNormalized () const;

	virtual void setMin (float val);
	virtual float getMin () const;
	virtual void setMax (float val);
	virtual float getMax () const;
	float getRange () const { return getMax () - getMin (); }
	virtual void setDefaultValue (float val);
	virtual float getDefaultValue () const;
	/** Limits the stored value to min..max. */
	virtual void bounceValue ();

	virtual void setTag (int32_t val);
	virtual int32_t getTag () const;
	virtual void setListener (IControlListener* l);
	IControlListener* getListener () const;

	/** Starts an edit gesture: tells the listener (controlBeginEdit). */
	virtual void beginEdit ();
	/** Ends an edit gesture: tells the listener (controlEndEdit). */
	virtual void endEdit ();
	bool isEditing () const;
	/** Tells the listener that the value changed. */
	virtual void valueChanged ();

	CView* newCopy () const override { return new CControl (*this); }

private:
	struct Impl;
	std::unique_ptr<Impl> controlImpl;
};

} // namespace VSTGUI
