// The quantiser's dither source: MT19937 as the C++ standard defines std::mt19937, with the
// same single-value seeding and the same sequence of 32-bit outputs, but drawn a batch at a
// time: the whole state is regenerated at once and the outputs tempered four at a time.
#pragma once

#include <array>
#include <cstdint>

namespace Zelvo {

class DitherGenerator
{
public:
	explicit DitherGenerator (std::uint32_t seed) noexcept;

	// The next `count` outputs, in order.
	void generate (std::uint32_t* outputs, std::int32_t count) noexcept;

private:
	static constexpr std::int32_t kStateSize = 624;

	void regenerate () noexcept;

	alignas (16) std::array<std::uint32_t, kStateSize> state;
	std::int32_t next = kStateSize; // index of the next state word to temper
};

} // namespace Zelvo
