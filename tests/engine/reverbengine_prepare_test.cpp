#include "enginetesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#if defined(__linux__)
#include <sys/resource.h>
#include <fstream>
#endif

namespace Zelvo {
namespace {

using EngineTest::kSeed;
using EngineTest::processMode;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr double kNaNRate = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfiniteRate = std::numeric_limits<double>::infinity();

bool allZero(const std::vector<float>& samples)
{
    return std::all_of(samples.begin(), samples.end(), [](float x) { return x == 0.0f; });
}

// Every ring, state, phase and block buffer is zero.
void expectSilent(const ReverbEngine& engine)
{
    for (std::size_t c = 0; c < kMaxCombs; ++c)
        for (const CombLine* comb : {&engine.getCombL()[c], &engine.getCombR()[c]})
        {
            EXPECT_TRUE(allZero(comb->ringBuffer)) << "comb " << c;
            EXPECT_EQ(comb->writePos, 0) << "comb " << c;
            EXPECT_EQ(comb->dampState, 0.0f) << "comb " << c;
        }
    for (std::size_t s = 0; s < kDiffuserStages; ++s)
        for (const AllpassLine* allpass : {&engine.getAllpassL()[s], &engine.getAllpassR()[s]})
        {
            EXPECT_TRUE(allZero(allpass->ringBuffer)) << "diffuser " << s;
            EXPECT_EQ(allpass->writePos, 0) << "diffuser " << s;
        }
    for (const DelayLine* line : {&engine.getPreDelayL(), &engine.getPreDelayR()})
    {
        EXPECT_TRUE(allZero(line->ringBuffer));
        EXPECT_EQ(line->writePos, 0);
    }
    const EarlyReflectionLine& reflections = engine.getReflections();
    EXPECT_TRUE(allZero(reflections.ringBuffer));
    EXPECT_EQ(reflections.writePos, 0);
    for (std::size_t j = 0; j < kMaxReflectionTaps; ++j)
    {
        EXPECT_EQ(reflections.tapStateL[j], 0.0f) << "tap " << j;
        EXPECT_EQ(reflections.tapStateR[j], 0.0f) << "tap " << j;
    }
    for (const OnePoleFilter* filter :
         {&engine.getInputFilterL(), &engine.getInputFilterR(), &engine.getOutputFilterL(),
          &engine.getOutputFilterR(), &engine.getLateFilterL(), &engine.getLateFilterR(),
          &engine.getMixFilterL(), &engine.getMixFilterR()})
        EXPECT_EQ(filter->filterState, 0.0f);
    for (const LinearResampler* resampler : {&engine.getDownsamplerL(), &engine.getDownsamplerR(),
                                             &engine.getUpsamplerL(), &engine.getUpsamplerR()})
    {
        EXPECT_EQ(resampler->phase, 0.0);
        EXPECT_EQ(resampler->lastSample, 0.0f);
    }
    for (const std::vector<float>* buffer :
         {&engine.getFilteredInL(), &engine.getFilteredInR(), &engine.getInternalInL(),
          &engine.getInternalInR(), &engine.getInternalOutL(), &engine.getInternalOutR()})
        EXPECT_TRUE(allZero(*buffer));
}

// The set-up that process derives from the settings: delays, taps, coefficients.
struct EngineSetUp
{
    std::vector<std::int32_t> delays;
    std::int32_t tapCount;
    std::vector<float> taps;
    std::vector<float> coefficients;

