/*
 * Drives a CFrame through the offscreen platform frame, which injects clicks, mouse moves and
 * renders without a window. The fixture opens a 200x100 frame holding one ClickView at
 * 50,20..150,80 and registers a LoggingObserver; both write into one shared log. Tests compare
 * event order in that log: observers come before views, and actions queued with
 * doAfterEventProcessing run after the mouse-down is handled but before the mouse-up. A consuming
 * observer hides the event from the views. Further tests cover zoom scaling of size, mouse points,
 * rendering and invalid rects, plus CSegmentButton's mapping between normalized values and
 * segments.
 */
#include "vstgui/lib/cframe.h"
#include "vstgui/lib/controls/csegmentbutton.h"
#include "vstgui/lib/platform/offscreen/offscreenframe.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace VSTGUI;

namespace {

using Log = std::vector<std::string>;

// Takes mouse-downs and logs where they arrived (its parent's coordinates).
class ClickView : public CView
{
public:
	// Holds the log by reference, so the log must outlive the view. In the fixture the log is
	// still alive when TearDown closes the frame.
	ClickView (const CRect& size, Log& eventLog) : CView (size), log (eventLog) {}
	void onMouseDownEvent (MouseDownEvent& event) override
	{
		log.push_back ("view down " + std::to_string (static_cast<int> (event.mousePosition.x)) +
		               "," + std::to_string (static_cast<int> (event.mousePosition.y)));
		event.consumed = true;
	}
	void onMouseUpEvent (MouseUpEvent&) override { log.push_back ("view up"); }

private:
	Log& log;
};

class LoggingObserver : public IMouseObserver
{
public:
	explicit LoggingObserver (Log& eventLog) : log (eventLog) {}
	void onMouseEntered (CView*, CFrame*) override { log.push_back ("entered"); }
	void onMouseExited (CView*, CFrame*) override { log.push_back ("exited"); }
	// Acts only on mouse-downs. It queues an action that logs once the frame has finished the
	// event, and its consume flag decides whether the event counts as consumed.
	void onMouseEvent (MouseEvent& event, CFrame* frame) override
	{
		if (event.type != EventType::MouseDown)
			return;
		log.push_back ("observer down");
		frame->doAfterEventProcessing ([this] { log.push_back ("after event"); });
		event.consumed = consume;
	}
	bool consume {false};

private:
	Log& log;
};

// Grants every resize request and records the size asked for; setZoom is expected to ask it for
// the zoomed size.
class EditorStub : public VSTGUIEditorInterface
{
public:
	CFrame* getFrame () const override { return nullptr; }
	bool requestResize (const CPoint& newSize) override
	{
		requests.push_back (newSize);
		return true;
	}
	std::vector<CPoint> requests;
};

class CFrameTest : public ::testing::Test
{
protected:
	void SetUp () override
	{
		frame = new CFrame (CRect (0, 0, 200, 100), &editor);
		ASSERT_TRUE (frame->open (nullptr, PlatformType::kOffscreen));
		frame->addView (new ClickView (CRect (50, 20, 150, 80), log));
		frame->registerMouseObserver (&observer);
		// Gets the offscreen platform frame behind the opened CFrame. The assertion stops the test
		// if there is none, since every test drives events through it.
		offscreen = OffscreenPlatformFrame::of (frame);
		ASSERT_NE (offscreen, nullptr);
	}
	void TearDown () override { frame->close (); }

