// sox's reverb, the usual free reverb for offline work, as the baseline of the engine's
// throughput: the CPU time that `sox ... reverb` takes for a stereo file, less that of a plain
// sox copy of the same file, so that starting sox and reading and writing the file cancel out.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Zelvo::Bench {

class SoxReverb
{
public:
	// Writes the interleaved stereo samples to a raw 32-bit float file for sox to read.
	SoxReverb (const std::vector<float>& interleaved, double sampleRate);
	~SoxReverb ();

	SoxReverb (const SoxReverb&) = delete;
	SoxReverb& operator= (const SoxReverb&) = delete;

	// Why no comparison can be made (sox missing, the file not written), or nothing.
	const std::optional<std::string>& unavailable () const { return problem; }

	// CPU seconds of sox's reverb over the file, less those of a plain copy; nothing when a
	// run of sox fails.
	std::optional<double> reverbCpuSeconds ();

private:
	std::optional<double> childCpuSeconds (const std::string& command);

	std::string inputPath;
	std::string outputPath;
	std::string format;
	std::optional<std::string> problem;
};

} // namespace Zelvo::Bench
