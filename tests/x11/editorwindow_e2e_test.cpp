// The plug-in's editor in a Linux host's window, end to end: the built bundle loaded by the host
// of our own, its controller's editor attached to an X11 window of the host, driven by the
// host's run loop, and clicked through XTest as a person clicks it.

#include "../e2e/editorwindowtest.h"
#include "testnames.h"
#include "windowtest.h"

#include "processor/meterscale.h"
#include "processor/quorlmontids.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <tuple>

using namespace Steinberg;
using namespace std::chrono_literals;
using namespace Zelvo::Testing;
using Zelvo::EndToEnd::kHeaderX;
using Zelvo::EndToEnd::kHeaderY;
using Zelvo::EndToEnd::kOpeningHeight;
using Zelvo::EndToEnd::kOpeningWidth;
using Zelvo::Host::HandlerCall;
using Zelvo::Host::HostWindow;
using Zelvo::Host::WindowGeometry;
using Zelvo::Host::WindowImage;

namespace {

class EditorWindowTest : public Zelvo::EndToEnd::EditorInHostWindowTest<WindowImage>
{
protected:
	void SetUp () override
	{
		ASSERT_TRUE (useTestDisplay ())
		    << "no X server: run through ctest, which starts one, or set DISPLAY";
		ASSERT_NO_FATAL_FAILURE (EditorInHostWindowTest::SetUp ());
		std::string error;
		window = HostWindow::open ({}, error);
		ASSERT_TRUE (window) << error;
	}
	void TearDown () override
	{
		if (window && attached)
			window->detach ();
		view = nullptr;
		window = nullptr;
	}

	bool runUntil (const std::function<bool ()>& condition) override
	{
		return window->runLoop ().runUntil (condition, kPatience);
	}
	WindowImage readEditorWindow () override { return window->readPixels (editorWindow ()); }
	void rightClick (int x, int y) override { window->click (editorWindow (), x, y, 3); }

	void attach ()
	{
		ASSERT_EQ (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID), kResultTrue);
		ASSERT_EQ (window->attach (view), kResultOk);
		attached = true;
	}
	void detach ()
	{
		ASSERT_EQ (window->detach (), kResultOk);
		attached = false;
	}
	std::uint32_t editorWindow () const { return Zelvo::Testing::editorWindow (*window); }
	std::vector<std::uint32_t> waitForPopups (std::size_t count)
	{
		return Zelvo::Testing::waitForPopups (*window, count);
	}
	bool waitForCalls (std::size_t count)
	{
		auto& handler = instance->componentHandler ();
		return runUntil ([&] { return handler.calls ().size () >= count; });
	}

	IPtr<HostWindow> window;
};

TEST_F (EditorWindowTest, OpensAt75PercentShowingTheDescriptionsLayout)
{
	attach ();
	ASSERT_NE (editorWindow (), 0u) << "one child window in the host's window";
	WindowGeometry geometry;
	ASSERT_TRUE (window->geometry (editorWindow (), geometry));
	EXPECT_EQ (geometry.width, 495) << "660 x 0.75";
	EXPECT_EQ (geometry.height, 225) << "300 x 0.75";
	EXPECT_EQ (view->canResize (), kResultFalse);

	expectSameAsOffscreen ("after opening");
	EXPECT_TRUE (
	    window->readPixels (window->windowID ()).writePNG (outputPath ("editorwindow_75.png")));
}

