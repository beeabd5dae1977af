#pragma once

#include <string>
#include <string_view>
#include <windows.h>

namespace VSTGUI {

/** UTF-8 as the UTF-16 that Windows' wide-character functions take; invalid sequences become
    U+FFFD. */
inline std::wstring toWideString (std::string_view utf8)
{
	if (utf8.empty ())
		return {};
	const auto size = static_cast<int> (utf8.size ());
	const int length = MultiByteToWideChar (CP_UTF8, 0, utf8.data (), size, nullptr, 0);
	std::wstring wide (static_cast<size_t> (length), L'\0');
	MultiByteToWideChar (CP_UTF8, 0, utf8.data (), size, wide.data (), length);
	return wide;
}

} // namespace VSTGUI
