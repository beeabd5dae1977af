/*
 * Gives the CPU cost of sox's reverb over a fixed stereo file. The constructor checks that the
 * shell finds sox, names two files in the temp folder and writes the interleaved samples to the
 * input file, setting problem when either step fails. reverbCpuSeconds runs sox twice on that
 * file, once with reverb and once as a plain copy, reads the CPU time of finished children around
 * each run, and returns the difference. The destructor removes both files.
 */
#include "soxreverb.h"

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace Zelvo::Bench {

namespace {

// RUSAGE_CHILDREN counts only children that have ended and been waited for; std::system waits, so
// a reading taken after it includes that run's user and system time.
double cpuSecondsOfChildren ()
{
	rusage usage {};
	getrusage (RUSAGE_CHILDREN, &usage);
	const auto seconds = [] (const timeval& t) {
		return static_cast<double> (t.tv_sec) + static_cast<double> (t.tv_usec) * 1e-6;
	};
	return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

} // namespace

SoxReverb::SoxReverb (const std::vector<float>& interleaved, double sampleRate)
{
	if (std::system ("command -v sox >/dev/null 2>&1") != 0)
	{
		problem = "sox is not installed (Debian package 'sox'): no comparison with its reverb";
		return;
	}
	const std::filesystem::path folder = std::filesystem::temp_directory_path ();
	// The process id in the names keeps two benchmark processes that run at once from writing the
	// same files.
	const std::string stem = "quorlmont-bench-" + std::to_string (getpid ());
	inputPath = (folder / (stem + "-in.f32")).string ();
	outputPath = (folder / (stem + "-out.f32")).string ();
	// The same options stand before the input and the output path, so sox reads and writes raw
	// stereo floats at that rate; 48000.0 gives "-t f32 -r 48000 -c 2".
	format = "-t f32 -r " + std::to_string (static_cast<long> (sampleRate)) + " -c 2";

	std::ofstream file (inputPath, std::ios::binary);
	file.write (reinterpret_cast<const char*> (interleaved.data ()),
	            static_cast<std::streamsize> (interleaved.size () * sizeof (float)));
	if (!file)
		problem = "could not write the input file " + inputPath + " for sox";
}

SoxReverb::~SoxReverb ()
{
	std::error_code ignored;
	std::filesystem::remove (inputPath, ignored);
	std::filesystem::remove (outputPath, ignored);
}

std::optional<double> SoxReverb::childCpuSeconds (const std::string& command)
{
	const double before = cpuSecondsOfChildren ();
	if (std::system (command.c_str ()) != 0)
		return std::nullopt;
	return cpuSecondsOfChildren () - before;
}

std::optional<double> SoxReverb::reverbCpuSeconds ()
{
	if (problem)
		return std::nullopt;
	const std::string copy =
	    "sox -q " + format + " '" + inputPath + "' " + format + " '" + outputPath + "'";
	// Each result is the change in children's CPU time around its own run, so subtracting the
	// plain copy's cost removes sox's start-up and file input and output.
	const std::optional<double> reverb = childCpuSeconds (copy + " reverb");
	const std::optional<double> plain = childCpuSeconds (copy);
	if (!reverb || !plain)
		return std::nullopt;
	return *reverb - *plain;
}

} // namespace Zelvo::Bench
