// One-pole low-passes run side by side, lane by lane: s = (1 - c) * s + c * x, the recursion
// of every comb's damping and of every reflection tap's smoothing. Each lane is a chain of its
// own, one multiplication and addition after another; run one lane at a time, a chain waits
// for its previous step at every sample. Four lanes share an SSE register instead, and the
// registers of all lanes step together, so that their chains overlap. The arithmetic of each
// lane is that of the scalar step, in the same order, so the bits are those of the scalar form.
#pragma once

#include "engine/enginetables.h"

#include <cstdint>

namespace Zelvo {

// Lanes of the widest bank: the left and the right combs.
inline constexpr std::int32_t kMaxLanes = 2 * kMaxCombs;

// Lane l reads count samples (at most kMaxSpan) from inputs[l] and writes the low-pass to
// outputs[l], which may be the same memory; coefficients[l] is its c, states[l] its state,
// updated. At most kMaxLanes lanes: a call with more, or with none, runs nothing.
void runOnePoleLanes (const float* const* inputs, float* const* outputs, std::int32_t lanes,
                      std::int32_t count, const float* coefficients, float* states) noexcept;

} // namespace Zelvo
