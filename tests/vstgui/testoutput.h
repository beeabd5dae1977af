#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace VSTGUI::Testing {

/** A path in the tests' output folder that belongs to the running test alone. ctest runs the
    cases of one program side by side, so a file that each case writes must not share its name
    with another case's, or one case reads what another is half-way through writing. */
inline std::filesystem::path perTestOutputPath (const std::string& fileName)
{
	const auto* test = ::testing::UnitTest::GetInstance ()->current_test_info ();
	std::string prefix = std::string (test->test_suite_name ()) + "." + test->name ();
	std::replace (prefix.begin (), prefix.end (), '/', '_');
	return std::filesystem::path (VSTGUI_TEST_OUTPUT_DIR) / (prefix + "-" + fileName);
}

} // namespace VSTGUI::Testing
