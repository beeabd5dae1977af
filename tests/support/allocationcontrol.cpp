/*
 * Replaces the global allocation and deallocation operators so that tests can count allocations
 * and make them fail. Four atomics hold the shared state: allocate reads it on every new, and
 * AllocationCounter and AllocationFailure set it when built and restore it when destroyed. The
 * throwing forms turn a null from allocate into std::bad_alloc, the nothrow forms pass the null
 * on, and every delete form goes to free.
 */
#include "allocationcontrol.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

namespace {

// Sentinels: the largest size means no size limit, and -1 means no count limit.
constexpr std::size_t kNoSizeLimit = std::numeric_limits<std::size_t>::max ();
constexpr long kNoCountLimit = -1;

std::atomic<bool> counting {false};
std::atomic<long> allocations {0};
std::atomic<std::size_t> failAbove {kNoSizeLimit};
std::atomic<long> successesLeft {kNoCountLimit};

void* allocate (std::size_t size)
{
	// Counted before any limit is checked, so refused allocations are counted too.
	if (counting.load (std::memory_order_relaxed))
		allocations.fetch_add (1, std::memory_order_relaxed);
	if (size > failAbove.load (std::memory_order_relaxed))
		return nullptr;
	// Compare-exchange takes one success at a time, so two threads cannot both take the last one;
	// a failed exchange reloads left and loops. With 2 left, the counter goes 2 to 1, then 1 to 0,
	// and the third call sees 0 and returns null.
	long left = successesLeft.load (std::memory_order_relaxed);
	while (left != kNoCountLimit)
	{
		if (left == 0)
			return nullptr;
		if (successesLeft.compare_exchange_weak (left, left - 1, std::memory_order_relaxed))
			break;
	}
	// malloc(0) may return null, which would read as a failure, so at least one byte is asked for.
	return std::malloc (size > 0 ? size : 1);
}

} // namespace

namespace Zelvo::Testing {

AllocationCounter::AllocationCounter ()
{
	allocations = 0;
	counting = true;
}

AllocationCounter::~AllocationCounter ()
{
	counting = false;
}

long AllocationCounter::count () const
{
	return allocations.load ();
}

AllocationFailure::AllocationFailure (std::size_t bytesAbove, long successes)
{
	// A count limit switches the size limit off, so afterSuccesses, which passes 0 bytes, still
	// lets small allocations through.
	failAbove = successes == kNoCountLimit ? bytesAbove : kNoSizeLimit;
	successesLeft = successes;
}

AllocationFailure::~AllocationFailure ()
{
	failAbove = kNoSizeLimit;
	successesLeft = kNoCountLimit;
}

} // namespace Zelvo::Testing

void* operator new (std::size_t size)
{
	if (void* memory = allocate (size))
		return memory;
	throw std::bad_alloc ();
}

void* operator new[] (std::size_t size)
{
	if (void* memory = allocate (size))
		return memory;
	throw std::bad_alloc ();
}

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
	return allocate (size);
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
	return allocate (size);
}

void operator delete (void* memory) noexcept
{
	std::free (memory);
}

void operator delete[] (void* memory) noexcept
{
	std::free (memory);
}

void operator delete (void* memory, std::size_t) noexcept
{
	std::free (memory);
}

void operator delete[] (void* memory, std::size_t) noexcept
{
	std::free (memory);
}
