#pragma once

// The X server of the window tests: the private one that ctest starts (tests/x11/xvfb.sh writes
// its display to QUORLMONT_TEST_DISPLAY_FILE), else the one DISPLAY names.

#include <cstdlib>
#include <fstream>
#include <string>

namespace Zelvo::Testing {

/** Points DISPLAY at the tests' X server; false when there is none. */
inline bool useTestDisplay ()
{
	std::ifstream file (QUORLMONT_TEST_DISPLAY_FILE);
	std::string display;
	if (file >> display)
		return ::setenv ("DISPLAY", display.c_str (), 1) == 0;
	const char* current = std::getenv ("DISPLAY");
	return current && *current;
}

} // namespace Zelvo::Testing
