// Sets the SSE unit to flush denormal results to zero (FTZ) and to read denormal operands as
// zero (DAZ) for the guard's lifetime, then restores the caller's mode. Once the input falls
// silent every recursive state of the reverb decays through the denormal range, where each
// operation would otherwise take a slow microcode path.
#pragma once

#include <pmmintrin.h>
#include <xmmintrin.h>

namespace Zelvo {

class DenormalFlushGuard
{
public:
	DenormalFlushGuard () noexcept : savedMode (_mm_getcsr ())
	{
		_mm_setcsr (savedMode | _MM_FLUSH_ZERO_MASK | _MM_DENORMALS_ZERO_MASK);
	}
	~DenormalFlushGuard () { _mm_setcsr (savedMode); }

	DenormalFlushGuard (const DenormalFlushGuard&) = delete;
	DenormalFlushGuard& operator= (const DenormalFlushGuard&) = delete;

private:
	unsigned int savedMode;
};

} // namespace Zelvo
