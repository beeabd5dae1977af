// The left and the right comb bank, run over a span of internal samples.
#pragma once

#include "engine/delaylines.h"

#include <array>
#include <cstdint>

namespace Zelvo {

using CombBank = std::array<CombLine, kMaxCombs>;

// The first `combs` combs of each bank take `count` samples of x (both banks the same mono
// signal); sumL[k] and sumR[k] receive the sum of the delayed outputs, in comb order. count
// must not exceed kMaxSpan or any of those combs' longestSpan.
void runCombBanks (CombBank& left, CombBank& right, std::int32_t combs, const float* x, float* sumL,
                   float* sumR, std::int32_t count, float damping, float feedback) noexcept;

} // namespace Zelvo
