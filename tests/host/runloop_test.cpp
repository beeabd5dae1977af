// The run loop that the host offers Linux plug-in views: descriptors, timers, and handlers that
// change the loop while it calls them.

#include "host/runloop.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <unistd.h>

using namespace Steinberg;
using namespace std::chrono_literals;
using Zelvo::Host::RunLoop;

namespace {

// VST 3 interfaces are released through release, never deleted through the interface.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class Handler : public FObject, public Linux::IEventHandler, public Linux::ITimerHandler
{
public:
	// Reads the one byte the test wrote, so the pipe stops being readable; a call with nothing to
	// read means the loop reported a descriptor that was not ready. onCall runs after the counter
	// changes, so a test can act on the loop from inside the callback.
	void PLUGIN_API onFDIsSet (Linux::FileDescriptor fd) override
	{
		++events;
		char byte;
		if (::read (fd, &byte, 1) != 1)
			ADD_FAILURE () << "called for a descriptor with nothing to read";
		if (onCall)
			onCall ();
	}
	void PLUGIN_API onTimer () override
	{
		++ticks;
		if (onCall)
			onCall ();
	}
	OBJ_METHODS (Handler, FObject)
	tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
	{
		// Both handler interfaces are exposed, so one object can be registered for a descriptor
		// and as a timer at once.
		QUERY_INTERFACE (iid, obj, Linux::IEventHandler_iid, Linux::IEventHandler)
		QUERY_INTERFACE (iid, obj, Linux::ITimerHandler_iid, Linux::ITimerHandler)
		return FObject::queryInterface (iid, obj);
	}
	REFCOUNT_METHODS (FObject)

	int events = 0;
	int ticks = 0;
	// Optional hook run on every event and every tick.
	std::function<void ()> onCall;
};
#pragma GCC diagnostic pop

// Owns a pipe for the test's lifetime; each write makes the read end readable for one byte, and
// the destructor closes both ends.
class Pipe
{
public:
	Pipe ()
	{
		if (::pipe (ends) != 0)
			ADD_FAILURE () << "no pipe";
	}
	~Pipe ()
	{
		::close (ends[0]);
		::close (ends[1]);
	}
	int readEnd () const { return ends[0]; }
	void write () const { ASSERT_EQ (::write (ends[1], "x", 1), 1); }

private:
	int ends[2] {-1, -1};
};

class RunLoopTest : public ::testing::Test
{
protected:
	IPtr<RunLoop> loop = Steinberg::owned (new RunLoop ());
	IPtr<Handler> first = Steinberg::owned (new Handler ());
	IPtr<Handler> second = Steinberg::owned (new Handler ());
};

TEST_F (RunLoopTest, RegistrationRules)
{
	void* asRunLoop = nullptr;
	// queryInterface adds a reference on success, so the release right after keeps the loop's
	// count balanced.
	ASSERT_EQ (loop->queryInterface (Linux::IRunLoop_iid, &asRunLoop), kResultOk);
	EXPECT_EQ (asRunLoop, static_cast<Linux::IRunLoop*> (loop.get ()));
	loop->release ();
	Pipe pipe;
	// Refused calls leave the counts at one handler and one timer: a repeated registration, a null
	// handler, a negative descriptor and an interval of 0 all give kInvalidArgument.
	EXPECT_EQ (loop->registerEventHandler (first, pipe.readEnd ()), kResultTrue);
	EXPECT_EQ (loop->registerEventHandler (first, pipe.readEnd ()), kInvalidArgument) << "twice";
	EXPECT_EQ (loop->registerEventHandler (nullptr, pipe.readEnd ()), kInvalidArgument);
	EXPECT_EQ (loop->registerEventHandler (second, -1), kInvalidArgument);
	EXPECT_EQ (loop->registerTimer (first, 10), kResultTrue) << "a handler may be both";
	EXPECT_EQ (loop->registerTimer (second, 0), kInvalidArgument) << "no interval";
	EXPECT_EQ (loop->eventHandlerCount (), 1u);
	EXPECT_EQ (loop->timerCount (), 1u);
	// Unregistering needs a current registration; a handler never registered, or one already
	// removed, gives kInvalidArgument.
	EXPECT_EQ (loop->unregisterEventHandler (second), kInvalidArgument) << "never registered";
	EXPECT_EQ (loop->unregisterEventHandler (first), kResultTrue);
	EXPECT_EQ (loop->unregisterTimer (first), kResultTrue);
	EXPECT_EQ (loop->unregisterTimer (first), kInvalidArgument) << "already gone";
	EXPECT_EQ (loop->eventHandlerCount () + loop->timerCount (), 0u);
}

TEST_F (RunLoopTest, HandlersHearOnlyTheirReadableDescriptor)
{
	Pipe readable, quiet;
	loop->registerEventHandler (first, readable.readEnd ());
	loop->registerEventHandler (second, quiet.readEnd ());
	readable.write ();
	EXPECT_TRUE (loop->runUntil ([&] { return first->events == 1; }, 2s));
	// Running on after the single event shows the handler is not called again once its byte has
	// been read.
	loop->runFor (20ms);
	EXPECT_EQ (first->events, 1) << "read, so no longer readable";
	EXPECT_EQ (second->events, 0);
}

TEST_F (RunLoopTest, TimersTickUntilUnregistered)
{
	// A 5 ms timer should reach three ticks well within 2 s; after unregisterTimer its count must
	// stay put for another 30 ms.
	loop->registerTimer (first, 5);
	EXPECT_TRUE (loop->runUntil ([&] { return first->ticks >= 3; }, 2s));
	loop->unregisterTimer (first);
	const int ticks = first->ticks;
	loop->runFor (30ms);
	EXPECT_EQ (first->ticks, ticks);
}

// A check slower than the whole wait (a test's comparison of a window's pixels on a busy
// machine) still sees what the next turn brings; one that never holds ends the wait.
TEST_F (RunLoopTest, RunUntilGivesAConditionSlowerThanTheTimeoutOneMoreTurn)
{
	Pipe pipe;
	loop->registerEventHandler (first, pipe.readEnd ());
	pipe.write ();
	EXPECT_TRUE (loop->runUntil (
	    [&] {
		    std::this_thread::sleep_for (30ms);
		    return first->events == 1;
	    },
	    10ms));
	// A condition that never holds makes runUntil give false once the 10 ms have passed.
	EXPECT_FALSE (loop->runUntil ([] { return false; }, 10ms));
}

TEST_F (RunLoopTest, AHandlerMayUnregisterItselfAndOthersWhileCalled)
{
	Pipe pipe;
	loop->registerEventHandler (first, pipe.readEnd ());
	loop->registerEventHandler (second, pipe.readEnd ());
	// second watches the same pipe and also runs as a 1 ms timer, so it could be called twice in
	// one turn if removal did not take effect at once.
	loop->registerTimer (second, 1);
	first->onCall = [&] {
		loop->unregisterEventHandler (first);
		loop->unregisterEventHandler (second);
		loop->unregisterTimer (second);
	};
	// The sleep makes the 1 ms timer overdue before the loop runs, so the timer and the byte are
	// both pending in the first turn.
	std::this_thread::sleep_for (5ms);
	pipe.write ();
	loop->runFor (20ms);
	// These counts expect first to be called before second. first then removes every registration
	// of second before second's event or tick can run.
	EXPECT_EQ (first->events, 1);
	EXPECT_EQ (second->events, 0) << "unregistered within the same turn";
	EXPECT_EQ (second->ticks, 0);
	EXPECT_EQ (loop->eventHandlerCount () + loop->timerCount (), 0u);
}

} // namespace
