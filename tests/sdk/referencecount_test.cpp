// The reference counts of the SDK's objects, ours among them, when two threads count on one
// object at once, as a host's threads may.

#include "pluginterfaces/base/funknown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <thread>
#include <vector>

using namespace Steinberg;

namespace {

TEST (ReferenceCount, EveryCountingStepOfTwoThreadsAnswersACountOfItsOwn)
{
	constexpr int32 kSteps = 100000;
	struct Case
	{
		const char* name;
		int32 start;
		int32 step;
	};
	// Up as with addRef, down to zero as with release: an object whose last two references
	// two threads release at once must see zero once.
	const Case cases[] = {{"up", 0, 1}, {"down", 2 * kSteps, -1}};
	for (const Case& c : cases)
	{
		int32 count = c.start;
		std::atomic<bool> go {false};
		std::vector<int32> answers[2];
		auto countOn = [&] (std::vector<int32>& answered) {
			answered.reserve (kSteps);
			while (!go)
				std::this_thread::yield ();
			for (int32 step = 0; step < kSteps; ++step)
				answered.push_back (FUnknownPrivate::atomicAdd (count, c.step));
		};
		std::thread first (countOn, std::ref (answers[0]));
		std::thread second (countOn, std::ref (answers[1]));
		go = true;
		first.join ();
		second.join ();

		std::vector<int32> all (answers[0]);
		all.insert (all.end (), answers[1].begin (), answers[1].end ());
		std::sort (all.begin (), all.end ());
		std::vector<int32> expected (2 * kSteps);
		std::iota (expected.begin (), expected.end (), c.step > 0 ? 1 : 0);
		EXPECT_TRUE (all == expected) << c.name << ": an answer came twice or not at all";
		EXPECT_EQ (count, c.start + 2 * kSteps * c.step) << c.name;
	}
}

} // namespace