TEST_F (EditorWindowTest, RightClickOffersTheZoomStepsAndTheChosenOneResizesTheWindow)
{
	attach ();
	rightClickTheHeader ();
	auto popups = waitForPopups (1);
	ASSERT_EQ (popups.size (), 1u) << "the editor's own menu: the host offers none";
	ASSERT_NO_FATAL_FAILURE (
	    expectZoomStepsMenu (*window, popups[0], 1, "editorwindow_zoommenu.png"));

	ASSERT_TRUE (chooseZoomStep (*window, popups[0], 3));
	ASSERT_EQ (window->resizeRequests ().size (), 1u);
	EXPECT_EQ (window->resizeRequests ()[0].getWidth (), 825) << "UI Zoom 125%";
	EXPECT_EQ (window->resizeRequests ()[0].getHeight (), 375);
	EXPECT_TRUE (waitForPopups (0).empty ()) << "the menu closed";
	const WindowGeometry geometry = waitForSize (*window, 825, 375);
	EXPECT_EQ (geometry.width, 825);
	EXPECT_EQ (geometry.height, 375);
	ViewRect size;
	view->getSize (&size);
	EXPECT_EQ (size.getWidth (), 825);

	// The same step on an offscreen editor of the same controller draws the same window.
	auto offscreen = openOffscreenZoomedBy (3);
	ASSERT_TRUE (offscreen);
	expectSameAs (*offscreen, "after zooming");
	EXPECT_TRUE (
	    window->readPixels (window->windowID ()).writePNG (outputPath ("editorwindow_125.png")));

	// The next menu marks the new step.
	rightClick (kHeaderX * 5 / 4, kHeaderY * 5 / 4);
	popups = waitForPopups (1);
	ASSERT_EQ (popups.size (), 1u);
	const auto after = window->readPixels (popups[0]);
	expectOnlyRowChecked (after, 4, 3);
}

// How the right button that opened the menu comes up: at once (before the editor has seen the
// press), once the menu shows, after a tremor of the hand, or after a drag onto the menu's first
// entry.
struct OpeningRelease
{
	const char* name;
	bool waitsForTheMenu;
	/** Pixels that the pointer moves right and up, the button held, before the release. */
	int tremor;
	bool dragsOntoTheFirstEntry;
};

const OpeningRelease kOpeningReleases[] = {
    {"AtOnce", false, 0, false},
    {"OnceTheMenuShows", true, 0, false},
    {"AfterATremor", true, 3, false},
    {"AfterADragOntoTheFirstEntry", true, 0, true},
};

void PrintTo (const OpeningRelease& release, std::ostream* out)
{
	*out << release.name;
}

class EditorWindowNearTheScreensBottomTest
: public EditorWindowTest,
  public ::testing::WithParamInterface<
      std::tuple<Zelvo::EndToEnd::ClickNearTheScreensBottom, OpeningRelease>>
{};

// The menu does not fit below the pointer and is moved up over it, an entry under the pointer:
// the release of the click that opened it chooses nothing unless the pointer was dragged onto an
// entry. Then a click on the first entry chooses it; or the drag's release has chosen it.
TEST_P (EditorWindowNearTheScreensBottomTest, TheOpeningClicksReleaseChoosesOnlyAfterADrag)
{
	const auto& [click, release] = GetParam ();
	WindowGeometry screen;
	ASSERT_TRUE (window->geometry (window->rootWindowID (), screen));
	HostWindow::Options inTheCorner;
	inTheCorner.x = click.inTheRightCorner ? screen.width - kOpeningWidth : 0;
	inTheCorner.y = screen.height - kOpeningHeight;
	std::string error;
	window = HostWindow::open (inTheCorner, error);
	ASSERT_TRUE (window) << error;
	attach ();

	window->movePointer (editorWindow (), click.x, click.y);
	window->pressButton (3);
	if (release.waitsForTheMenu)
	{
		ASSERT_EQ (waitForPopups (1).size (), 1u) << "the press opens the menu";
	}
	if (release.tremor != 0)
		window->movePointer (editorWindow (), click.x + release.tremor, click.y - release.tremor);
	if (release.dragsOntoTheFirstEntry)
		window->movePointer (window->popupWindows ().front (), 40, menuRowCenter (0));
	window->releaseButton (3);

	if (!release.dragsOntoTheFirstEntry)
	{
		const auto popups = waitForPopups (1);
		ASSERT_EQ (popups.size (), 1u) << "the menu is open";
		WindowGeometry menu;
		ASSERT_TRUE (window->geometry (popups[0], menu));
		const int pointerX = inTheCorner.x + click.x;
		const int pointerY = inTheCorner.y + click.y;
		EXPECT_TRUE (menu.x <= pointerX && pointerX < menu.x + menu.width && menu.y <= pointerY &&
		             pointerY < menu.y + menu.height)
		    << "the menu was moved over the pointer";
		window->runLoop ().runFor (50ms);
		EXPECT_EQ (window->popupWindows (), popups) << "the release closed nothing";
		EXPECT_TRUE (window->resizeRequests ().empty ()) << "and chose no step";
		ViewRect size;
		view->getSize (&size);
		EXPECT_EQ (size.getWidth (), kOpeningWidth) << "the zoom is unchanged";
		ASSERT_TRUE (chooseZoomStep (*window, popups[0], 0)) << "a click on an entry chooses it";
	}
	else
	{
		ASSERT_TRUE (runUntil ([&] { return !window->resizeRequests ().empty (); }))
		    << "the drag's release chooses";
	}
	EXPECT_EQ (window->resizeRequests ().size (), 1u);
	EXPECT_EQ (window->resizeRequests ()[0].getWidth (), 330) << "UI Zoom 50%";
	EXPECT_TRUE (waitForPopups (0).empty ()) << "the menu closed";
}

