/*
 * Checks the values the processor and controller share: two class ids, the mapping from a peak to
 * a 0..1 meter value and back to decibels, the layout of MeterValues, and the component state. The
 * meter cases trace a scale 84 dB wide, from -72 dB at 0 to +12 dB at 1, so a value is (dB + 72) /
 * 84, kept within 0..1. The state tests write a mode into a MemoryStream, rewind it and read the
 * mode back. They also check that reading a mode consumes exactly four bytes and leaves the mode
 * alone when it cannot.
 */
#include "host/bytestream.h"
#include "processor/meterscale.h"
#include "processor/quorlmontids.h"

#include "public.sdk/source/common/memorystream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace Steinberg;

namespace {

TEST (QuorlmontIds, ClassIdsAreTwoDifferentValidIds)
{
	EXPECT_TRUE (Zelvo::kQuorlmontProcessorUID.isValid ());
	EXPECT_TRUE (Zelvo::kQuorlmontControllerUID.isValid ());
	EXPECT_NE (Zelvo::kQuorlmontProcessorUID, Zelvo::kQuorlmontControllerUID);
}

// The sign of a peak is ignored and NaN gives 0. A peak of 1 (0 dB) gives 72/84 ≈ 0.857; 0.5 (≈
// -6.02 dB) gives 65.98/84 ≈ 0.785; 10^0.6 ≈ 3.98 (+12 dB) and anything louder give 1; 2.5e-4
// (about -72.04 dB) gives 0.
TEST (QuorlmontIds, MeterValueFromPeak)
{
	const float nan = std::numeric_limits<float>::quiet_NaN ();
	const float infinity = std::numeric_limits<float>::infinity ();
	struct Case
	{
		const char* name;
		float peak;
		float expected;
	};
	const Case cases[] = {
	    {"silence", 0.0f, 0.0f},
	    {"negative zero", -0.0f, 0.0f},
	    {"NaN", nan, 0.0f},
	    {"0 dB", 1.0f, static_cast<float> (72.0 / 84.0)},
	    {"0 dB, negative", -1.0f, static_cast<float> (72.0 / 84.0)},
	    {"-6 dB", 0.5f, static_cast<float> ((72.0 - 20.0 * std::log10 (2.0)) / 84.0)},
	    {"+6 dB", 2.0f, static_cast<float> ((72.0 + 20.0 * std::log10 (2.0)) / 84.0)},
	    {"+12 dB and more", 4.0f, 1.0f},
	    {"exactly +12 dB", static_cast<float> (std::pow (10.0, 0.6)), 1.0f},
	    {"infinity", infinity, 1.0f},
	    {"just under -72 dB", 2.5e-4f, 0.0f},
	    {"about -72 dB", static_cast<float> (std::pow (10.0, -3.6)), 0.0f},
	};
	for (const Case& c : cases)
		EXPECT_NEAR (Zelvo::meterValueFromPeak (c.peak), c.expected, 1e-6f)
		    << c.name << ": peak " << c.peak;
	EXPECT_NEAR (Zelvo::meterValueFromPeak (1.0f), 0.857f, 5e-4f);
	EXPECT_NEAR (Zelvo::meterValueFromPeak (0.5f), 0.785f, 5e-4f);
	EXPECT_NEAR (Zelvo::meterValueFromPeak (2.0f), 0.929f, 5e-4f);
}

// The inverse, dB = value * 84 - 72: 0.5 gives -30 and 0.75 gives -9, compared exactly.
TEST (QuorlmontIds, DecibelsFromMeterValue)
{
	struct Case
	{
		float value;
		double expectedDb;
	};
	const Case cases[] = {{0.0f, -72.0}, {0.5f, -30.0}, {0.75f, -9.0}, {1.0f, 12.0}};
	for (const Case& c : cases)
		EXPECT_EQ (Zelvo::decibelsFromMeterValue (c.value), c.expectedDb)
		    << "meter value " << c.value;
}

// The values are copied as raw bytes, so MeterValues must hold four floats in declared order with
// nothing between them.
TEST (QuorlmontIds, MeterValuesTravelAsFourFloatsInOrder)
{
	const Zelvo::MeterValues values {0.5f, 0.25f, 1.0f, 0.0f};
	float asArray[4];
	std::memcpy (asArray, &values, sizeof (values));
	EXPECT_EQ (asArray[0], 0.5f);
	EXPECT_EQ (asArray[1], 0.25f);
	EXPECT_EQ (asArray[2], 1.0f);
	EXPECT_EQ (asArray[3], 0.0f);
}

// Copies the stream's whole contents from its start, whatever its current position.
std::vector<uint8> bytesOf (MemoryStream& stream)
{
	const auto* data = reinterpret_cast<const uint8*> (stream.getData ());
	return std::vector<uint8> (data, data + stream.getSize ());
}

// Low byte first: -1 becomes four 0xFF bytes, and 0x02000000 puts its 2 in the last byte.
TEST (QuorlmontIds, StateIsOneLittleEndianInt32)
{
	struct Case
	{
		int32_t mode;
		std::vector<uint8> bytes;
	};
	const Case cases[] = {
	    {0, {0, 0, 0, 0}},          {2, {2, 0, 0, 0}},
	    {4, {4, 0, 0, 0}},          {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
	    {0x02000000, {0, 0, 0, 2}},
	};
	for (const Case& c : cases)
	{
		MemoryStream stream;
		EXPECT_TRUE (Zelvo::writeComponentState (stream, c.mode));
		EXPECT_EQ (bytesOf (stream), c.bytes) << "mode " << c.mode;

		// Writing left the position at the end, so the stream is rewound first; read starts at
		// 12345 so the check shows it was overwritten.
		stream.seek (0, IBStream::kIBSeekSet, nullptr);
		int32_t read = 12345;
		EXPECT_TRUE (Zelvo::readComponentState (stream, read));
		EXPECT_EQ (read, c.mode);
	}
}

// A failed read keeps the sentinel 7 but still consumes the bytes it found, leaving the position
// at 3 after three bytes; an eight-byte stream stops at 4.
TEST (QuorlmontIds, ReadingStateNeedsFourBytesAndReadsNoMore)
{
	struct Case
	{
		const char* name;
		std::vector<uint8> bytes;
		bool read;
		int32_t mode;
		int64 positionAfter;
	};
	const Case cases[] = {
	    {"empty stream", {}, false, 7, 0},
	    {"three bytes", {2, 0, 0}, false, 7, 3},
	    {"four bytes", {3, 0, 0, 0}, true, 3, 4},
	    {"eight bytes", {1, 0, 0, 0, 4, 0, 0, 0}, true, 1, 4},
	};
	for (const Case& c : cases)
	{
		IPtr<MemoryStream> stream = Zelvo::Host::streamOf (c.bytes);
		int32_t mode = 7;
		EXPECT_EQ (Zelvo::readComponentState (*stream, mode), c.read) << c.name;
		EXPECT_EQ (mode, c.mode) << c.name;
		int64 position = -1;
		stream->tell (&position);
		EXPECT_EQ (position, c.positionAfter) << c.name;
	}
}

} // namespace
