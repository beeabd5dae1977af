/*
 * Builds the kinds of option that the tools' command lines take, and reads argv with them. Each
 * option pairs a name with a take function that checks and stores its value. readOptions walks
 * argv two words at a time and records which names were given. CommandLineTool prints the usage,
 * or an error, around that walk. Targets are captured by reference, so they must outlive the
 * options.
 */
#include "host/render/commandline.h"

#include "processor/quorlmontids.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace Zelvo::Render {

CommandLineOption textOption (std::string name, std::string& target, bool required)
{
	return {std::move (name),
	        [&target, required] (const std::string& value) {
		        // An optional text option stores empty text as it is.
		        if (required && value.empty ())
			        return false;
		        target = value;
		        return true;
	        },
	        required};
}

CommandLineOption modeOption (std::string name, std::int32_t& target)
{
	return {std::move (name), [&target] (const std::string& value) {
		        const auto found =
		            std::find (kReverbModeNames.begin (), kReverbModeNames.end (), value);
		        if (found == kReverbModeNames.end ())
			        return false;
		        // The stored mode is the name's position in kReverbModeNames: the third name gives
		        // 2.
		        target = static_cast<std::int32_t> (found - kReverbModeNames.begin ());
		        return true;
	        }};
}

namespace {

bool readOptions (const char* tool, int argc, char** argv,
                  const std::vector<CommandLineOption>& options)
{
	std::set<std::string> given;
	for (int i = 1; i < argc; ++i)
	{
		const std::string name = argv[i];
		// "--help" is recognised only where an option name is expected. In a value's place it is
		// taken as that value.
		if (name == "--help")
			return false;
		if (i + 1 >= argc)
		{
			std::fprintf (stderr, "%s: %s needs a value\n", tool, name.c_str ());
			return false;
		}
		// Steps i past the value, so the loop's own ++i lands on the next option name.
		const std::string value = argv[++i];
		const auto option =
		    std::find_if (options.begin (), options.end (),
		                  [&] (const CommandLineOption& o) { return o.name == name; });
		if (option == options.end () || !option->take (value))
		{
			std::fprintf (stderr, "%s: bad option or value: %s %s\n", tool, name.c_str (),
			              value.c_str ());
			return false;
		}
		// A repeated name goes into the set once, but each of its values was taken in turn, so the
		// last one stays in the target.
		given.insert (name);
	}
	for (const auto& option : options)
	{
		if (option.required && !given.contains (option.name))
		{
			std::fprintf (stderr, "%s: %s is required\n", tool, option.name.c_str ());
			return false;
		}
	}
	return true;
}

} // namespace

bool parseNumber (const std::string& text, double& number)
{
	char* end = nullptr;
	number = std::strtod (text.c_str (), &end);
	// All three tests must hold. "1x" stops strtod at 'x', so *end is not '\0'. Empty text leaves
	// end at the start. "inf" parses but is not finite.
	return end != text.c_str () && *end == '\0' && std::isfinite (number);
}

bool CommandLineTool::parse (int argc, char** argv,
                             const std::vector<CommandLineOption>& options) const
{
	if (readOptions (name, argc, argv, options))
		return true;
	// The usage follows every false result, including "--help" and errors already written to
	// stderr.
	std::printf ("%s", usage);
	return false;
}

int CommandLineTool::fail (const std::string& error) const
{
	std::fprintf (stderr, "%s: %s\n", name, error.c_str ());
	return 1;
}

} // namespace Zelvo::Render
