#include "controller/quorlmontparameters.h"

#include "processor/quorlmontids.h"

#include "pluginterfaces/base/fstrdefs.h"
#include "pluginterfaces/base/ustring.h"

#include <cmath>
#include <cstdlib>
#include <new>

namespace Zelvo {

using namespace Steinberg;
using namespace Steinberg::Vst;

ReverbModeParameter::ReverbModeParameter ()
: StringListParameter (STR16 ("Reverb Mode"), kParamReverbMode, nullptr,
                       ParameterInfo::kCanAutomate | ParameterInfo::kIsList)
{
	// appendString drops its copy of a name when the list cannot grow; with room for all five
	// it never has to.
	strings.reserve (kReverbModeNames.size ());
	for (const char* name : kReverbModeNames)
		appendString (UString128 (name));
	// appendString skips a name whose copy it cannot allocate.
	if (info.stepCount != kNumReverbModes - 1)
		throw std::bad_alloc ();
}

bool ReverbModeParameter::setNormalized (ParamValue value)
{
	return StringListParameter::setNormalized (std::isnan (value) ? 0.0 : value);
}

ParamValue ReverbModeParameter::toPlain (ParamValue normalized) const
{
	return modeFromNormalized (normalized);
}

ParamValue ReverbModeParameter::toNormalized (ParamValue plainValue) const
{
	return normalizedFromMode (plainValue);
}

MeterParameter::MeterParameter (const TChar* title, ParamID id)
: Parameter (title, id, nullptr, 0.0, 0, ParameterInfo::kIsReadOnly)
{}

ParamValue MeterParameter::limited (ParamValue value)
{
	if (!(value <= 1.0))
		return 1.0;
	return value < 0.0 ? 0.0 : value;
}

bool MeterParameter::setNormalized (ParamValue value)
{
	return Parameter::setNormalized (limited (value));
}

void MeterParameter::toString (ParamValue normalized, String128 string) const
{
	// The SDK prints into a fixed buffer and writes past it for numbers of many digits.
	Parameter::toString (limited (normalized), string);
}

bool MeterParameter::fromString (const TChar* string, ParamValue& normalized) const
{
	// Read here rather than by the SDK, whose reading differs by platform: on Windows it takes
	// text without a number as a number, on Linux it throws for text that is no UTF-16.
	char text[128] {};
	for (size_t index = 0; string[index] != 0; ++index)
	{
		if (index + 1 == sizeof (text) || string[index] > 0x7F)
			return false;
		text[index] = static_cast<char> (string[index]);
	}
	char* end = nullptr;
	const double value = std::strtod (text, &end);
	if (end == text)
		return false;
	normalized = limited (value);
	return true;
}

ParamValue MeterParameter::toPlain (ParamValue normalized) const
{
	return limited (normalized);
}

ParamValue MeterParameter::toNormalized (ParamValue plainValue) const
{
	return limited (plainValue);
}

} // namespace Zelvo
