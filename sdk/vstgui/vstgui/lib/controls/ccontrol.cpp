/*
 * Keeps a control's value, range, default, tag, listener and edit depth in a private Impl. The
 * value is clamped into min..max on every set and again after every range change. Tag changes,
 * edit gestures and value changes are passed to the listener when one is set.
 */
#include "ccontrol.h"

namespace VSTGUI {

struct CControl::Impl
{
	IControlListener* listener {nullptr};
	int32_t tag {0};
	float value {0.f};
	float vmin {0.f};
	float vmax {1.f};
	float defaultValue {0.5f};
	// Depth of nested beginEdit calls; isEditing is true while it is above zero.
	int32_t editing {0};
};

CControl::CControl (const CRect& viewSize, IControlListener* controlListener, int32_t controlTag,
                    CBitmap* background)
: CView (viewSize)
, controlImpl (std::make_unique<Impl> ())
{
	controlImpl->listener = controlListener;
	controlImpl->tag = controlTag;
	if (background)
		CView::setBackground (background);
}

// A copy carries listener, tag, value and range, but no edit gesture in progress.
CControl::CControl (const CControl& c)
: CView (c)
, controlImpl (std::make_unique<Impl> (*c.controlImpl))
{
	controlImpl->editing = 0;
}

CControl::~CControl () noexcept = default;

void CControl::setValue (float val)
{
	// Written as !(val <= max) so that a NaN, for which every comparison is false, becomes max.
	// Min is checked last, so with min 2 and max 1 a value of 5 goes to 1 and then to 2.
	if (!(val <= getMax ()))
		val = getMax ();
	if (val < getMin ())
		val = getMin ();
	controlImpl->value = val;
}

float CControl::getValue () const
{
	return controlImpl->value;
}

void CControl::setValueNormalized (float val)
{
	if (!(val <= 1.f))
		val = 1.f;
	if (val < 0.f)
		val = 0.f;
	// Example: min 10, max 20 and val 0.25 store 10 + 10 × 0.25 = 12.5.
	setValue (getMin () + getRange () * val);
}

float CControl::getValueNormalized () const
{
	const float range = getRange ();
	// An empty range would divide by zero, so 0 is returned instead.
	if (range == 0.f)
		return 0.f;
	return (getValue () - getMin ()) / range;
}

void CControl::setMin (float val)
{
	controlImpl->vmin = val;
	// Re-clamps the stored value, so narrowing the range can move it.
	bounceValue ();
}

float CControl::getMin () const
{
	return controlImpl->vmin;
}

void CControl::setMax (float val)
{
	controlImpl->vmax = val;
	bounceValue ();
}

float CControl::getMax () const
{
	return controlImpl->vmax;
}

void CControl::setDefaultValue (float val)
{
	controlImpl->defaultValue = val;
}

float CControl::getDefaultValue () const
{
	return controlImpl->defaultValue;
}

void CControl::bounceValue ()
{
	float& value = controlImpl->value;
	if (value > getMax ())
		value = getMax ();
	if (value < getMin ())
		value = getMin ();
}

void CControl::setTag (int32_t val)
{
	// The listener hears of the change once while the old tag is still set and again once the new
	// one is.
	if (auto* listener = controlImpl->listener)
		listener->controlTagWillChange (this);
	controlImpl->tag = val;
	if (auto* listener = controlImpl->listener)
		listener->controlTagDidChange (this);
}

int32_t CControl::getTag () const
{
	return controlImpl->tag;
}

void CControl::setListener (IControlListener* l)
{
	controlImpl->listener = l;
}

IControlListener* CControl::getListener () const
{
	return controlImpl->listener;
}

void CControl::beginEdit ()
{
	++controlImpl->editing;
	if (auto* listener = controlImpl->listener)
		listener->controlBeginEdit (this);
}

void CControl::endEdit ()
{
	// The listener is told before the depth drops, so isEditing is still true during
	// controlEndEdit; extra endEdit calls leave the depth at zero.
	if (auto* listener = controlImpl->listener)
		listener->controlEndEdit (this);
	if (controlImpl->editing > 0)
		--controlImpl->editing;
}

bool CControl::isEditing () const
{
	return controlImpl->editing > 0;
}

void CControl::valueChanged ()
{
	if (auto* listener = controlImpl->listener)
		listener->valueChanged (this);
}

} // namespace VSTGUI
