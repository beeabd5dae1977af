/*
 * Moves audio between libsndfile and AudioBuffer. libsndfile reads and writes interleaved frames,
 * with all channels of a frame side by side, so each function converts between that layout and one
 * vector per channel. SndfilePtr closes the file on every return path.
 */
#include "host/render/wavfile.h"

#include <sndfile.h>

#include <memory>

namespace Zelvo::Render {
namespace {

struct SndfileCloser
{
	void operator() (SNDFILE* file) const { sf_close (file); }
};
using SndfilePtr = std::unique_ptr<SNDFILE, SndfileCloser>;

} // namespace

bool readAudioFile (const std::string& path, AudioBuffer& audio, std::string& error)
{
	SF_INFO info {};
	SndfilePtr file (sf_open (path.c_str (), SFM_READ, &info));
	if (!file)
	{
		// With no handle to ask, sf_strerror(nullptr) reports the error of the failed open.
		error = "Cannot read " + path + ": " + sf_strerror (nullptr);
		return false;
	}
	const auto channelCount = static_cast<std::size_t> (info.channels);
	const auto frameCount = static_cast<std::size_t> (info.frames);
	std::vector<float> interleaved (channelCount * frameCount);
	// Reads up to info.frames frames. A short read keeps only the frames read, and a negative
	// count counts as none, so the result can be an empty buffer with true.
	const sf_count_t read = sf_readf_float (file.get (), interleaved.data (), info.frames);
	const auto framesRead = static_cast<std::size_t> (read > 0 ? read : 0);

	audio.sampleRate = info.samplerate;
	audio.channels.assign (channelCount, std::vector<float> (framesRead));
	for (std::size_t frame = 0; frame < framesRead; ++frame)
		for (std::size_t channel = 0; channel < channelCount; ++channel)
			audio.channels[channel][frame] = interleaved[frame * channelCount + channel];
	return true;
}

bool writeWavFile (const std::string& path, const AudioBuffer& audio, std::string& error)
{
	SF_INFO info {};
	// The rate is truncated to an int, so 44100.7 is written as 44100.
	info.samplerate = static_cast<int> (audio.sampleRate);
	info.channels = static_cast<int> (audio.channels.size ());
	info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
	SndfilePtr file (sf_open (path.c_str (), SFM_WRITE, &info));
	if (!file)
	{
		error = "Cannot write " + path + ": " + sf_strerror (nullptr);
		return false;
	}
	const std::size_t channelCount = audio.channels.size ();
	// This relies on every channel holding frames() samples, the length of the first channel.
	std::vector<float> interleaved (channelCount * audio.frames ());
	for (std::size_t frame = 0; frame < audio.frames (); ++frame)
		for (std::size_t channel = 0; channel < channelCount; ++channel)
			interleaved[frame * channelCount + channel] = audio.channels[channel][frame];
	const auto frames = static_cast<sf_count_t> (audio.frames ());
	// A short write fails with the error libsndfile records for this handle.
	if (sf_writef_float (file.get (), interleaved.data (), frames) != frames)
	{
		error = "Cannot write all of " + path + ": " + sf_strerror (file.get ());
		return false;
	}
	return true;
}

} // namespace Zelvo::Render