INSTANTIATE_TEST_SUITE_P (
    Clicks, EditorWindowNearTheScreensBottomTest,
    ::testing::Combine (::testing::ValuesIn (Zelvo::EndToEnd::kClicksNearTheScreensBottom),
                        ::testing::ValuesIn (kOpeningReleases)),
    [] (const auto& testCase) {
	    return identifierOf (std::get<0> (testCase.param).name) + "_Released" +
	           identifierOf (std::get<1> (testCase.param).name);
    });

// Ardour's plug-in window is never narrower than its toolbar, 392 pixels, and stretches the
// editor's window to fill it: at UI Zoom 50% the editor is 330 pixels wide, and the 62 columns
// beside it show the editor's background.
TEST_F (EditorWindowTest, AtUIZoom50PercentTheStripeThatArdoursWindowAddsShowsTheBackground)
{
	std::string error;
	HostWindow::Options ardour;
	ardour.minimumWidth = 392;
	window = HostWindow::open (ardour, error);
	ASSERT_TRUE (window) << error;
	attach ();
	rightClickTheHeader ();
	const auto popups = waitForPopups (1);
	ASSERT_EQ (popups.size (), 1u);
	ASSERT_TRUE (chooseZoomStep (*window, popups[0], 0));
	EXPECT_EQ (window->resizeRequests ()[0].getWidth (), 330) << "UI Zoom 50%";
	const WindowGeometry geometry = waitForSize (*window, 392, 150);
	EXPECT_EQ (geometry.width, 392) << "the host stretched the editor's window";
	EXPECT_EQ (geometry.height, 150);

	auto offscreen = openOffscreenZoomedBy (0);
	ASSERT_TRUE (offscreen);
	expectSameAs (*offscreen, "at 50 % in a window of 392 pixels");
	const auto shown = window->readPixels (window->windowID ());
	EXPECT_TRUE (shown.writePNG (outputPath ("editorwindow_stretched_50.png")));
}

TEST_F (EditorWindowTest, TheHostsOwnContextMenuGetsTheEntriesInstead)
{
	instance->componentHandler ().offerContextMenus (true);
	attach ();
	rightClickTheHeader ();
	const auto& menus = instance->componentHandler ().contextMenus ();
	ASSERT_TRUE (runUntil ([&] { return !menus.empty (); }));
	window->runLoop ().runFor (50ms);
	EXPECT_TRUE (window->popupWindows ().empty ()) << "no menu of the editor's own";
}

