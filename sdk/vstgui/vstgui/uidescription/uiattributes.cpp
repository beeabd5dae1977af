/*
 * Stores an element's attributes as a map from names to texts. It converts those texts to and from
 * booleans, integers, doubles, points, rectangles and string arrays. Numbers are parsed with
 * std::from_chars after trimming white space, so parsing ignores locale and rejects trailing text.
 * The typed getters write their output only after a complete parse. The writers use shortest
 * round-trip double text and comma separators, which the readers accept back.
 */
#include "uiattributes.h"
#include <charconv>
#include <cmath>

namespace VSTGUI {
namespace {

// Empty or all-white-space text trims to an empty view, and " 12\t" gives "12".
std::string_view trim (std::string_view text)
{
	constexpr std::string_view whitespace = " \t\r\n";
	const auto first = text.find_first_not_of (whitespace);
	if (first == std::string_view::npos)
		return {};
	const auto last = text.find_last_not_of (whitespace);
	return text.substr (first, last - first + 1);
}

// from_chars must consume every remaining character, so "12px", "1 2" and a leading '+' all fail.
// An out-of-range value fails through ec, such as "3000000000" for int32_t.
template <typename T>
bool parseWhole (std::string_view text, T& value)
{
	text = trim (text);
	if (text.empty ())
		return false;
	// Parsing into a temporary leaves value unchanged on failure.
	T parsed {};
	const auto result = std::from_chars (text.data (), text.data () + text.size (), parsed);
	if (result.ec != std::errc () || result.ptr != text.data () + text.size ())
		return false;
	value = parsed;
	return true;
}

bool parseDouble (std::string_view text, double& value)
{
	double parsed {};
	// from_chars accepts "inf" and "nan", so isfinite rejects them here.
	if (!parseWhole (text, parsed) || !std::isfinite (parsed))
		return false;
	value = parsed;
	return true;
}

// Reads exactly count comma-separated numbers.
bool parseNumbers (const std::string& text, double* values, size_t count)
{
	std::string_view rest = text;
	for (size_t i = 0; i < count; ++i)
	{
		const auto comma = rest.find (',');
		const bool last = i + 1 == count;
		// A comma must follow every value except the last, and none may follow the last. For a
		// count of 2, "1, 2" passes, while "1" and "1,2,3" fail.
		if (last != (comma == std::string_view::npos))
			return false;
		// Earlier entries may already be written when a later one fails, so callers pass local
		// arrays and copy only on success.
		if (!parseDouble (rest.substr (0, comma), values[i]))
			return false;
		if (!last)
			rest = rest.substr (comma + 1);
	}
	return true;
}

} // namespace

UIAttributes::UIAttributes (UTF8StringPtr* pairs)
{
	if (!pairs)
		return;
	// The loop stops at the first null name or at a name without a value, so an odd trailing name
	// is dropped. A repeated name keeps its last value.
	for (size_t i = 0; pairs[i] && pairs[i + 1]; i += 2)
		attributes[pairs[i]] = pairs[i + 1];
}

bool UIAttributes::hasAttribute (const std::string& name) const
{
	return attributes.find (name) != attributes.end ();
}

const std::string* UIAttributes::getAttributeValue (const std::string& name) const
{
	const auto it = attributes.find (name);
	return it == attributes.end () ? nullptr : &it->second;
}

void UIAttributes::setAttribute (const std::string& name, const std::string& value)
{
	attributes[name] = value;
}

void UIAttributes::removeAttribute (const std::string& name)
{
	attributes.erase (name);
}

bool UIAttributes::getBooleanAttribute (const std::string& name, bool& value) const
{
	const auto* text = getAttributeValue (name);
	if (!text)
		return false;
	// Only the exact lower-case texts count, so "True" or " true" fails and leaves value as it
	// was.
	if (*text == "true")
		value = true;
	else if (*text == "false")
		value = false;
	else
		return false;
	return true;
}

void UIAttributes::setBooleanAttribute (const std::string& name, bool value)
{
	setAttribute (name, value ? "true" : "false");
}

bool UIAttributes::stringToInteger (const std::string& str, int32_t& value)
{
	return parseWhole (str, value);
}

bool UIAttributes::stringToDouble (const std::string& str, double& value)
{
	return parseDouble (str, value);
}

std::string UIAttributes::doubleToString (double value)
{
	// 32 bytes holds the longest shortest-form double text, so to_chars does not run out of room.
	char buffer[32];
	const auto result = std::to_chars (buffer, buffer + sizeof (buffer), value);
	return std::string (buffer, result.ptr);
}

bool UIAttributes::getIntegerAttribute (const std::string& name, int32_t& value) const
{
	const auto* text = getAttributeValue (name);
	return text && stringToInteger (*text, value);
}

void UIAttributes::setIntegerAttribute (const std::string& name, int32_t value)
{
	setAttribute (name, std::to_string (value));
}

bool UIAttributes::getDoubleAttribute (const std::string& name, double& value) const
{
	const auto* text = getAttributeValue (name);
	return text && stringToDouble (*text, value);
}

void UIAttributes::setDoubleAttribute (const std::string& name, double value)
{
	setAttribute (name, doubleToString (value));
}

bool UIAttributes::getPointAttribute (const std::string& name, CPoint& p) const
{
	const auto* text = getAttributeValue (name);
	double values[2];
	if (!text || !parseNumbers (*text, values, 2))
		return false;
	p = CPoint (values[0], values[1]);
	return true;
}

void UIAttributes::setPointAttribute (const std::string& name, const CPoint& p)
{
	// The reader trims around each number, so this "x, y" text reads back.
	setAttribute (name, doubleToString (p.x) + ", " + doubleToString (p.y));
}

bool UIAttributes::getRectAttribute (const std::string& name, CRect& r) const
{
	const auto* text = getAttributeValue (name);
	double values[4];
	if (!text || !parseNumbers (*text, values, 4))
		return false;
	r = CRect (values[0], values[1], values[2], values[3]);
	return true;
}

void UIAttributes::setRectAttribute (const std::string& name, const CRect& r)
{
	setAttribute (name, doubleToString (r.left) + ", " + doubleToString (r.top) + ", " +
	                        doubleToString (r.right) + ", " + doubleToString (r.bottom));
}

bool UIAttributes::getStringArrayAttribute (const std::string& name, StringArray& values) const
{
	const auto* text = getAttributeValue (name);
	if (!text)
		return false;
	// Any present text counts as success, because every text splits into some array.
	stringToStringArray (*text, values);
	return true;
}

void UIAttributes::setStringArrayAttribute (const std::string& name, const StringArray& values)
{
	setAttribute (name, stringArrayToString (values));
}

void UIAttributes::stringToStringArray (const std::string& str, StringArray& values)
{
	// Empty or white-space text gives an empty array rather than one empty entry.
	values.clear ();
	if (trim (str).empty ())
		return;
	std::string_view rest = str;
	while (true)
	{
		const auto comma = rest.find (',');
		// Entries are trimmed but empty ones stay, so "a,,b" gives three entries with an empty
		// middle one.
		values.emplace_back (trim (rest.substr (0, comma)));
		if (comma == std::string_view::npos)
			break;
		rest = rest.substr (comma + 1);
	}
}

std::string UIAttributes::stringArrayToString (const StringArray& values)
{
	std::string result;
	// Entries are joined with a bare comma and no escaping, so an entry containing a comma reads
	// back as two entries.
	for (size_t i = 0; i < values.size (); ++i)
	{
		if (i > 0)
			result += ',';
		result += values[i];
	}
	return result;
}

} // namespace VSTGUI
