// The reverb engine's constant data: the five mode rows, the early-reflection patterns, the
// comb primes, the diffuser delays, the engine's dimensions and its limits. Read-only, shared
// by every engine instance and every thread.
#pragma once

#include <array>
#include <cstdint>

namespace Zelvo {

// One mode's engine settings, in the order in which ReverbEngine::process takes them.
struct ModeSettings
{
	float preDelayMs;           // pre-delay in front of the reverb, milliseconds
	float dampingHz;            // corner of the low-pass in every comb's feedback path, hertz
	std::int32_t combCount;     // comb filters per channel; 0 or less: no late reverb
	float feedback;             // comb feedback gain, linear
	float diffusion;            // all-pass diffuser coefficient, linear
	std::int32_t reflectionSet; // index into kEarlyReflectionSets
	float reflectionLevel;      // weight of the early reflections in the mix, linear
	float lateLevel;            // weight of the late reverb in the mix, linear
	float combBaseMs;           // added to every comb delay, milliseconds
};

// One row per reverb mode, in mode index order: Room, Plate, Hall, Cathedral, Cosmos.
inline constexpr std::array<ModeSettings, 5> kModeTable {{
    // preDelayMs dampingHz combs feedback diffusion set reflLevel lateLevel combBaseMs
    {17.0f, 7500.0f, 4, 0.62f, 0.64f, 0, 0.26f, 0.33f, 7.0f},   // Room
    {0.0f, 7100.0f, 8, 0.77f, 0.75f, 1, 0.1f, 0.55f, 8.5f},     // Plate
    {25.0f, 7500.0f, 10, 0.82f, 0.72f, 2, 0.22f, 0.39f, 18.0f}, // Hall
    {36.5f, 7000.0f, 10, 0.91f, 0.75f, 3, 0.15f, 0.66f, 25.0f}, // Cathedral
    {65.0f, 9500.0f, 12, 0.91f, 0.78f, 4, 0.2f, 0.6f, 32.0f},   // Cosmos
}};

// ---- Dimensions ----------------------------------------------------------------------------

inline constexpr std::int32_t kInternalSampleRate = 24000; // Hz: the rate the reverb runs at
inline constexpr std::int32_t kMaxCombs = 12;              // comb filters per channel
inline constexpr std::int32_t kMaxReflectionTaps = 8;      // taps per early-reflection set
inline constexpr std::int32_t kMaxEngineBlock = 8192;      // host samples handled per process call
inline constexpr std::int32_t kDiffuserStages = 4; // all-pass diffusers in series per channel

// The internal stages run a span of up to kMaxSpan internal samples at a time, and every span
// buffer holds that many. No line may run a span in which it reads what it writes (see the
// lines' longestSpan); over the mode table the shortest such span is a diffuser's 80 samples,
// and 64 is the largest multiple of 16 (the widest step of the vector loops, so no sample is
// left to their scalar tails) below it: every mode runs whole spans. The span buffers, on the
// stack, then take about 14 KB at the deepest (two rows for each comb of both banks), which a
// first-level data cache holds.
inline constexpr std::int32_t kMaxSpan = 64;

// Ring lengths and delay limits, internal samples.
inline constexpr std::int32_t kDiffuserRingLength = 1201;  // diffuser delays up to 50 ms
inline constexpr std::int32_t kPreDelayCapacity = 3600;    // pre-delay rings of 3601, up to 150 ms
inline constexpr std::int32_t kReflectionRingSize = 12001; // reflection taps up to 500 ms
inline constexpr std::int32_t kMaxPreDelaySamples = 2880;  // 120 ms
inline constexpr std::int32_t kMinCombDelay = 10;          // shortest comb delay
inline constexpr std::int32_t kCombHeadroomSamples = 2400; // 0.1 s on top of the comb capacity
inline constexpr std::int32_t kInternalBlockMargin = 64;   // so the down-conversion never fills

// ---- Limits ----------------------------------------------------------------------------------

// The engine takes any host rate, settings and input, and holds what it makes of them to
// these bounds (a NaN setting takes the upper one).

// Host rates outside these run at the nearer one, NaN at the lower.
inline constexpr double kMinHostRate = 22050.0;  // Hz
inline constexpr double kMaxHostRate = 192000.0; // Hz
// Host samples beyond this magnitude (about +180 dBFS) are no audio; like NaN and infinity
// they enter as silence, which keeps every sum inside the engine far from overflow.
inline constexpr float kMaxInputMagnitude = 1.0e9f;

inline constexpr float kMaxFeedback = 0.98f;     // comb feedback: below 1, so every comb decays
inline constexpr float kMaxDiffusion = 0.85f;    // all-pass coefficient
inline constexpr float kMaxDampingHz = 10000.0f; // damping corner
inline constexpr float kMinDamping = 0.02f;      // coefficient of the damping low-pass
inline constexpr float kMaxDamping = 0.98f;

// A value to be stored in a comb that is not strictly inside this bound (or NaN) is stored as
// 0, so the feedback loop can neither blow up nor hold a non-finite value.
inline constexpr float kCombStoreLimit = 4.0f;
inline constexpr float kLateLimit = 4.0f;   // magnitude of the late reverb entering its filters
inline constexpr float kOutputLimit = 2.0f; // the quantiser's range, after the output gain

// ---- Early reflections -----------------------------------------------------------------------

struct EarlyReflectionTap
{
	float delayMs;   // behind the mono signal entering the reflection line, milliseconds
	float gainLeft;  // linear
	float gainRight; // linear
};

// The first tapCount taps are used; the rest are zero and never read.
struct EarlyReflectionSet
{
	std::int32_t tapCount;
	std::array<EarlyReflectionTap, kMaxReflectionTaps> taps;
};

// Set n belongs to kModeTable row n. Delays rise from tap to tap.
inline constexpr std::array<EarlyReflectionSet, 5> kEarlyReflectionSets {{
    {6,
     {{{3.1f, 0.4f, 0.34f},
       {7.3f, 0.33f, 0.38f},
       {11.7f, 0.28f, 0.25f},
       {16.1f, 0.21f, 0.24f},
       {19.8f, 0.15f, 0.13f},
       {24.3f, 0.09f, 0.11f}}}},
    {5,
     {{{1.7f, 0.36f, 0.33f},
       {4.3f, 0.34f, 0.36f},
       {7.9f, 0.31f, 0.29f},
       {11.3f, 0.28f, 0.31f},
       {16.7f, 0.24f, 0.22f}}}},
    {7,
     {{{8.3f, 0.36f, 0.3f},
       {15.7f, 0.3f, 0.34f},
       {22.1f, 0.25f, 0.22f},
       {29.9f, 0.2f, 0.24f},
       {37.3f, 0.16f, 0.14f},
       {44.7f, 0.11f, 0.13f},
       {53.1f, 0.07f, 0.06f}}}},
    {8,
     {{{12.1f, 0.32f, 0.26f},
       {21.7f, 0.28f, 0.31f},
       {31.3f, 0.23f, 0.2f},
       {41.9f, 0.19f, 0.22f},
       {52.7f, 0.15f, 0.13f},
       {61.3f, 0.11f, 0.13f},
       {71.9f, 0.07f, 0.06f},
       {79.3f, 0.04f, 0.05f}}}},
    {6,
     {{{15.3f, 0.28f, 0.22f},
       {31.7f, 0.24f, 0.27f},
       {49.1f, 0.19f, 0.16f},
       {63.9f, 0.14f, 0.17f},
       {78.3f, 0.09f, 0.07f},
       {91.7f, 0.05f, 0.06f}}}},
}};

// ---- Combs and diffusers ---------------------------------------------------------------------

// The primes from 31 to 173. Comb c of either channel uses entry (7c + 3) mod 30, so that the
// twelve combs get 43, 73, 107, 149, 37, 67, 101, 137, 173, 59, 89, 127.
inline constexpr std::array<std::int32_t, 30> kCombPrimes {
    31,  37,  41,  43,  47,  53,  59,  61,  67,  71,  73,  79,  83,  89,  97,
    101, 103, 107, 109, 113, 127, 131, 137, 139, 149, 151, 157, 163, 167, 173};

// Delays of the chained all-pass diffusers, internal samples; each right delay is one sample
// longer than its left partner.
struct DiffuserDelays
{
	std::array<std::int32_t, kDiffuserStages> left;
	std::array<std::int32_t, kDiffuserStages> right;
};
inline constexpr DiffuserDelays kDiffuserDelays {{80, 138, 214, 94}, {81, 139, 215, 95}};

} // namespace Zelvo