TEST_F (EditorWindowTest, LeftClickOnTheModeControlEditsTheReverbMode)
{
	attach ();
	// "Hall", the middle of five segments of the control at 27, 98 (606 x 40), at 75 %.
	window->click (editorWindow (), static_cast<int> ((27 + 606 * 2.5 / 5) * 0.75),
	               static_cast<int> ((98 + 20) * 0.75), 1);
	ASSERT_TRUE (waitForCalls (3));
	const std::vector<HandlerCall> expected = {{HandlerCall::Kind::beginEdit, 0},
	                                           {HandlerCall::Kind::performEdit, 0, 0.5},
	                                           {HandlerCall::Kind::endEdit, 0}};
	EXPECT_EQ (instance->componentHandler ().calls (), expected);
	EXPECT_DOUBLE_EQ (instance->controller ()->getParamNormalized (0), 0.5);

	expectSameAsOffscreen ("after choosing Hall");
}

TEST_F (EditorWindowTest, TheHostCannotResizeTheEditor)
{
	attach ();
	ViewRect larger (0, 0, 800, 400);
	EXPECT_EQ (view->onSize (&larger), kResultFalse);
	ViewRect current (0, 0, 495, 225);
	EXPECT_EQ (view->onSize (&current), kResultTrue) << "its own size is accepted";
	WindowGeometry geometry;
	ASSERT_TRUE (window->geometry (editorWindow (), geometry));
	EXPECT_EQ (geometry.width, 495);
	EXPECT_TRUE (window->resizeRequests ().empty ());
}

TEST_F (EditorWindowTest, MetersFollowAudioProcessedOnAnotherThread)
{
	attach ();
	expectSameAsOffscreen ("before the audio");
	const auto before = readEditorWindow ();

	constexpr int32 kBlock = 1024;
	ASSERT_EQ (instance->setupProcessing (44100.0, kBlock), kResultOk);
	ASSERT_EQ (instance->setActive (true), kResultOk);
	for (int32 channel = 0;
	     float* samples = instance->processData ().getChannel (Vst::kInput, 0, channel); ++channel)
	{
		for (int32 i = 0; i < kBlock; ++i)
			samples[i] = 0.5f * std::sin (0.05f * static_cast<float> (i));
	}
	std::thread audio ([this] {
		for (int block = 0; block < 4; ++block)
			instance->process (kBlock);
	});
	audio.join ();
	ASSERT_GT (instance->messages ()->totalCount (), 0u) << "the processor sent meter values";

	expectSameAsOffscreen ("after the audio");
	EXPECT_NE (readEditorWindow ().pixels, before.pixels) << "the meters moved";
	EXPECT_TRUE (
	    window->readPixels (window->windowID ()).writePNG (outputPath ("editorwindow_meters.png")));
}

/** Blocks of a square wave processed on a thread of their own, as a host's audio thread
    processes them, at about the pace of live audio, from construction until destruction. Every
    sample of the wave is at the level that the test sets, so the input meters settle at that
    level's value. The test may hold the audio: no block is processed until it plays again. */
class AudioThread
{
public:
	static constexpr int32 kBlock = 256;

	AudioThread (Zelvo::Host::PluginInstance& playing, float startLevel)
	: instance (playing)
	, level (startLevel)
	, thread ([this] { run (); })
	{}
	~AudioThread ()
	{
		stopping = true;
		thread.join ();
	}
	AudioThread (const AudioThread&) = delete;
	AudioThread& operator= (const AudioThread&) = delete;

	void setLevel (float value) { level = value; }
	/** Returns once the thread has seen the request, so no block is in progress. */
	void hold ()
	{
		held = false;
		holding = true;
		while (!held)
			std::this_thread::sleep_for (1ms);
	}
	void play () { holding = false; }

private:
	void run ()
	{
		while (!stopping)
		{
			if (holding)
				held = true;
			else
				processBlock ();
			std::this_thread::sleep_for (1ms);
		}
	}
	void processBlock ()
	{
		const float value = level;
		for (int32 channel = 0;
		     float* samples = instance.processData ().getChannel (Vst::kInput, 0, channel);
		     ++channel)
		{
			for (int32 i = 0; i < kBlock; ++i)
				samples[i] = (i % 64) < 32 ? value : -value;
		}
		instance.process (kBlock);
	}

