#pragma once

// The VSTGUI editor of the test controller in a host's window, for the window tests of each
// platform: the controller, its editor and the handler that records its edits; what the
// platform's fixture does with its host's window; and the steps that are the same on every
// platform.

#include "editortestdoubles.h"
#include "framepixels.h"
#include "vstgui/lib/controls/ccontrol.h"
#include "vstgui/plugin-bindings/vst3editor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>

namespace Zelvo::Testing {

/** WindowImage is the platform's picture of a window: width, height, at (x, y) as 0xRRGGBB, and
    its pixels. */
template <typename WindowImage>
class HostedEditorTest : public ::testing::Test
{
protected:
	/** The description file is written there: a file of the platform's test program. */
	explicit HostedEditorTest (std::string descriptionFile)
	: descriptionPath (std::move (descriptionFile))
	{}

	void SetUp () override
	{
		std::ofstream (descriptionPath) << EditorTestDoubles::kWindowTestDescription;
		controller = Steinberg::owned (new EditorTestDoubles::TestController ());
		controller->setComponentHandler (&handler);
		editor = makeEditor<VSTGUI::VST3Editor> ();
	}
	void TearDown () override
	{
		editor = nullptr;
		if (controller)
			controller->setComponentHandler (nullptr);
	}

	// What the platform's fixture does with its host's window.
	/** Attaches the editor to the host's window. */
	virtual void attach () = 0;
	/** Runs the host's loop until the condition holds; false when it did not in time. */
	virtual bool runUntil (const std::function<bool ()>& condition) = 0;
	/** What the editor's window shows. */
	virtual WindowImage readEditorWindow () = 0;
	/** A left click on the editor's window, there, as a person's. */
	virtual void leftClick (int x, int y) = 0;

	/** As an edit controller makes its editor: zoom steps, and 75 % to start with. */
	template <typename Editor>
	Steinberg::IPtr<VSTGUI::VST3Editor> makeEditor ()
	{
		auto made = Steinberg::owned (new Editor (controller, "view", descriptionPath.c_str ()));
		made->setAllowedZoomFactors ({0.5, 0.75, 1.0, 1.25});
		made->setZoomFactor (0.75);
		return made;
	}
	/** Runs the host's loop until the editor's window shows what the frame draws. */
	void expectDrawn (const char* when)
	{
		expectShown ([this] (const auto& condition) { return runUntil (condition); },
		             [this] {
			             return countFrameDifferences (readEditorWindow (), *editor->getFrame (),
			                                           EditorTestDoubles::kWindowTestBackground);
		             },
		             when);
	}
	/** Clicks the fourth of the mode control's five segments (at 75 %) and runs the host's loop
	    until the handler has recorded three calls, the edit's; false when it did not in time. */
	bool clickTheModeControl ()
	{
		leftClick (131, 15);
		return runUntil ([this] { return handler.log.size () == 3; });
	}

	/** A parameter that changes on another thread, as the audio's meters do, changes no view on
	    that thread; the editor's timer shows it at its next tick on the host's. */
	void expectAParameterChangedOnAnotherThreadDrawnAtTheNextTick ()
	{
		attach ();
		expectDrawn ("after opening");
		const auto before = readEditorWindow ();
		auto* meter = dynamic_cast<VSTGUI::CControl*> (editor->getFrame ()->getViewAt (
		    VSTGUI::CPoint (10, 45), VSTGUI::GetViewOptions ().deep ()));
		ASSERT_NE (meter, nullptr);

		std::thread audio (
		    [this] { controller->setParamNormalized (EditorTestDoubles::kMeterID, 0.5); });
		audio.join ();
		EXPECT_FLOAT_EQ (meter->getValueNormalized (), 0.f)
		    << "nothing of the views changes on that thread";

		ASSERT_TRUE (runUntil ([&] { return meter->getValueNormalized () == 0.5f; }))
		    << "the timer's tick shows the change";
		expectDrawn ("after the tick");
		EXPECT_NE (readEditorWindow ().pixels, before.pixels) << "the meter was redrawn";
	}

	std::string descriptionPath;
	EditorTestDoubles::RecordingHandler handler;
	Steinberg::IPtr<EditorTestDoubles::TestController> controller;
	Steinberg::IPtr<VSTGUI::VST3Editor> editor;
};

} // namespace Zelvo::Testing
