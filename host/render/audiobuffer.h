#pragma once

#include <cstddef>
#include <vector>

namespace Zelvo::Render {

/** Audio held as one vector of samples per channel, all of the same length. */
struct AudioBuffer
{
	double sampleRate = 44100.0;
	std::vector<std::vector<float>> channels;

	std::size_t frames () const { return channels.empty () ? 0 : channels.front ().size (); }
};

} // namespace Zelvo::Render
