// The Windows window tests' own waiting: how long the host's loop runs before a test gives up.

#include "windowtest.h"

#include <gtest/gtest.h>

using namespace Zelvo::Testing;
using namespace std::chrono_literals;

namespace {

bool ticked = false;

void CALLBACK onTick (HWND, UINT, UINT_PTR, DWORD)
{
	ticked = true;
}

// A check slower than the whole wait still sees what the messages waiting meanwhile bring (here
// a timer's tick); one that never holds ends the wait.
TEST (PumpUntilTest, GivesAConditionSlowerThanThePatienceOneMoreRoundOfMessages)
{
	const UINT_PTR timer = SetTimer (nullptr, 0, 1, &onTick);
	ASSERT_NE (timer, 0u);
	EXPECT_TRUE (pumpUntil (
	    [] {
		    Sleep (30);
		    return ticked;
	    },
	    10ms));
	KillTimer (nullptr, timer);
	EXPECT_FALSE (pumpUntil ([] { return false; }, 10ms));
}

} // namespace
