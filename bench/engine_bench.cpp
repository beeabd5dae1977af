// Throughput of the reverb engine in seconds of stereo audio per CPU second, for every mode at
// common host rates and block sizes; and the cost of a reset (which clears all delay memory on
// the audio thread) against the time budget of a 64-sample block at 48 kHz.
#include "engine/enginetables.h"
#include "engine/reverbengine.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using Zelvo::kModeTable;
using Zelvo::ModeSettings;
using Zelvo::ReverbEngine;

constexpr std::int64_t kHostRates[] = {44100, 48000, 96000};  // Hz
constexpr std::uint32_t kSeed = 1;

std::vector<float> noise(std::size_t samples, float amplitude)
{
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> distribution(-amplitude, amplitude);
    std::vector<float> values(samples);
    for (float& value : values)
        value = distribution(generator);
    return values;
}

void processBlock(ReverbEngine& engine, const ModeSettings& mode, const std::vector<float>& inL,
                  const std::vector<float>& inR, std::vector<float>& outL,
                  std::vector<float>& outR)
{
    engine.process(inL.data(), outL.data(), inR.data(), outR.data(),
                   static_cast<std::int32_t>(outL.size()), mode.preDelayMs, mode.dampingHz,
                   mode.combCount, mode.feedback, mode.diffusion, mode.reflectionSet,
                   mode.reflectionLevel, mode.lateLevel, mode.combBaseMs);
}

// Arguments: mode index, host rate in Hz, block size.
void BM_Process(benchmark::State& state)
{
    const ModeSettings& mode = kModeTable[static_cast<std::size_t>(state.range(0))];
    const auto sampleRate = static_cast<double>(state.range(1));
    const auto blockSize = static_cast<std::size_t>(state.range(2));

    ReverbEngine engine(kSeed);
    engine.prepare(sampleRate, 10.0f);
    const std::vector<float> inL = noise(blockSize, 0.25f);
    const std::vector<float> inR = noise(blockSize, 0.25f);
    std::vector<float> outL(blockSize);
    std::vector<float> outR(blockSize);
    // Fill the lines first, so that the timed blocks run a full reverb.
    const auto warmUpBlocks = static_cast<std::size_t>(sampleRate) / blockSize;
    for (std::size_t block = 0; block < warmUpBlocks; ++block)
        processBlock(engine, mode, inL, inR, outL, outR);

    for (auto _ : state)
    {
        processBlock(engine, mode, inL, inR, outL, outR);
        benchmark::DoNotOptimize(outL.data());
        benchmark::DoNotOptimize(outR.data());
        benchmark::ClobberMemory();
    }
    const double audioSeconds =
        static_cast<double>(state.iterations()) * static_cast<double>(blockSize) / sampleRate;
    state.counters["audio_s_per_cpu_s"] =
        benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}

void processArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"mode", "rate", "block"});
    for (std::int64_t mode = 0; mode < static_cast<std::int64_t>(kModeTable.size()); ++mode)
        for (const std::int64_t rate : kHostRates)
            for (const std::int64_t block : {64, 512, 4096})
                benchmark->Args({mode, rate, block});
}
BENCHMARK(BM_Process)->Apply(processArguments);

// A reset clears about 23.5 MB. The counter gives its time as a share of the 1.333 ms that a
// 64-sample block at 48 kHz may take in all; above 1, the reset alone overruns the block.
void BM_Reset(benchmark::State& state)
{
    constexpr double kBlockBudgetSeconds = 64.0 / 48000.0;
    ReverbEngine engine(kSeed);
    engine.prepare(48000.0, 10.0f);
    for (auto _ : state)
    {
        engine.reset();
        benchmark::ClobberMemory();
    }
    state.counters["share_of_64_block_budget"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlockBudgetSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Reset)->Unit(benchmark::kMillisecond);

// The silent tail 30 s after a burst, where the recursive states have decayed towards zero;
// with denormals flushed it runs no slower than live audio.
void BM_SilentTail(benchmark::State& state)
{
    const ModeSettings& mode = kModeTable[static_cast<std::size_t>(state.range(0))];
    constexpr std::size_t kBlockSize = 512;
    ReverbEngine engine(kSeed);
    engine.prepare(48000.0, 10.0f);
    const std::vector<float> burst = noise(kBlockSize, 0.5f);
    const std::vector<float> silence(kBlockSize, 0.0f);
    std::vector<float> outL(kBlockSize);
    std::vector<float> outR(kBlockSize);
    for (int block = 0; block < 48000 / static_cast<int>(kBlockSize); ++block)
        processBlock(engine, mode, burst, burst, outL, outR);
    // 30 s of silence: long enough for the states to decay through the denormal range.
    for (int block = 0; block < 30 * 48000 / static_cast<int>(kBlockSize); ++block)
        processBlock(engine, mode, silence, silence, outL, outR);

    for (auto _ : state)
    {
        processBlock(engine, mode, silence, silence, outL, outR);
        benchmark::DoNotOptimize(outL.data());
        benchmark::ClobberMemory();
    }
    const double audioSeconds =
        static_cast<double>(state.iterations()) * static_cast<double>(kBlockSize) / 48000.0;
    state.counters["audio_s_per_cpu_s"] =
        benchmark::Counter(audioSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SilentTail)->ArgName("mode")->DenseRange(0, 4);

} // namespace

BENCHMARK_MAIN();
