/*
 * Wraps a std::string that holds UTF-8 bytes. A null C string is treated as empty both when
 * constructing and when comparing.
 */
#pragma once

#include "vstguibase.h"
#include <string>

namespace VSTGUI {

/** UTF-8 text, as menu titles and labels carry it. */
class UTF8String
{
public:
	UTF8String () = default;
	// A null pointer becomes an empty string, because building a std::string from a null pointer
	// is undefined.
	UTF8String (UTF8StringPtr str) : string (str ? str : "") {}
	UTF8String (const std::string& str) : string (str) {}
	UTF8String (std::string&& str) noexcept : string (std::move (str)) {}

	const std::string& getString () const noexcept { return string; }
	// The returned pointer is valid only while this object lives and its string is left unchanged.
	UTF8StringPtr data () const noexcept { return string.data (); }
	size_t length () const noexcept { return string.length (); }
	bool empty () const noexcept { return string.empty (); }
	operator const std::string& () const noexcept { return string; }

	bool operator== (const UTF8String& other) const { return string == other.string; }
	bool operator!= (const UTF8String& other) const { return string != other.string; }
	bool operator== (UTF8StringPtr other) const { return string == (other ? other : ""); }
	bool operator!= (UTF8StringPtr other) const { return !(*this == other); }

private:
	std::string string;
};

} // namespace VSTGUI
