/*
 * Builds a MemoryStream from the bytes, skipping the write when there are none, and rewinds it so
 * that a reader starts at the first byte.
 */
#include "host/bytestream.h"

namespace Zelvo::Host {

using namespace Steinberg;

IPtr<MemoryStream> streamOf (const std::vector<std::uint8_t>& bytes)
{
	IPtr<MemoryStream> stream = owned (new MemoryStream);
	int32 written = 0;
	if (!bytes.empty ())
		stream->write (const_cast<std::uint8_t*> (bytes.data ()),
		               static_cast<int32> (bytes.size ()), &written);
	stream->seek (0, IBStream::kIBSeekSet, nullptr);
	return stream;
}

} // namespace Zelvo::Host
