#include "engine/dithergenerator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace Zelvo {
namespace {

// The batches give std::mt19937's sequence for the same seed, whatever their sizes: within the
// state, across its regeneration and ending exactly at it.
TEST (DitherGenerator, GivesTheSequenceOfStdMt19937)
{
	const std::int32_t batches[] = {1, 3, 4, 7, 256, 352, 624, 1000, 5, 623, 624, 2};
	for (const std::uint32_t seed : {0u, 1u, 5489u, 0x5EEDu, 0xFFFFFFFFu})
	{
		DitherGenerator generator (seed);
		std::mt19937 reference (seed);
		std::int64_t drawn = 0;
		for (const std::int32_t batch : batches)
		{
			std::vector<std::uint32_t> outputs (static_cast<std::size_t> (batch));
			generator.generate (outputs.data (), batch);
			for (const std::uint32_t output : outputs)
			{
				const auto expected = static_cast<std::uint32_t> (reference ());
				ASSERT_EQ (output, expected) << "seed " << seed << ", output " << drawn;
				++drawn;
			}
		}
	}
}

} // namespace
} // namespace Zelvo
