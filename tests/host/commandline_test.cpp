// The command line of the render and editor snapshot tools.

#include "host/render/commandline.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Zelvo::Render;

namespace {

// Holds what a parse writes; each number starts at -1 so an option that was never given stays
// visibly unset, as in the first table row where input stays empty and mode, seconds and block all
// stay at -1.
struct Parsed
{
	std::string output;
	std::string input;
	std::int32_t mode = -1;
	double seconds = -1.0;
	std::int32_t block = -1;
};

// One row of the table: the words after the program name, whether parse must accept them, and the
// fields expected when it does.
struct CommandLineCase
{
	// Lets gtest name each instantiated case by its row name rather than printing the struct's
	// bytes.
	friend void PrintTo (const CommandLineCase& c, std::ostream* os) { *os << c.name; }
	const char* name;
	std::vector<std::string> arguments;
	bool accepted;
	Parsed expected;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase>
{};

TEST_P (CommandLineTest, TakesTheOptionsItKnowsAndRefusesTheRest)
{
	const auto& c = GetParam ();
	// Slot 0 holds the program name, as a real main receives it, so the table's words start at
	// index 1.
	std::vector<std::string> words {"tool"};
	words.insert (words.end (), c.arguments.begin (), c.arguments.end ());
	// The pointers point into the strings in words, so words must not change size or go away
	// before parse returns.
	std::vector<char*> argv;
	for (auto& word : words)
		argv.push_back (word.data ());

	Parsed parsed;
	const CommandLineTool tool {"tool", "usage: tool --output FILE [options]\n"};
	// Only --output is passed as required; --at accepts 0 to 60 and --block 1 to 65536, both
	// bounds inclusive, so "60" passes and "60.5" and "0" are refused.
	const bool accepted = tool.parse (
	    static_cast<int> (argv.size ()), argv.data (),
	    {textOption ("--output", parsed.output, true), textOption ("--input", parsed.input),
	     modeOption ("--mode", parsed.mode), numberOption ("--at", parsed.seconds, 0.0, 60.0),
	     numberOption ("--block", parsed.block, 1.0, 65536.0)});
	// Refused rows stop here, which is why their expected fields can stay empty.
	ASSERT_EQ (accepted, c.accepted) << c.name;
	if (!accepted)
		return;
	EXPECT_EQ (parsed.output, c.expected.output) << c.name;
	EXPECT_EQ (parsed.input, c.expected.input) << c.name;
	EXPECT_EQ (parsed.mode, c.expected.mode) << c.name;
	EXPECT_EQ (parsed.seconds, c.expected.seconds) << c.name;
	EXPECT_EQ (parsed.block, c.expected.block) << c.name;
}

// In the table, "300.7" for --block lands as 300 in the integer field, and --help refuses the line
// even when --output is present.
INSTANTIATE_TEST_SUITE_P (
    Table, CommandLineTest,
    ::testing::Values (
        CommandLineCase {
            "the required option alone", {"--output", "a.wav"}, true, {"a.wav", "", -1, -1.0, -1}},
        CommandLineCase {"every option, in any order",
                         {"--block", "300.7", "--mode", "Cosmos", "--at", "60", "--input", "in.wav",
                          "--output", "a.wav"},
                         true,
                         {"a.wav", "in.wav", 4, 60.0, 300}},
        CommandLineCase {"the last of a repeated option counts",
                         {"--output", "a.wav", "--mode", "Hall", "--mode", "Room"},
                         true,
                         {"a.wav", "", 0, -1.0, -1}},
        CommandLineCase {"the required option missing", {"--input", "in.wav"}, false, {}},
        CommandLineCase {"the required option empty", {"--output", ""}, false, {}},
        CommandLineCase {"an option without its value", {"--output", "a.wav", "--mode"}, false, {}},
        CommandLineCase {"an unknown option", {"--output", "a.wav", "--frob", "1"}, false, {}},
        CommandLineCase {"help", {"--help", "--output", "a.wav"}, false, {}},
        CommandLineCase {
            "a mode in other letter case", {"--output", "a.wav", "--mode", "hall"}, false, {}},
        CommandLineCase {
            "a number above its range", {"--output", "a.wav", "--at", "60.5"}, false, {}},
        CommandLineCase {
            "a number below its range", {"--output", "a.wav", "--block", "0"}, false, {}},
        CommandLineCase {
            "a number with trailing text", {"--output", "a.wav", "--at", "1x"}, false, {}},
        CommandLineCase {"not a number", {"--output", "a.wav", "--at", "nan"}, false, {}}));

} // namespace
