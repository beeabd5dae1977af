// quorlmont_render: plays a sound file, or the built-in test signal, through the Quorlmont
// bundle in one reverb mode and writes the result as a WAV file.

#include "host/pluginmodule.h"
#include "host/render/commandline.h"
#include "host/render/renderer.h"
#include "host/render/testsignal.h"
#include "host/render/wavfile.h"

#include "processor/meterscale.h"
#include "processor/quorlmontids.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

using namespace Zelvo;

// The tool's settings after parsing; each default stands when its option is absent.
struct Options
{
	std::string bundle = QUORLMONT_BUNDLE_DIR;
	std::string input;
	std::string output;
	Render::RenderSettings settings;
	// Used only for the built-in test signal. A file read with --input brings its own rate, and
	// that rate is the one rendered.
	double sampleRate = 44100.0;
};

const Render::CommandLineTool kTool {
    "quorlmont_render",
    "usage: quorlmont_render [options] --output OUT.wav\n"
    "  --mode NAME      Room, Plate, Hall, Cathedral or Cosmos (default Room)\n"
    "  --input FILE     a mono or stereo sound file (default: the built-in test signal)\n"
    "  --rate HZ        sample rate of the built-in test signal (default 44100)\n"
    "  --block N        samples per block (default 512)\n"
    "  --tail SECONDS   silence rendered after the input (default 3)\n"
    "  --bundle PATH    the Quorlmont.vst3 bundle (default: the one this build made)\n"};

// The ranges are: --rate at least 8000 Hz, with no upper bound but double's largest value. --block
// from 1 to 65536, stored as an integer, so 512.9 becomes 512. --tail from 0 seconds up. --output
// is the only required option.
bool parseOptions (int argc, char** argv, Options& options)
{
	constexpr double kUnlimited = std::numeric_limits<double>::max ();
	return kTool.parse (
	    argc, argv,
	    {Render::modeOption ("--mode", options.settings.mode),
	     Render::textOption ("--input", options.input),
	     Render::textOption ("--output", options.output, true),
	     Render::textOption ("--bundle", options.bundle),
	     Render::numberOption ("--rate", options.sampleRate, 8000.0, kUnlimited),
	     Render::numberOption ("--block", options.settings.blockSize, 1.0, 65536.0),
	     Render::numberOption ("--tail", options.settings.tailSeconds, 0.0, kUnlimited)});
}

double decibels (double linear)
{
	// Zero or a negative value gives minus infinity rather than a log error. For example, 0.5
	// gives about -6.0 dB.
	return linear > 0.0 ? 20.0 * std::log10 (linear) : -std::numeric_limits<double>::infinity ();
}

// Prints peak and RMS per channel. One channel is labelled mono; otherwise channel 0 is left and
// every later channel is right.
void printLevels (const char* label, const Render::AudioBuffer& audio)
{
	for (std::size_t channel = 0; channel < audio.channels.size (); ++channel)
	{
		double peak = 0.0;
		double sumOfSquares = 0.0;
		for (float sample : audio.channels[channel])
		{
			peak = std::max (peak, static_cast<double> (std::fabs (sample)));
			sumOfSquares += static_cast<double> (sample) * static_cast<double> (sample);
		}
		// RMS is the square root of the mean square over all frames. The frames check keeps an
		// empty buffer from dividing by zero.
		const double rms = audio.frames () > 0
		                       ? std::sqrt (sumOfSquares / static_cast<double> (audio.frames ()))
		                       : 0.0;
		std::printf ("  %-6s %s  peak %.6f (%6.1f dBFS)  RMS %.6f (%6.1f dBFS)\n", label,
		             audio.channels.size () == 1 ? "mono " : (channel == 0 ? "left " : "right"),
		             peak, decibels (peak), rms, decibels (rms));
	}
}

} // namespace

int main (int argc, char** argv)
{
	Options options;
	// A rejected command line, "--help" included, exits with 2. Later failures exit with fail's 1.
	if (!parseOptions (argc, argv, options))
		return 2;

	std::string error;
	Render::AudioBuffer input;
	// With no --input, the one-second test signal is built at --rate. Otherwise the file is read,
	// and a read failure stops the tool before the bundle is loaded.
	if (options.input.empty ())
		input = Render::makeTestSignal (options.sampleRate);
	else if (!Render::readAudioFile (options.input, input, error))
		return kTool.fail (error);

	auto module = Host::PluginModule::load (options.bundle, error);
	if (!module)
		return kTool.fail (error);

	Render::RenderResult result;
	// render makes, runs and destroys its own instance, so the module must stay loaded across the
	// call; it lives until main returns.
	if (!Render::render (*module, input, options.settings, result, error))
		return kTool.fail (error);
	if (!Render::writeWavFile (options.output, result.output, error))
		return kTool.fail (error);

	// The mode is either its default or a position that modeOption found in kReverbModeNames.
	const char* modeName = kReverbModeNames[static_cast<std::size_t> (options.settings.mode)];
	// The name and version come from the first audio effect class record. "?" is printed when the
	// module has none.
	const Steinberg::PClassInfo2* processorClass = module->findClass (kVstAudioEffectClass);
	std::printf ("%s %s by %s: mode %s, %.0f Hz, blocks of %d\n",
	             processorClass ? processorClass->name : "?",
	             processorClass ? processorClass->version : "?", module->factoryInfo ().vendor,
	             modeName, input.sampleRate, options.settings.blockSize);
	printLevels ("input", input);
	printLevels ("output", result.output);
	// hasMeters is set when at least one "MeterData" message reached the controller's side during
	// the render.
	if (result.hasMeters)
	{
		const MeterValues& m = result.lastMeters;
		const double values[] = {m.inputLevelL, m.inputLevelR, m.outputLevelL, m.outputLevelR};
		// The meter values are printed both as the controller's normalized parameter values and
		// converted to decibels by decibelsFromMeterValue.
		std::printf ("  meters %zu \"MeterData\" messages; controller shows input %.3f %.3f, "
		             "output %.3f %.3f "
		             "(input %.1f %.1f dB, output %.1f %.1f dB)\n",
		             result.meterMessages, values[0], values[1], values[2], values[3],
		             decibelsFromMeterValue (m.inputLevelL), decibelsFromMeterValue (m.inputLevelR),
		             decibelsFromMeterValue (m.outputLevelL),
		             decibelsFromMeterValue (m.outputLevelR));
	}
	else
	{
		std::printf ("  meters no \"MeterData\" message arrived\n");
	}
	// Duration is frames divided by rate. The test signal at 44100 Hz with the default 3 s tail
	// gives 176400 frames, or 4.00 s.
	std::printf ("  wrote  %s (%.2f s, %zu channels)\n", options.output.c_str (),
	             static_cast<double> (result.output.frames ()) / result.output.sampleRate,
	             result.output.channels.size ());
	return 0;
}
