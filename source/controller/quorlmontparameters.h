#pragma once

#include "public.sdk/source/vst/vstparameters.h"

namespace Zelvo {

// VST 3 objects are released through release, never deleted through an interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/** Parameter 0: the list of the five reverb modes. Its value reads as the processor reads it
    (value * 4 + 0.5, truncated), so that hosts and generic editors show and set the mode that
    plays; the list's own reading (value * 5, truncated) disagrees over a fifth of the range. */
class ReverbModeParameter : public Steinberg::Vst::StringListParameter
{
public:
	/** The list with its five names; throws std::bad_alloc when they cannot be stored. */
	ReverbModeParameter ();

	/** Limits the value to 0..1; a NaN becomes 0, the mode that the processor plays for it. */
	bool setNormalized (Steinberg::Vst::ParamValue value) SMTG_OVERRIDE;
	/** The mode index that the value selects. */
	Steinberg::Vst::ParamValue toPlain (Steinberg::Vst::ParamValue normalized) const SMTG_OVERRIDE;
	/** The value of a mode index, limited to 0..1. */
	Steinberg::Vst::ParamValue toNormalized (Steinberg::Vst::ParamValue plainValue) const
	    SMTG_OVERRIDE;
};

/** A read-only meter parameter, continuous from 0 to 1. Whatever the value comes from (a meter
    message, the host, a string), above 1 or a NaN counts as 1 and below 0 as 0. Its text is a
    number with four decimals; reading one takes the number at the start of the text. */
class MeterParameter : public Steinberg::Vst::Parameter
{
public:
	MeterParameter (const Steinberg::Vst::TChar* title, Steinberg::Vst::ParamID id);

	bool setNormalized (Steinberg::Vst::ParamValue value) SMTG_OVERRIDE;
	void toString (Steinberg::Vst::ParamValue normalized,
	               Steinberg::Vst::String128 string) const SMTG_OVERRIDE;
	bool fromString (const Steinberg::Vst::TChar* string,
	                 Steinberg::Vst::ParamValue& normalized) const SMTG_OVERRIDE;
	Steinberg::Vst::ParamValue toPlain (Steinberg::Vst::ParamValue normalized) const SMTG_OVERRIDE;
	Steinberg::Vst::ParamValue toNormalized (Steinberg::Vst::ParamValue plainValue) const
	    SMTG_OVERRIDE;

	/** A meter value limited to 0..1: above 1 and NaN give 1, below 0 gives 0. */
	static Steinberg::Vst::ParamValue limited (Steinberg::Vst::ParamValue value);
};

#pragma GCC diagnostic pop

} // namespace Zelvo
