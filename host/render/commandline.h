#pragma once

// The command lines of the render and editor snapshot tools: options that each take one value,
// "--name VALUE", in any order; the last of a repeated option counts.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Zelvo::Render {

struct CommandLineOption
{
	std::string name;
	/** Stores the value; false when the value is not one the option takes. */
	std::function<bool (const std::string& value)> take;
	bool required = false;
};

/** Any text; a required option takes no empty text. */
CommandLineOption textOption (std::string name, std::string& target, bool required = false);

/** A reverb mode by the name it is shown under: "Room", "Plate", "Hall", "Cathedral", "Cosmos". */
CommandLineOption modeOption (std::string name, std::int32_t& target);

/** The finite number that the whole text spells (not "1x"); false for any other text. */
bool parseNumber (const std::string& text, double& number);

/** A number from lowest to highest, stored as Number (an integer target drops the fraction). */
template <typename Number>
CommandLineOption numberOption (std::string name, Number& target, double lowest, double highest)
{
	return {std::move (name), [&target, lowest, highest] (const std::string& value) {
		        double number = 0.0;
		        if (!parseNumber (value, number) || number < lowest || number > highest)
			        return false;
		        target = static_cast<Number> (number);
		        return true;
	        }};
}

/** A tool's name and usage text, for reading its command line and reporting its failures. */
struct CommandLineTool
{
	const char* name;
	const char* usage;

	/** Reads argv as pairs of an option and its value. False, with the reason on stderr, for an
	    unknown option, a missing or refused value, or a required option that is not given, and
	    without one for "--help"; the usage then follows on stdout. */
	bool parse (int argc, char** argv, const std::vector<CommandLineOption>& options) const;

	/** Writes the error to stderr after the tool's name; returns the exit code of a failure, 1. */
	int fail (const std::string& error) const;
};

} // namespace Zelvo::Render