	Zelvo::Host::PluginInstance& instance;
	std::atomic<float> level;
	std::atomic<bool> holding {false};
	std::atomic<bool> held {false};
	std::atomic<bool> stopping {false};
	std::thread thread;
};

/** Waits, without running the host's loop, until the condition holds; false when it did not in
    time. */
bool waitUntil (const std::function<bool ()>& condition)
{
	const auto deadline = std::chrono::steady_clock::now () + kPatience;
	while (!condition ())
	{
		if (std::chrono::steady_clock::now () >= deadline)
			return false;
		std::this_thread::sleep_for (1ms);
	}
	return true;
}

TEST_F (EditorWindowTest, TheEditorOpensAndClosesAgainAndAgainWhileTheAudioPlaysOnAnotherThread)
{
	ASSERT_EQ (instance->setupProcessing (44100.0, AudioThread::kBlock), kResultOk);
	ASSERT_EQ (instance->setActive (true), kResultOk);
	Vst::IEditController& controller = *instance->controller ();
	auto processorsMode = [this] {
		std::vector<std::uint8_t> state;
		instance->getState (state);
		return state.empty () ? -1 : state[0];
	};
	// A sample at the held peak lets it decay for a sample (only a higher one replaces it), so
	// the meters of the square wave read a hair below its level.
	auto inputMetersShow = [&] (float level) {
		const double meter = Zelvo::meterValueFromPeak (level);
		return std::abs (controller.getParamNormalized (Zelvo::kParamInputMeterL) - meter) < 1e-3 &&
		       std::abs (controller.getParamNormalized (Zelvo::kParamInputMeterR) - meter) < 1e-3;
	};
	std::size_t edits = 0;
	{
		AudioThread audio (*instance, 0.5f);
		for (int round = 0; round < 12; ++round)
		{
			SCOPED_TRACE ("round " + std::to_string (round));
			const float level = round % 2 == 0 ? 0.25f : 0.5f;
			audio.setLevel (level);
			EXPECT_TRUE (waitUntil ([&] { return inputMetersShow (level); }))
			    << "the host reads the meters without the editor";

			attach ();
			window->runLoop ().runFor (30ms);
			if (round % 3 == 1)
			{
				// A mode segment of the control at 27, 98 (606 x 40), at 75 %.
				const int mode = round % Zelvo::kNumReverbModes;
				window->click (editorWindow (),
				               static_cast<int> ((27 + 606 * (mode + 0.5) / 5) * 0.75),
				               static_cast<int> ((98 + 20) * 0.75), 1);
				edits += 3;
				ASSERT_TRUE (waitForCalls (edits)) << "the click is an edit";
				EXPECT_TRUE (waitUntil ([&] { return processorsMode () == mode; }))
				    << "the edit reaches the audio thread's blocks";
			}
			if (round % 3 == 2)
			{
				audio.hold ();
				expectSameAsOffscreen ("with the audio held");
				audio.play ();
			}
			EXPECT_TRUE (inputMetersShow (level)) << "the host reads the meters with the editor";
			detach ();
		}
	}
	EXPECT_GT (instance->messages ()->totalCount (), 0u) << "the processor sent meter values";
}

TEST_F (EditorWindowTest, DetachingAndReattachingTenTimesLeavesNothingBehind)
{
	for (int round = 0; round < 10; ++round)
	{
		SCOPED_TRACE ("round " + std::to_string (round));
		attach ();
		ASSERT_NE (editorWindow (), 0u);
		expectRegisteredWithTheRunLoop (*window);
		window->runLoop ().runFor (20ms);
		if (round % 2 == 1)
		{
			rightClickTheHeader ();
			ASSERT_EQ (waitForPopups (1).size (), 1u);
		}
		detach ();
		expectNothingLeftBehind (*window);
	}
	attach ();
	expectSameAsOffscreen ("after ten rounds");
}

} // namespace
