#pragma once

// Counting and failing the allocations of a test executable. An executable that links this
// replaces the global operator new and delete; a module that links the C++ runtime
// dynamically allocates through them too. Counting and failing are switched on only around the
// calls under test.

#include <cstddef>

namespace Zelvo::Testing {

/** Allocations are counted while one exists; count() tells how many so far. */
class AllocationCounter
{
public:
	AllocationCounter ();
	~AllocationCounter ();
	AllocationCounter (const AllocationCounter&) = delete;
	AllocationCounter& operator= (const AllocationCounter&) = delete;

	long count () const;
};

/** While one exists, allocations fail with std::bad_alloc (or null for the nothrow forms):
    those of more than a number of bytes, or all after a number of successful ones. */
class AllocationFailure
{
public:
	static AllocationFailure above (std::size_t bytes) { return AllocationFailure (bytes, -1); }
	static AllocationFailure afterSuccesses (long successes)
	{
		return AllocationFailure (0, successes);
	}
	~AllocationFailure ();
	AllocationFailure (const AllocationFailure&) = delete;
	AllocationFailure& operator= (const AllocationFailure&) = delete;

private:
	AllocationFailure (std::size_t bytesAbove, long successes);
};

/** The allocations made while call runs. */
template <typename Call>
long allocationsDuring (Call&& call)
{
	const AllocationCounter counter;
	call ();
	return counter.count ();
}

/** Runs call with the allocations of more than bytes failing. */
template <typename Call>
void withAllocationsFailingAbove (std::size_t bytes, Call&& call)
{
	const AllocationFailure failure = AllocationFailure::above (bytes);
	call ();
}

/** Runs call with every allocation after the first `successes` failing. */
template <typename Call>
void withAllocationsFailingAfter (long successes, Call&& call)
{
	const AllocationFailure failure = AllocationFailure::afterSuccesses (successes);
	call ();
}

} // namespace Zelvo::Testing
