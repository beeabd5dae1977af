// Throughput of the reverb engine in seconds of stereo audio per CPU second, for every mode at
// common host rates and block sizes, and against sox's reverb on the same audio; the cost of a
// reset, which runs on the audio thread at every mode change, against the time budget of a
// 64-sample block at 48 kHz, with warm caches and with caches full of other data; and the page
// faults of the blocks after a reset.
#include "engine/enginetables.h"
#include "engine/reverbengine.h"
#include "soxreverb.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <random>
#include <vector>

namespace {

using Zelvo::kModeTable;
using Zelvo::ModeSettings;
using Zelvo::ReverbEngine;

constexpr std::int64_t kHostRates[] = {44100, 48000, 96000}; // Hz
constexpr std::uint32_t kSeed = 1;

std::vector<float> noise (std::size_t samples, float amplitude)
{
	std::mt19937 generator (7);
	std::uniform_real_distribution<float> distribution (-amplitude, amplitude);
	std::vector<float> values (samples);
	for (float& value : values)
		value = distribution (generator);
	return values;
}

void processBlock (ReverbEngine& engine, const ModeSettings& mode, const std::vector<float>& inL,
                   const std::vector<float>& inR, std::vector<float>& outL,
                   std::vector<float>& outR)
{
	engine.process (inL.data (), outL.data (), inR.data (), outR.data (),
	                static_cast<std::int32_t> (outL.size ()), mode);
}

// Arguments: mode index, host rate in Hz, block size.
void BM_Process (benchmark::State& state)
{
	const ModeSettings& mode = kModeTable[static_cast<std::size_t> (state.range (0))];
	const auto sampleRate = static_cast<double> (state.range (1));
	const auto blockSize = static_cast<std::size_t> (state.range (2));

	ReverbEngine engine (kSeed);
	engine.prepare (sampleRate, 10.0f);
	const std::vector<float> inL = noise (blockSize, 0.25f);
	const std::vector<float> inR = noise (blockSize, 0.25f);
	std::vector<float> outL (blockSize);
	std::vector<float> outR (blockSize);
	// Fill the lines first, so that the timed blocks run a full reverb.
	const auto warmUpBlocks = static_cast<std::size_t> (sampleRate) / blockSize;
	for (std::size_t block = 0; block < warmUpBlocks; ++block)
		processBlock (engine, mode, inL, inR, outL, outR);

	for (auto _ : state)
	{
		processBlock (engine, mode, inL, inR, outL, outR);
		benchmark::DoNotOptimize (outL.data ());
		benchmark::DoNotOptimize (outR.data ());
		benchmark::ClobberMemory ();
	}
	const double audioSeconds =
	    static_cast<double> (state.iterations ()) * static_cast<double> (blockSize) / sampleRate;
	state.counters["audio_s_per_cpu_s"] =
	    benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
}

void processArguments (benchmark::internal::Benchmark* benchmark)
{
	benchmark->ArgNames ({"mode", "rate", "block"});
	for (std::int64_t mode = 0; mode < static_cast<std::int64_t> (kModeTable.size ()); ++mode)
		for (const std::int64_t rate : kHostRates)
			for (const std::int64_t block : {64, 512, 4096})
				benchmark->Args ({mode, rate, block});
}
BENCHMARK (BM_Process)->Apply (processArguments);

// Ten seconds of a mode at 48 kHz in 512-sample blocks, once: a fixed amount of work for
// valgrind --tool=callgrind, whose count of instructions inside ReverbEngine::process divided
// by 480000 gives the instructions per stereo frame.
void BM_TenSeconds (benchmark::State& state)
{
	constexpr std::size_t kBlockSize = 512;
	constexpr std::size_t kBlocks = 10 * 48000 / kBlockSize;
	const ModeSettings& mode = kModeTable[static_cast<std::size_t> (state.range (0))];
	ReverbEngine engine (kSeed);
	engine.prepare (48000.0, 10.0f);
	const std::vector<float> inL = noise (kBlockSize, 0.25f);
	const std::vector<float> inR = noise (kBlockSize, 0.25f);
	std::vector<float> outL (kBlockSize);
	std::vector<float> outR (kBlockSize);
	for (auto _ : state)
		for (std::size_t block = 0; block < kBlocks; ++block)
			processBlock (engine, mode, inL, inR, outL, outR);
}
BENCHMARK (BM_TenSeconds)
    ->ArgName ("mode")
    ->DenseRange (0, 4)
    ->Iterations (1)
    ->Unit (benchmark::kMillisecond);

// ---- Against sox's reverb ----

// CPU seconds of this process.
double processCpuSeconds ()
{
	timespec now {};
	clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &now);
	return static_cast<double> (now.tv_sec) + static_cast<double> (now.tv_nsec) * 1e-9;
}