    bool operator==(const EngineSetUp&) const = default;
};

EngineSetUp setUpOf(const ReverbEngine& engine)
{
    EngineSetUp setUp;
    for (std::size_t c = 0; c < kMaxCombs; ++c)
    {
        setUp.delays.push_back(engine.getCombL()[c].delaySamples);
        setUp.delays.push_back(engine.getCombR()[c].delaySamples);
    }
    for (std::size_t s = 0; s < kDiffuserStages; ++s)
    {
        setUp.delays.push_back(engine.getAllpassL()[s].delaySamples);
        setUp.delays.push_back(engine.getAllpassR()[s].delaySamples);
    }
    setUp.delays.push_back(engine.getPreDelayL().delaySamples);
    setUp.delays.push_back(engine.getPreDelayR().delaySamples);
    const EarlyReflectionLine& reflections = engine.getReflections();
    setUp.tapCount = reflections.tapCount;
    for (std::size_t j = 0; j < kMaxReflectionTaps; ++j)
        setUp.taps.insert(setUp.taps.end(),
                          {static_cast<float>(reflections.tapDelay[j]), reflections.tapGainL[j],
                           reflections.tapGainR[j], reflections.tapCoef[j]});
    for (const OnePoleFilter* filter : {&engine.getLateFilterL(), &engine.getLateFilterR(),
                                        &engine.getMixFilterL(), &engine.getMixFilterR()})
        setUp.coefficients.insert(setUp.coefficients.end(),
                                  {filter->coefficient, static_cast<float>(filter->highPass)});
    return setUp;
}

// Runs some noise through Cosmos so that every line and state holds something.
void excite(ReverbEngine& engine)
{
    const EngineTest::StereoBuffer input = EngineTest::noiseBurst(4096, 4096, 0.5f);
    EngineTest::render(engine, kModeTable[4], input, 4096);
}

TEST(ReverbEngineConstruction, EmptyAndUnprepared)
{
    ReverbEngine engine(kSeed);
    EXPECT_FALSE(engine.isPrepared());
    EXPECT_EQ(engine.getSampleRate(), 44100.0);
    EXPECT_EQ(engine.getMaxDelaySamples(), 0);
    EXPECT_EQ(engine.getReflections().tapCount, 0);
    EXPECT_EQ(engine.getReflections().ringSize, 0);
    const EngineSetUp setUp = setUpOf(engine);
    EXPECT_TRUE(std::all_of(setUp.delays.begin(), setUp.delays.end(),
                            [](std::int32_t delay) { return delay == 1; }));
    EXPECT_EQ(engine.getInputFilterL().coefficient, 0.0f);

    engine.reset();
    EXPECT_FALSE(engine.isPrepared());
    EXPECT_TRUE(engine.getCombL()[0].ringBuffer.empty());
    EXPECT_TRUE(engine.getReflections().ringBuffer.empty());
    EXPECT_TRUE(engine.getInternalOutR().empty());
}

TEST(ReverbEnginePrepare, SizesEveryLineAndSilencesIt)
{
    ReverbEngine engine(kSeed);
    engine.prepare(44100.0, 10.0f);
    ASSERT_TRUE(engine.isPrepared());
    EXPECT_EQ(engine.getSampleRate(), 44100.0);
    EXPECT_EQ(engine.getMaxDelaySamples(), 242400);
    for (std::size_t c = 0; c < kMaxCombs; ++c)
    {
        EXPECT_EQ(engine.getCombL()[c].length(), 242401) << "comb " << c;
        EXPECT_EQ(engine.getCombR()[c].length(), 242401) << "comb " << c;
    }
    for (std::size_t s = 0; s < kDiffuserStages; ++s)
    {
        EXPECT_EQ(engine.getAllpassL()[s].length(), 1201) << "diffuser " << s;
        EXPECT_EQ(engine.getAllpassR()[s].length(), 1201) << "diffuser " << s;
    }
    EXPECT_EQ(engine.getPreDelayL().length(), 3601);
    EXPECT_EQ(engine.getPreDelayR().length(), 3601);
    EXPECT_EQ(engine.getReflections().length(), 12001);
    EXPECT_EQ(engine.getReflections().ringSize, 12001);
    EXPECT_EQ(engine.getFilteredInL().size(), 8192u);
    EXPECT_EQ(engine.getFilteredInR().size(), 8192u);
    for (const std::vector<float>* buffer : {&engine.getInternalInL(), &engine.getInternalInR(),
                                             &engine.getInternalOutL(), &engine.getInternalOutR()})
        EXPECT_EQ(buffer->size(), 4522u);

    for (const OnePoleFilter* filter : {&engine.getInputFilterL(), &engine.getInputFilterR(),
                                        &engine.getOutputFilterL(), &engine.getOutputFilterR()})
    {
        EXPECT_EQ(filter->coefficient, 0.75943345f);
        EXPECT_EQ(filter->highPass, 0);
    }
    for (const OnePoleFilter* filter : {&engine.getLateFilterL(), &engine.getLateFilterR()})
    {
        EXPECT_EQ(filter->coefficient, 0.7921204f);
        EXPECT_EQ(filter->highPass, 0);
    }
    for (const OnePoleFilter* filter : {&engine.getMixFilterL(), &engine.getMixFilterR()})
    {
        EXPECT_EQ(filter->coefficient, 0.02072615f);
        EXPECT_EQ(filter->highPass, 1);
    }
    expectSilent(engine);
}

struct RateCase
{
    double requested;
    double stored;
    std::size_t internalCapacity;
    float hostCoefficient;
};

void PrintTo(const RateCase& c, std::ostream* os)
{
    *os << c.requested << " Hz";
}

class ReverbEnginePrepareRate : public ::testing::TestWithParam<RateCase>
{
};

TEST_P(ReverbEnginePrepareRate, ClampsRateAndSizesBlockBuffers)
{
    const RateCase& c = GetParam();
    ReverbEngine engine(kSeed);
    engine.prepare(c.requested, EngineTest::kTestMaxSeconds);
    ASSERT_TRUE(engine.isPrepared());
    EXPECT_EQ(engine.getSampleRate(), c.stored);
    EXPECT_EQ(engine.getInternalInL().size(), c.internalCapacity);
    EXPECT_EQ(engine.getInternalOutR().size(), c.internalCapacity);
    EXPECT_EQ(engine.getInputFilterR().coefficient, c.hostCoefficient);
    EXPECT_EQ(engine.getOutputFilterL().coefficient, c.hostCoefficient);
}

INSTANTIATE_TEST_SUITE_P(
    HostRates, ReverbEnginePrepareRate,
    ::testing::Values(RateCase{44100.0, 44100.0, 4522, 0.75943345f},
                      RateCase{48000.0, 48000.0, 4160, 0.72990918f},
                      RateCase{96000.0, 96000.0, 2112, 0.48029736f},
                      RateCase{22050.0, 22050.0, 8980, 0.94212776f},
                      RateCase{192000.0, 192000.0, 1088, 0.27909595f},
                      RateCase{kNaNRate, 22050.0, 8980, 0.94212776f},
                      RateCase{0.0, 22050.0, 8980, 0.94212776f},
                      RateCase{16000.0, 22050.0, 8980, 0.94212776f},
                      RateCase{384000.0, 192000.0, 1088, 0.27909595f},
                      RateCase{kInfiniteRate, 192000.0, 1088, 0.27909595f}),
    [](const ::testing::TestParamInfo<RateCase>& paramInfo) {
        const double rate = paramInfo.param.requested;
        if (std::isnan(rate))
            return std::string("NaN");
        if (std::isinf(rate))
            return std::string("Infinity");
        return std::to_string(static_cast<long long>(rate)) + "Hz";
    });

TEST(ReverbEnginePrepare, SecondPrepareAtAnotherRateSilencesAndKeepsSetUp)
{
    ReverbEngine engine(kSeed);
    engine.prepare(44100.0, 10.0f);
    excite(engine);
    const EngineSetUp before = setUpOf(engine);

    engine.prepare(96000.0, 10.0f);
    ASSERT_TRUE(engine.isPrepared());
    expectSilent(engine);
    EXPECT_TRUE(setUpOf(engine) == before);
    EXPECT_EQ(engine.getSampleRate(), 96000.0);
    EXPECT_EQ(engine.getInternalInR().size(), 2112u);
    EXPECT_EQ(engine.getInputFilterL().coefficient, 0.48029736f);
    EXPECT_EQ(engine.getCombR()[11].length(), 242401);
    EXPECT_EQ(engine.getFilteredInR().size(), 8192u);
}

TEST(ReverbEngineReset, SilencesAndKeepsSetUp)
{
    ReverbEngine engine(kSeed);
    engine.prepare(48000.0, 10.0f);
    excite(engine);
    const EngineSetUp before = setUpOf(engine);
    ASSERT_NE(engine.getCombL()[0].writePos, 0);

    engine.reset();
    expectSilent(engine);
    EXPECT_TRUE(setUpOf(engine) == before);
    EXPECT_EQ(engine.getSampleRate(), 48000.0);
    EXPECT_EQ(engine.getMaxDelaySamples(), 242400);
    EXPECT_EQ(engine.getCombL()[0].length(), 242401);
    EXPECT_EQ(engine.getInternalOutL().size(), 4160u);
}

TEST(ReverbEnginePrepare, SmallCapacityBoundsCombDelays)
{
    ReverbEngine engine(kSeed);
    engine.prepare(48000.0, 0.0f);
    ASSERT_TRUE(engine.isPrepared());
    ASSERT_EQ(engine.getMaxDelaySamples(), 2400);
    excite(engine);
    for (std::size_t c = 0; c < kMaxCombs; ++c)
    {
        EXPECT_LE(engine.getCombL()[c].delaySamples, 2399) << "comb " << c;
        EXPECT_LE(engine.getCombR()[c].delaySamples, 2399) << "comb " << c;
    }
    EXPECT_EQ(engine.getCombL()[0].delaySamples, 1026);  // within the capacity: unchanged
}

void expectUnpreparedAndEmpty(ReverbEngine& engine)
{
    EXPECT_FALSE(engine.isPrepared());
    EXPECT_EQ(engine.getMaxDelaySamples(), 0);
    for (std::size_t c = 0; c < kMaxCombs; ++c)
    {
        EXPECT_EQ(engine.getCombL()[c].ringBuffer.capacity(), 0u) << "comb " << c;
        EXPECT_EQ(engine.getCombR()[c].ringBuffer.capacity(), 0u) << "comb " << c;
    }
    EXPECT_EQ(engine.getAllpassR()[3].ringBuffer.capacity(), 0u);
    EXPECT_EQ(engine.getPreDelayR().ringBuffer.capacity(), 0u);
    EXPECT_EQ(engine.getReflections().ringBuffer.capacity(), 0u);
    EXPECT_EQ(engine.getReflections().ringSize, 0);
    EXPECT_EQ(engine.getFilteredInL().capacity(), 0u);
    EXPECT_EQ(engine.getInternalOutR().capacity(), 0u);

    // An unprepared engine writes nothing.
    std::vector<float> input(64, 0.5f);
    std::vector<float> outL(64, 7.0f);
    std::vector<float> outR(64, 7.0f);
    processMode(engine, kModeTable[0], input.data(), outL.data(), input.data(), outR.data(),
                64);
    EXPECT_TRUE(std::all_of(outL.begin(), outL.end(), [](float x) { return x == 7.0f; }));
    EXPECT_TRUE(std::all_of(outR.begin(), outR.end(), [](float x) { return x == 7.0f; }));
}

TEST(ReverbEnginePrepare, UnusableCapacityLeavesEngineUnprepared)
{
    // NaN, a negative capacity, and capacities beyond 32 bits.
    for (const float maxSeconds : {kNaN, -1.0f, 1.0e6f, kInfinity, -kInfinity})
    {
        SCOPED_TRACE("maxSeconds " + std::to_string(maxSeconds));
        ReverbEngine engine(kSeed);
        engine.prepare(48000.0, EngineTest::kTestMaxSeconds);
        ASSERT_TRUE(engine.isPrepared());
        engine.prepare(48000.0, maxSeconds);
        expectUnpreparedAndEmpty(engine);

        engine.prepare(48000.0, EngineTest::kTestMaxSeconds);
        EXPECT_TRUE(engine.isPrepared());
    }
}

#if defined(__linux__)
// Address space of this process in bytes, from /proc.
std::size_t addressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * 4096u;
}

// Runs in a child process: with the address space capped, a prepare that needs far more than
// the cap fails part-way through its allocations; the engine must free what it had, stay
// unprepared, and prepare normally once memory is available again.
void prepareWithCappedAddressSpace()
{
    ReverbEngine engine(kSeed);
    engine.prepare(48000.0, 10.0f);
    if (!engine.isPrepared())
        std::exit(2);

    const std::size_t cap = addressSpaceInUse() + (96u << 20);
    const rlimit limit{cap, cap};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        std::exit(3);
    engine.prepare(48000.0, 200.0f);  // 24 comb rings of 19 MB: runs out after a few
    if (engine.isPrepared() || engine.getCombL()[0].ringBuffer.capacity() != 0
        || engine.getFilteredInL().capacity() != 0)
        std::exit(4);

    engine.prepare(48000.0, 10.0f);  // 23 MB: fits the cap again
    std::exit(engine.isPrepared() ? 0 : 5);
}

TEST(ReverbEnginePrepareDeathTest, AllocationFailureLeavesEngineUnprepared)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the cap allows";
#endif
    EXPECT_EXIT(prepareWithCappedAddressSpace(), ::testing::ExitedWithCode(0), "");
}
#endif

} // namespace
} // namespace Zelvo
