// quorlmont_render: plays a sound file, or the built-in test signal, through the Quorlmont
// bundle in one reverb mode and writes the result as a WAV file.

#include "host/pluginmodule.h"
#include "host/render/renderer.h"
#include "host/render/testsignal.h"
#include "host/render/wavfile.h"

#include "processor/meterscale.h"
#include "processor/quorlmontids.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

using namespace Zelvo;

struct Options
{
	std::string bundle = QUORLMONT_BUNDLE_DIR;
	std::string input;
	std::string output;
	Render::RenderSettings settings;
	double sampleRate = 44100.0;
};

void printUsage ()
{
	std::printf (
	    "usage: quorlmont_render [options] --output OUT.wav\n"
	    "  --mode NAME      Room, Plate, Hall, Cathedral or Cosmos (default Room)\n"
	    "  --input FILE     a mono or stereo sound file (default: the built-in test signal)\n"
	    "  --rate HZ        sample rate of the built-in test signal (default 44100)\n"
	    "  --block N        samples per block (default 512)\n"
	    "  --tail SECONDS   silence rendered after the input (default 3)\n"
	    "  --bundle PATH    the Quorlmont.vst3 bundle (default: the one this build made)\n");
}

bool parseNumber (const char* text, double& value)
{
	char* end = nullptr;
	value = std::strtod (text, &end);
	return end != text && *end == '\0' && std::isfinite (value);
}

bool parseOptions (int argc, char** argv, Options& options)
{
	for (int i = 1; i < argc; ++i)
	{
		const std::string option = argv[i];
		if (option == "--help")
			return false;
		if (i + 1 >= argc)
		{
			std::fprintf (stderr, "quorlmont_render: %s needs a value\n", option.c_str ());
			return false;
		}
		const char* value = argv[++i];
		double number = 0.0;
		if (option == "--mode" && Render::modeFromName (value, options.settings.mode))
			continue;
		if (option == "--input")
			options.input = value;
		else if (option == "--output")
			options.output = value;
		else if (option == "--bundle")
			options.bundle = value;
		else if (option == "--rate" && parseNumber (value, number) && number >= 8000.0)
			options.sampleRate = number;
		else if (option == "--block" && parseNumber (value, number) && number >= 1.0 && number <= 65536.0)
			options.settings.blockSize = static_cast<std::int32_t> (number);
		else if (option == "--tail" && parseNumber (value, number) && number >= 0.0)
			options.settings.tailSeconds = number;
		else
		{
			std::fprintf (stderr, "quorlmont_render: bad option or value: %s %s\n", option.c_str (), value);
			return false;
		}
	}
	if (options.output.empty ())
	{
		std::fprintf (stderr, "quorlmont_render: --output is required\n");
		return false;
	}
	return true;
}

double decibels (double linear)
{
	return linear > 0.0 ? 20.0 * std::log10 (linear) : -std::numeric_limits<double>::infinity ();
}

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
		const double rms =
		    audio.frames () > 0 ? std::sqrt (sumOfSquares / static_cast<double> (audio.frames ())) : 0.0;
		std::printf ("  %-6s %s  peak %.6f (%6.1f dBFS)  RMS %.6f (%6.1f dBFS)\n", label,
		             audio.channels.size () == 1 ? "mono " : (channel == 0 ? "left " : "right"),
		             peak, decibels (peak), rms, decibels (rms));
	}
}

} // namespace

int main (int argc, char** argv)
{
	Options options;
	if (!parseOptions (argc, argv, options))
	{
		printUsage ();
		return 2;
	}

	std::string error;
	Render::AudioBuffer input;
	if (options.input.empty ())
		input = Render::makeTestSignal (options.sampleRate);
	else if (!Render::readAudioFile (options.input, input, error))
	{
		std::fprintf (stderr, "quorlmont_render: %s\n", error.c_str ());
		return 1;
	}

	auto module = Host::PluginModule::load (options.bundle, error);
	if (!module)
	{
		std::fprintf (stderr, "quorlmont_render: %s\n", error.c_str ());
		return 1;
	}

	Render::RenderResult result;
	if (!Render::render (*module, input, options.settings, result, error))
	{
		std::fprintf (stderr, "quorlmont_render: %s\n", error.c_str ());
		return 1;
	}
	if (!Render::writeWavFile (options.output, result.output, error))
	{
		std::fprintf (stderr, "quorlmont_render: %s\n", error.c_str ());
		return 1;
	}

	const char* modeName = kReverbModeNames[static_cast<std::size_t> (options.settings.mode)];
	const Steinberg::PClassInfo2* processorClass = module->findClass (kVstAudioEffectClass);
	std::printf ("%s %s by %s: mode %s, %.0f Hz, blocks of %d\n",
	             processorClass ? processorClass->name : "?", processorClass ? processorClass->version : "?",
	             module->factoryInfo ().vendor, modeName, input.sampleRate, options.settings.blockSize);
	printLevels ("input", input);
	printLevels ("output", result.output);
	if (result.hasMeters)
	{
		const MeterValues& m = result.lastMeters;
		const double values[] = {m.inputLevelL, m.inputLevelR, m.outputLevelL, m.outputLevelR};
		std::printf ("  meters %zu \"MeterData\" messages; controller shows input %.3f %.3f, output %.3f %.3f "
		             "(input %.1f %.1f dB, output %.1f %.1f dB)\n",
		             result.meterMessages, values[0], values[1], values[2], values[3],
		             decibelsFromMeterValue (m.inputLevelL), decibelsFromMeterValue (m.inputLevelR),
		             decibelsFromMeterValue (m.outputLevelL), decibelsFromMeterValue (m.outputLevelR));
	}
	else
	{
		std::printf ("  meters no \"MeterData\" message arrived\n");
	}
	std::printf ("  wrote  %s (%.2f s, %zu channels)\n", options.output.c_str (),
	             static_cast<double> (result.output.frames ()) / result.output.sampleRate,
	             result.output.channels.size ());
	return 0;
}
