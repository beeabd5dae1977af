// quorlmont_editor_snapshots: pictures of the plug-in's editor as a host shows it. Loads the
// Quorlmont bundle, opens the controller's editor without a window, chooses a reverb mode with
// a click on the editor's mode control, plays the built-in test signal up to a moment, and then
// writes the editor at each of its zoom steps, chosen from its right-click menu, as
// editor-<percent>.png.

#include "host/plugineditor.h"
#include "host/plugininstance.h"
#include "host/pluginmodule.h"
#include "host/render/commandline.h"
#include "host/render/renderer.h"
#include "host/render/testsignal.h"

#include "processor/meterscale.h"
#include "processor/quorlmontids.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

using namespace Zelvo;
using Host::PluginEditor;

constexpr double kSampleRate = 44100.0;
constexpr Steinberg::int32 kBlockSize = 512;

struct Options
{
	std::string bundle = QUORLMONT_BUNDLE_DIR;
	std::string outputDir;
	std::int32_t mode = kHall;
	double seconds = 0.25;
};

const Render::CommandLineTool kTool {
    "quorlmont_editor_snapshots",
    "usage: quorlmont_editor_snapshots [options] --output-dir DIR\n"
    "  --mode NAME      the mode chosen in the editor: Room, Plate, Hall, Cathedral or Cosmos\n"
    "                   (default Hall)\n"
    "  --at SECONDS     how much of the test signal plays before the pictures (default 0.25)\n"
    "  --bundle PATH    the Quorlmont.vst3 bundle (default: the one this build made)\n"};

bool parseOptions (int argc, char** argv, Options& options)
{
	return kTool.parse (argc, argv,
	                    {Render::textOption ("--output-dir", options.outputDir, true),
	                     Render::textOption ("--bundle", options.bundle),
	                     Render::modeOption ("--mode", options.mode),
	                     Render::numberOption ("--at", options.seconds, 0.0, 60.0)});
}

/** Clicks the mode's segment of the editor's segment button, as a person chooses the mode. */
bool chooseMode (PluginEditor& editor, std::int32_t mode, std::string& error)
{
	const auto segments = editor.findControl ("CSegmentButton", kParamReverbMode);
	if (!segments)
	{
		error = "the editor has no segment button for the reverb mode";
		return false;
	}
	const double width = (segments->right - segments->left) / kNumReverbModes;
	editor.click (segments->left + width * (mode + 0.5), (segments->top + segments->bottom) / 2);
	return true;
}

/** Chooses each zoom step from the editor's right-click menu and writes the editor at it. */
bool writeZoomSteps (PluginEditor& editor, const std::filesystem::path& folder, std::string& error)
{
	std::size_t steps = 1;
	for (std::size_t step = 0; step < steps; ++step)
	{
		editor.mouse (VSTGUI::IOffscreenPlugView::kMouseDown, 2, 2, PluginEditor::kRightButton);
		const auto entries = editor.menu ();
		steps = entries.size ();
		int percent = 0;
		if (step >= steps || std::sscanf (entries[step].title, "UI Zoom %d%%", &percent) != 1 ||
		    !editor.chooseMenuEntry (static_cast<Steinberg::int32> (step)))
		{
			error = "the editor's right-click menu offers no zoom step " + std::to_string (step);
			return false;
		}
		const auto file = folder / ("editor-" + std::to_string (percent) + ".png");
		if (!editor.writePNG (file.string ()))
		{
			error = "cannot write " + file.string ();
			return false;
		}
		const Steinberg::ViewRect size = editor.size ();
		std::printf ("  wrote  %s (%d x %d)\n", file.string ().c_str (), size.getWidth (),
		             size.getHeight ());
	}
	return true;
}

} // namespace

int main (int argc, char** argv)
{
	Options options;
	if (!parseOptions (argc, argv, options))
		return 2;
	std::string error;
	auto module = Host::PluginModule::load (options.bundle, error);
	if (!module)
		return kTool.fail (error);
	Host::PluginHostApplication host;
	auto instance = Host::PluginInstance::create (*module, host, error);
	if (!instance)
		return kTool.fail (error);
	auto editor = PluginEditor::open (*instance->controller (), error);
	if (!editor)
		return kTool.fail (error);

	const Render::AudioBuffer signal = Render::makeTestSignal (kSampleRate);
	if (!Render::prepare (*instance, signal, kBlockSize, error) ||
	    !chooseMode (*editor, options.mode, error))
		return kTool.fail (error);
	const auto frames = static_cast<std::size_t> (std::llround (options.seconds * kSampleRate));
	if (!Render::play (*instance, signal, frames, kBlockSize, nullptr, error))
		return kTool.fail (error);

	std::vector<std::uint8_t> state;
	instance->getState (state);
	const MeterValues m = Render::metersShownBy (*instance->controller ());
	std::printf ("editor: mode %s chosen in the editor (the processor saves mode %d), after %.2f s "
	             "of the test signal the meters show input %.1f %.1f dB, output %.1f %.1f dB\n",
	             kReverbModeNames[static_cast<std::size_t> (options.mode)],
	             state.empty () ? -1 : state[0], options.seconds,
	             decibelsFromMeterValue (m.inputLevelL), decibelsFromMeterValue (m.inputLevelR),
	             decibelsFromMeterValue (m.outputLevelL), decibelsFromMeterValue (m.outputLevelR));

	std::filesystem::create_directories (options.outputDir);
	if (!writeZoomSteps (*editor, options.outputDir, error))
		return kTool.fail (error);
	return 0;
}
