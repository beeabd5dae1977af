/*
 * Builds the test signal in two passes over a one-second stereo buffer of zeros. The chord pass
 * writes the same decaying sum of three sines to both channels. Then each channel gets a block of
 * constant kClickGain starting at its own time. Every length is truncated to whole frames.
 */
#include "host/render/testsignal.h"

#include <cmath>
#include <numbers>

namespace Zelvo::Render {

AudioBuffer makeTestSignal (double sampleRate)
{
	constexpr double kChordHz[] = {220.0, 277.18, 329.63}; // A3, C#4, E4
	constexpr double kChordGain = 0.15;                    // per note: the chord peaks near -6 dBFS
	constexpr double kChordDecaySeconds = 0.12;            // time constant of the pluck
	constexpr double kChordSeconds = 0.5;
	constexpr double kClickSeconds[] = {0.6, 0.8}; // left, right
	constexpr double kClickLengthSeconds = 0.002;
	constexpr double kClickGain = 0.5;

	AudioBuffer audio;
	audio.sampleRate = sampleRate;
	// One second is as many frames as the rate, truncated: 44100 at 44100 Hz.
	const auto frames = static_cast<std::size_t> (sampleRate);
	audio.channels.assign (2, std::vector<float> (frames, 0.0f));

	const auto chordFrames = static_cast<std::size_t> (kChordSeconds * sampleRate);
	for (std::size_t i = 0; i < chordFrames && i < frames; ++i)
	{
		const double t = static_cast<double> (i) / sampleRate;
		double chord = 0.0;
		for (double hz : kChordHz)
			chord += std::sin (2.0 * std::numbers::pi * hz * t);
		const auto sample =
		    static_cast<float> (kChordGain * chord * std::exp (-t / kChordDecaySeconds));
		audio.channels[0][i] = sample;
		audio.channels[1][i] = sample;
	}

	// At 44100 Hz the click is 88 frames long, starting at frame 26460 on the left and 35280 on
	// the right. Both start after the chord has ended.
	const auto clickFrames = static_cast<std::size_t> (kClickLengthSeconds * sampleRate);
	for (std::size_t channel = 0; channel < 2; ++channel)
	{
		const auto start = static_cast<std::size_t> (kClickSeconds[channel] * sampleRate);
		for (std::size_t i = start; i < start + clickFrames && i < frames; ++i)
			audio.channels[channel][i] = static_cast<float> (kClickGain);
	}
	return audio;
}

} // namespace Zelvo::Render
