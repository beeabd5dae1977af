#pragma once

#include <cstdint>
#include <vector>

namespace Zelvo {

/** Scratch length when the host announces no maximum block size. */
inline constexpr int32_t kDefaultBlockSize = 4096;

/** Right-channel stand-ins for mono buses: `rightInput` takes a copy of a mono input's only
    channel, `rightOutput` the engine's right output when the output bus is mono. */
struct ScratchBuffers
{
	/** Gives both vectors n zero samples, or kDefaultBlockSize zero samples when n is not above
	    0. Either both vectors change or, when memory runs out (std::bad_alloc), neither. */
	void resize (int32_t n);

	std::vector<float> rightInput;
	std::vector<float> rightOutput;
};

} // namespace Zelvo