double median (std::vector<double> values)
{
	std::sort (values.begin (), values.end ());
	const std::size_t middle = values.size () / 2;
	return values.size () % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

// 60 s of stereo noise bursts at 48 kHz, run through the engine in 512-sample blocks and
// through `sox ... reverb`, in turn, seven times; the counters are the medians. ratio_to_sox
// above 1: the engine is faster than sox's reverb.
void BM_VersusSox (benchmark::State& state)
{
	constexpr double kSampleRate = 48000.0;
	constexpr std::size_t kFrames = 60 * 48000;
	constexpr std::size_t kBlockSize = 512;
	constexpr int kRounds = 7;
	const ModeSettings& mode = kModeTable[static_cast<std::size_t> (state.range (0))];

	const std::vector<float> burstsL = noise (kFrames, 0.25f);
	std::vector<float> inL (kFrames);
	std::vector<float> inR (kFrames);
	std::vector<float> interleaved (2 * kFrames);
	for (std::size_t i = 0; i < kFrames; ++i)
	{
		// Half a second of noise in every second, different on the right.
		const float gate = (i / 24000) % 2 == 0 ? 1.0f : 0.0f;
		inL[i] = burstsL[i] * gate;
		inR[i] = burstsL[kFrames - 1 - i] * gate;
		interleaved[2 * i] = inL[i];
		interleaved[2 * i + 1] = inR[i];
	}
	Zelvo::Bench::SoxReverb sox (interleaved, kSampleRate);
	if (sox.unavailable ())
	{
		state.SkipWithError (sox.unavailable ()->c_str ());
		return;
	}

	ReverbEngine engine (kSeed);
	engine.prepare (kSampleRate, 10.0f);
	std::vector<float> outL (kBlockSize);
	std::vector<float> outR (kBlockSize);
	std::vector<double> engineSeconds;
	std::vector<double> soxSeconds;
	std::vector<double> ratios;
	for (auto _ : state)
		for (int round = 0; round < kRounds; ++round)
		{
			engine.reset ();
			const double start = processCpuSeconds ();
			for (std::size_t offset = 0; offset < kFrames; offset += kBlockSize)
				engine.process (inL.data () + offset, outL.data (), inR.data () + offset,
				                outR.data (), static_cast<std::int32_t> (kBlockSize), mode);
			engineSeconds.push_back (processCpuSeconds () - start);
			benchmark::DoNotOptimize (outL.data ());

			const std::optional<double> soxCpu = sox.reverbCpuSeconds ();
			if (!soxCpu)
			{
				state.SkipWithError ("a run of sox failed");
				return;
			}
			soxSeconds.push_back (*soxCpu);
			ratios.push_back (*soxCpu / engineSeconds.back ());
		}
	constexpr double kAudioSeconds = static_cast<double> (kFrames) / kSampleRate;
	state.counters["engine_audio_s_per_cpu_s"] = kAudioSeconds / median (engineSeconds);
	state.counters["sox_audio_s_per_cpu_s"] = kAudioSeconds / median (soxSeconds);
	state.counters["ratio_to_sox"] = median (ratios);
}
BENCHMARK (BM_VersusSox)
    ->ArgName ("mode")
    ->DenseRange (0, 4)
    ->Iterations (1)
    ->Unit (benchmark::kSecond);

// ---- Reset ----

// A 64-sample block at 48 kHz: the time in which a host's block must be done.
constexpr double kBlockBudgetSeconds = 64.0 / 48000.0;

double secondsSince (std::chrono::steady_clock::time_point start)
{
	return std::chrono::duration<double> (std::chrono::steady_clock::now () - start).count ();
}

// Another track's data: writing it pushes the engine out of the caches, as in a session.
class CacheFlood
{
public:
	CacheFlood ()
	{
		const long lastLevel = sysconf (_SC_LEVEL3_CACHE_SIZE);
		const auto bytes =
		    std::clamp<std::size_t> (2 * static_cast<std::size_t> (std::max (lastLevel, 0L)),
		                             std::size_t {64} << 20, std::size_t {512} << 20);
		data.resize (bytes / sizeof (float));
	}

	void write ()
	{
		value += 1.0f;
		std::fill (data.begin (), data.end (), value);
		benchmark::DoNotOptimize (data.data ());
		benchmark::ClobberMemory ();
	}

private:
	std::vector<float> data;
	float value = 0.0f;
};

// Runs a full Cosmos second through the engine, so that every line holds signal.
void fillWithCosmos (ReverbEngine& engine)
{
	const std::vector<float> input = noise (4096, 0.5f);
	std::vector<float> outL (4096);
	std::vector<float> outR (4096);
	for (int block = 0; block < 12; ++block)
		processBlock (engine, kModeTable[4], input, input, outL, outR);
}

// The counter is the reset's time as a share of a 64-sample block at 48 kHz; above 1, the
// reset alone overruns the block. Argument: 1 to flood the caches with other data first.
void BM_Reset (benchmark::State& state)
{
	const bool cold = state.range (0) != 0;
	ReverbEngine engine (kSeed);
	engine.prepare (48000.0, 10.0f);
	fillWithCosmos (engine);
	CacheFlood flood;
	double total = 0.0;
	for (auto _ : state)
	{
		if (cold)
			flood.write ();
		const auto start = std::chrono::steady_clock::now ();
		engine.reset ();
		const double seconds = secondsSince (start);
		state.SetIterationTime (seconds);
		total += seconds;
	}
	state.counters["share_of_64_block_budget"] =
	    total / static_cast<double> (state.iterations ()) / kBlockBudgetSeconds;
}
// Flooding the caches takes far longer than the reset: the cold runs have a fixed count.
constexpr int kColdRuns = 40;
BENCHMARK (BM_Reset)->ArgName ("cold")->Arg (0)->UseManualTime ()->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_Reset)->ArgName ("cold")->Arg (1)->Iterations (kColdRuns)->UseManualTime ()->Unit (
    benchmark::kMicrosecond);

