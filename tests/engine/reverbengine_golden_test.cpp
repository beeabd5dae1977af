// A short excerpt of the engine's output for a fixed dither seed and input, kept to catch any
// change of the signal path, however small.
//
// To regenerate after an intended change of the sound, run
//   build/tests/engine/engine_tests --gtest_filter=ReverbEngineGolden.*
// and paste the arrays that the failing test prints over kGoldenLeft and kGoldenRight below.
#include "enginetesthelpers.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <vector>

namespace Zelvo {
namespace {

// Hall at 44.1 kHz: 10 ms of noise, then silence, in blocks of 512 samples. The excerpt starts
// 100 ms in, where the early reflections and the first comb echoes overlap.
constexpr std::size_t kExcerptStart = 4410;
constexpr std::size_t kExcerptLength = 24;

EngineTest::StereoBuffer renderGoldenInput ()
{
	ReverbEngine engine (EngineTest::kSeed);
	engine.prepare (44100.0, EngineTest::kTestMaxSeconds);
	const EngineTest::StereoBuffer input =
	    EngineTest::noiseBurst (kExcerptStart + kExcerptLength, 441, 0.5f);
	return EngineTest::render (engine, kModeTable[2], input, 512);
}

// clang-format off
constexpr std::array<float, kExcerptLength> kGoldenLeft{
    -0x1.2d1414p-10f, 0x1.d83a76p-8f, 0x1.e019ap-7f, 0x1.ec5c74p-8f,
    0x1.91b6ep-14f, -0x1.644024p-11f, -0x1.6fcd2ap-8f, -0x1.204896p-6f,
    -0x1.33299cp-6f, -0x1.59ac38p-7f, -0x1.bf30f8p-8f, -0x1.773bp-8f,
    0x1.55f54cp-8f, 0x1.f56bbcp-7f, 0x1.a9cbcp-9f, -0x1.ba033cp-8f,
    0x1.041406p-10f, 0x1.ef45dap-8f, 0x1.ecf92cp-8f, 0x1.093e44p-10f,
    -0x1.474faap-7f, -0x1.b227acp-7f, -0x1.91ff14p-7f, -0x1.424388p-7f,
};
constexpr std::array<float, kExcerptLength> kGoldenRight{
    -0x1.048824p-8f, -0x1.1b6856p-7f, -0x1.a68f5cp-7f, -0x1.3ed21ep-7f,
    -0x1.fa3f68p-9f, 0x1.2af6f4p-8f, 0x1.8e22e6p-8f, -0x1.0457acp-9f,
    -0x1.ecb4e8p-9f, 0x1.3e6c6ep-11f, 0x1.40a9fcp-8f, 0x1.2058bcp-7f,
    0x1.fb99ccp-8f, 0x1.6e347ep-8f, 0x1.27d1ep-8f, 0x1.279188p-10f,
    -0x1.20f9aap-7f, -0x1.081b98p-6f, -0x1.24e268p-6f, -0x1.9032c6p-7f,
    -0x1.23ed4ep-10f, 0x1.7c4c7p-11f, -0x1.49abbp-9f, -0x1.4ddeeap-7f,
};

// clang-format on

void printAsSource (const char* name, const std::vector<float>& channel)
{
	std::printf ("constexpr std::array<float, kExcerptLength> %s{\n", name);
	for (std::size_t i = 0; i < kExcerptLength; ++i)
		std::printf ("%s%af,%s", i % 4 == 0 ? "    " : " ",
		             static_cast<double> (channel[kExcerptStart + i]), i % 4 == 3 ? "\n" : "");
	std::printf ("};\n");
}

TEST (ReverbEngineGolden, HallExcerptWithFixedSeed)
{
	const EngineTest::StereoBuffer output = renderGoldenInput ();
	for (std::size_t i = 0; i < kExcerptLength; ++i)
	{
		EXPECT_EQ (output.left[kExcerptStart + i], kGoldenLeft[i])
		    << "left sample " << kExcerptStart + i;
		EXPECT_EQ (output.right[kExcerptStart + i], kGoldenRight[i])
		    << "right sample " << kExcerptStart + i;
	}
	if (HasFailure ())
	{
		std::printf ("The excerpt as it is now:\n");
		printAsSource ("kGoldenLeft", output.left);
		printAsSource ("kGoldenRight", output.right);
	}
}

} // namespace
} // namespace Zelvo