	Log log;
	EditorStub editor;
	// Members are built in declaration order, so log already exists when the observer binds to it.
	LoggingObserver observer {log};
	CFrame* frame {nullptr};
	OffscreenPlatformFrame* offscreen {nullptr};
};

TEST_F (CFrameTest, ObserversSeeEventsFirstAndAfterEventActionsRunLast)
{
	offscreen->click (CPoint (60, 30));
	// A click is a mouse-down followed by a mouse-up. The queued action logs between the view's
	// down and up.
	EXPECT_EQ (log, (Log {"observer down", "view down 60,30", "after event", "view up"}))
	    << "the action runs once the mouse-down is processed, before the mouse-up";
}

TEST_F (CFrameTest, ConsumingObserverKeepsTheEventFromTheViews)
{
	observer.consume = true;
	// The observer consumed the down, so mouseDown reports true and the view never logs. The
	// action queued by the observer still runs.
	EXPECT_TRUE (offscreen->mouseDown (CPoint (60, 30), MouseButton::Right));
	EXPECT_EQ (log, (Log {"observer down", "after event"}));
	frame->unregisterMouseObserver (&observer);
	log.clear ();
	// With the observer unregistered, only the view sees the down, and no action is queued.
	offscreen->mouseDown (CPoint (60, 30), MouseButton::Left);
	EXPECT_EQ (log, (Log {"view down 60,30"}));
}

TEST_F (CFrameTest, ActionsOutsideEventsRunAtOnce)
{
	bool ran = false;
	EXPECT_FALSE (frame->inEventProcessing ());
	frame->doAfterEventProcessing ([&] { ran = true; });
	EXPECT_TRUE (ran);
}

TEST_F (CFrameTest, ZoomScalesChildrenSizeAndMouseCoordinates)
{
	EXPECT_TRUE (frame->setZoom (2.));
	EXPECT_EQ (frame->getZoom (), 2.);
	EXPECT_EQ (frame->getViewSize (), CRect (0, 0, 400, 200));
	ASSERT_FALSE (editor.requests.empty ());
	EXPECT_EQ (editor.requests.back (), CPoint (400, 200))
	    << "the editor is asked for the new size";

	// At zoom 2, the window point 120,60 divided by 2 gives the frame point 60,30. That point lies
	// inside the view at 50,20..150,80.
	offscreen->mouseDown (CPoint (120, 60), MouseButton::Left);
	EXPECT_EQ (log, (Log {"observer down", "view down 60,30", "after event"}))
	    << "window point 120,60 is 60,30 unzoomed";

	EXPECT_TRUE (frame->setZoom (0.5));
	EXPECT_EQ (frame->getViewSize (), CRect (0, 0, 100, 50));
	// Zero, negative, NaN and infinite zoom factors are all rejected, and the zoom stays at 0.5.
	for (double bad : {0., -1., std::numeric_limits<double>::quiet_NaN (),
	                   std::numeric_limits<double>::infinity ()})
	{
		EXPECT_FALSE (frame->setZoom (bad)) << bad;
		EXPECT_EQ (frame->getZoom (), 0.5) << bad;
	}
}

TEST_F (CFrameTest, RendersAtTheZoomedSizeAndCollectsInvalidRects)
{
	frame->setTransparency (true);
	auto* panel = new CViewContainer (CRect (0, 0, 10, 10));
	panel->setBackgroundColor (CColor (0, 0, 255, 255));
	frame->addView (panel);
	frame->setZoom (2.);
	// The 10x10 panel becomes 20x20 pixels at zoom 2. So pixel 19,19 is blue, while 21,21 lies
	// outside the panel on the transparent frame.
	auto image = offscreen->render ();
	EXPECT_EQ (image->getWidth (), 400);
	EXPECT_EQ (image->getHeight (), 200);
	EXPECT_EQ (image->getPixel (19, 19), CColor (0, 0, 255, 255));
	EXPECT_EQ (image->getPixel (21, 21).alpha, 0) << "the frame itself is transparent around";

	offscreen->clearInvalidRect ();
	panel->invalid ();
	// The panel's rect 0,0..10,10 is scaled by the zoom of 2 to 0,0..20,20.
	EXPECT_EQ (offscreen->getInvalidRect (), CRect (0, 0, 20, 20)) << "in window coordinates";
}

TEST_F (CFrameTest, MouseEnterAndExitReachObservers)
{
	offscreen->mouseMove (CPoint (60, 30));
	offscreen->mouseMove (CPoint (70, 30));
	// The first move lands inside the view and logs "entered". The move to 70,30 stays inside and
	// adds nothing, and 5,5 lies outside, which logs "exited".
	offscreen->mouseMove (CPoint (5, 5));
	EXPECT_EQ (log, (Log {"entered", "exited"}));
}

struct SegmentEdits : IControlListener
{
	// Logs the normalized value with std::to_string's six decimals, for example "value 0.750000".
	void valueChanged (CControl* c) override
	{
		log.push_back ("value " + std::to_string (c->getValueNormalized ()));
	}
	void controlBeginEdit (CControl*) override { log.push_back ("begin"); }
	void controlEndEdit (CControl*) override { log.push_back ("end"); }
	Log log;
};

TEST (CSegmentButtonTest, ValueMapsSegmentsEvenly)
{
	CSegmentButton button (CRect (0, 0, 500, 20));
	for (const char* name : {"Room", "Plate", "Hall", "Cathedral", "Cosmos"})
		button.addSegment ({name});
	const struct
	{
		float normalized;
		uint32_t segment;
	} cases[] = {{0.f, 0}, {0.25f, 1}, {0.5f, 2},  {0.75f, 3},
	             {1.f, 4}, {0.12f, 0}, {0.13f, 1}, {0.9f, 4}};
	for (const auto& c : cases)
	{
		button.setValueNormalized (c.normalized);
		EXPECT_EQ (button.getSelectedSegment (), c.segment) << "value " << c.normalized;
	}
	button.setSelectedSegment (3);
	EXPECT_FLOAT_EQ (button.getValueNormalized (), 0.75f);
	button.setSelectedSegment (9);
	EXPECT_FLOAT_EQ (button.getValueNormalized (), 0.75f) << "an index past the end is ignored";
	// A width of 500 split over five segments gives 100 each, so x 250 falls in segment 2. At y 30
	// the point lies below the 20-high button and maps to kPushBack.
	EXPECT_EQ (button.getSegmentIndexAt (CPoint (250, 10)), 2u);
	EXPECT_EQ (button.getSegmentIndexAt (CPoint (250, 30)), CSegmentButton::kPushBack);
}

TEST (CSegmentButtonTest, LeftClickSelectsAsOneEdit)
{
	SegmentEdits edits;
	auto* frame = new CFrame (CRect (0, 0, 600, 100), nullptr);
	frame->open (nullptr, PlatformType::kOffscreen);
	auto* button = new CSegmentButton (CRect (100, 50, 600, 70), &edits, 0);
	for (const char* name : {"Room", "Plate", "Hall", "Cathedral", "Cosmos"})
		button->addSegment ({name});
	frame->addView (button);
	auto* offscreen = OffscreenPlatformFrame::of (frame);

	// The button spans x 100..600, so x 450 is 350 into it: segment 3, normalized 0.75, reported
	// as one begin, value, end edit.
	offscreen->click (CPoint (450, 60));
	EXPECT_EQ (edits.log, (Log {"begin", "value 0.750000", "end"}));
	edits.log.clear ();
	offscreen->click (CPoint (450, 60));
	// Clicking segment 3 again changes nothing. The right click on segment 0 selects nothing, so
	// no listener call follows.
	offscreen->click (CPoint (150, 60), MouseButton::Right);
	EXPECT_TRUE (edits.log.empty ()) << "the selected segment again, or a right click, is no edit";
	frame->close ();
}

} // namespace