std::int64_t minorPageFaults ()
{
	rusage usage {};
	getrusage (RUSAGE_SELF, &usage);
	return usage.ru_minflt;
}

// Minor page faults (memory touched for the first time) while a cold reset and the first
// second of 64-sample Cosmos blocks after it run, per reset; and the time of the reset with
// the first block after it, as a share of that block's budget.
void BM_BlocksAfterReset (benchmark::State& state)
{
	constexpr std::size_t kBlockSize = 64;
	const ModeSettings& mode = kModeTable[4];
	ReverbEngine engine (kSeed);
	engine.prepare (48000.0, 10.0f);
	fillWithCosmos (engine);
	CacheFlood flood;
	const std::vector<float> input = noise (48000, 0.5f);
	std::vector<float> outL (kBlockSize);
	std::vector<float> outR (kBlockSize);
	const auto block = [&] (std::size_t index) {
		const std::size_t offset = (index * kBlockSize) % input.size ();
		engine.process (input.data () + offset, outL.data (), input.data () + offset, outR.data (),
		                static_cast<std::int32_t> (kBlockSize), mode);
	};
	std::int64_t faults = 0;
	double firstBlockSeconds = 0.0;
	for (auto _ : state)
	{
		flood.write ();
		const std::int64_t faultsBefore = minorPageFaults ();
		const auto start = std::chrono::steady_clock::now ();
		engine.reset ();
		block (0);
		const double seconds = secondsSince (start);
		for (std::size_t index = 1; index < 48000 / kBlockSize; ++index)
			block (index);
		faults += minorPageFaults () - faultsBefore;
		firstBlockSeconds += seconds;
		state.SetIterationTime (seconds);
	}
	const auto resets = static_cast<double> (state.iterations ());
	state.counters["minor_page_faults_per_reset"] = static_cast<double> (faults) / resets;
	state.counters["reset_and_first_block_share"] =
	    firstBlockSeconds / resets / kBlockBudgetSeconds;
}
BENCHMARK (BM_BlocksAfterReset)
    ->Iterations (kColdRuns)
    ->UseManualTime ()
    ->Unit (benchmark::kMicrosecond);

// The silent tail 30 s after a burst, where the recursive states have decayed towards zero;
// with denormals flushed it runs no slower than live audio.
void BM_SilentTail (benchmark::State& state)
{
	const ModeSettings& mode = kModeTable[static_cast<std::size_t> (state.range (0))];
	constexpr std::size_t kBlockSize = 512;
	ReverbEngine engine (kSeed);
	engine.prepare (48000.0, 10.0f);
	const std::vector<float> burst = noise (kBlockSize, 0.5f);
	const std::vector<float> silence (kBlockSize, 0.0f);
	std::vector<float> outL (kBlockSize);
	std::vector<float> outR (kBlockSize);
	for (int block = 0; block < 48000 / static_cast<int> (kBlockSize); ++block)
		processBlock (engine, mode, burst, burst, outL, outR);
	// 30 s of silence: long enough for the states to decay through the denormal range.
	for (int block = 0; block < 30 * 48000 / static_cast<int> (kBlockSize); ++block)
		processBlock (engine, mode, silence, silence, outL, outR);

	for (auto _ : state)
	{
		processBlock (engine, mode, silence, silence, outL, outR);
		benchmark::DoNotOptimize (outL.data ());
		benchmark::ClobberMemory ();
	}
	const double audioSeconds =
	    static_cast<double> (state.iterations ()) * static_cast<double> (kBlockSize) / 48000.0;
	state.counters["audio_s_per_cpu_s"] =
	    benchmark::Counter (audioSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK (BM_SilentTail)->ArgName ("mode")->DenseRange (0, 4);

} // namespace

BENCHMARK_MAIN ();
