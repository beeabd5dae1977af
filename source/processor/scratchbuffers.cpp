/*
 * Resizes the mono-bus scratch vectors, building both new vectors before swapping so a failed
 * allocation leaves both unchanged.
 */
#include "processor/scratchbuffers.h"

#include <cstddef>

namespace Zelvo {

void ScratchBuffers::resize (int32_t n)
{
	const auto length = static_cast<std::size_t> (n > 0 ? n : kDefaultBlockSize);
	std::vector<float> newRightInput (length, 0.0f);
	std::vector<float> newRightOutput (length, 0.0f);
	rightInput.swap (newRightInput);
	rightOutput.swap (newRightOutput);
}

} // namespace Zelvo
