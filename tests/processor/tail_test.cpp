// The tail the processor reports against the decay it plays: after loud noise the output must
// reach its dither floor within the reported tail, in every mode, whatever the mode was when the
// host asked.

#include "processorprobe.h"

#include "processor/quorlmontids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;
using Zelvo::Testing::ProbedInstance;

namespace {

constexpr int32 kBlock = 512;
constexpr double kNoiseSeconds = 2.0;
constexpr double kWindowSeconds = 0.1;
/** Long enough for the slowest mode to reach the floor, with room to spare, also at 16000 Hz. */
constexpr double kListenSeconds = 60.0;
/** A decay has ended once the output stays at the floor this long. */
constexpr double kSettledSeconds = 3.0;
/** The output counts as decayed once its RMS stays within this of the dither floor. */
constexpr double kFloorMarginDb = 3.0;

/** Plays full-scale white noise and then silence through a processor in one mode; measures the
    RMS of the output in consecutive windows of both channels. */
class DecayMeasurement
{
public:
	DecayMeasurement (double rate, int32_t mode) : sampleRate (rate)
	{
		EXPECT_TRUE (probed.instance);
		EXPECT_EQ (instance ().setupProcessing (sampleRate, kBlock), kResultOk);
		EXPECT_EQ (instance ().setActive (true), kResultOk);
		instance ().setParameter (Zelvo::kParamReverbMode, mode / 4.0);
	}

	uint32 reportedTail () { return instance ().processor ().getTailSamples (); }

	/** Window RMS values of the output while seconds of input play; noise or silence. */
	std::vector<double> play (double seconds, bool noise)
	{
		const int32 window = static_cast<int32> (sampleRate * kWindowSeconds);
		const int64_t total = static_cast<int64_t> (sampleRate * seconds);
		std::vector<double> rms;
		double energy = 0.0;
		int32 inWindow = 0;
		for (int64_t done = 0; done < total; done += kBlock)
		{
			const int32 length = static_cast<int32> (std::min<int64_t> (kBlock, total - done));
			for (int32 channel = 0; channel < 2; ++channel)
			{
				float* samples = instance ().processData ().getChannel (kInput, 0, channel);
				for (int32 i = 0; i < length; ++i)
					samples[i] = noise ? nextNoiseSample () : 0.0f;
			}
			EXPECT_EQ (instance ().process (length), kResultOk);
			const float* left = instance ().processData ().getChannel (kOutput, 0, 0);
			const float* right = instance ().processData ().getChannel (kOutput, 0, 1);
			for (int32 i = 0; i < length; ++i)
			{
				energy +=
				    double {left[i]} * double {left[i]} + double {right[i]} * double {right[i]};
				if (++inWindow == window)
				{
					rms.push_back (std::sqrt (energy / (2.0 * window)));
					energy = 0.0;
					inWindow = 0;
				}
			}
		}
		return rms;
	}

	/** Plays silence until the output has stayed at or below threshold for kSettledSeconds;
	    the seconds until the end of the last window above it, or -1 when it never settles. */
	double decaySeconds (double threshold)
	{
		int32 lastLoudWindow = -1;
		const int32 settledWindows = static_cast<int32> (kSettledSeconds / kWindowSeconds);
		const int32 maxWindows = static_cast<int32> (kListenSeconds / kWindowSeconds);
		for (int32 window = 0; window < maxWindows; ++window)
		{
			if (play (kWindowSeconds, false).front () > threshold)
				lastLoudWindow = window;
			else if (window - lastLoudWindow >= settledWindows)
				return (lastLoudWindow + 1) * kWindowSeconds;
		}
		return -1.0;
	}

private:
	Zelvo::Host::PluginInstance& instance () { return *probed.instance; }

	/** Uniform in -1..1 from the raw generator words, the same on every standard library. */
	float nextNoiseSample ()
	{
		return static_cast<float> (static_cast<double> (noiseGenerator ()) / 2147483648.0 - 1.0);
	}

	double sampleRate;
	std::mt19937 noiseGenerator {20261214u};
	Zelvo::Host::PluginHostApplication host;
	ProbedInstance probed {host};
};

class ProcessorTailTest : public ::testing::TestWithParam<double>
{};

TEST_P (ProcessorTailTest, CoversTheDecayOfEveryModeToTheDitherFloor)
{
	const double sampleRate = GetParam ();
	double longestDecay = 0.0;
	uint32 reported = 0;
	for (int32_t mode = Zelvo::kRoom; mode <= Zelvo::kCosmos; ++mode)
	{
		// The floor is what the same mode plays from silence: the dither alone.
		DecayMeasurement quiet (sampleRate, mode);
		const std::vector<double> floorRms = quiet.play (2.0, false);
		double floor = 0.0;
		for (double value : floorRms)
			floor = std::max (floor, value);

		DecayMeasurement loud (sampleRate, mode);
		loud.play (kNoiseSeconds, true);
		const double threshold = floor * std::pow (10.0, kFloorMarginDb / 20.0);
		const double decay = loud.decaySeconds (threshold);
		ASSERT_GE (decay, 0.0) << "mode " << mode << " never reaches its floor";
		longestDecay = std::max (longestDecay, decay);

		reported = loud.reportedTail ();
		const double reportedSeconds = reported / sampleRate;
		EXPECT_GE (reportedSeconds, decay)
		    << "mode " << mode << " at " << sampleRate << " Hz decays in " << decay << " s, floor "
		    << 20.0 * std::log10 (floor) << " dBFS";
	}
	EXPECT_LE (reported / sampleRate, 1.5 * longestDecay)
	    << "the tail should not be far longer than the longest decay, " << longestDecay << " s";
}

// Below 22050 Hz the engine runs at 22050 Hz, so every decay lasts longer in host time (at
// 16000 Hz Cathedral and Cosmos take 38 and 40 s) and the tail counts at the engine's rate.
INSTANTIATE_TEST_SUITE_P (Rates, ProcessorTailTest,
                          ::testing::Values (16000.0, 44100.0, 48000.0, 96000.0),
                          [] (const auto& rate) {
	                          return "Hz" + std::to_string (static_cast<int> (rate.param));
                          });

} // namespace
