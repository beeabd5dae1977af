#pragma once

// Names for the cases of parameterised tests, made from each case's own description.

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace Zelvo::Testing {

/** The text with everything but letters and digits turned into underscores. */
inline std::string identifierOf (std::string_view text)
{
	std::string name;
	for (const char ch : text)
		name += std::isalnum (static_cast<unsigned char> (ch)) ? ch : '_';
	return name;
}

/** Names each case after its `name` field. */
struct NamedAfterCase
{
	template <typename Case>
	std::string operator() (const ::testing::TestParamInfo<Case>& testCase) const
	{
		return identifierOf (testCase.param.name);
	}
};

} // namespace Zelvo::Testing
