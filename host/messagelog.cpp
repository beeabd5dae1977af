/*
 * Turns each passing message into a fixed-size entry with its ID and the first bytes of its "data"
 * attribute. The last entry and the count are updated every time, but the entry is appended only
 * while reserved room remains.
 */
#include "host/messagelog.h"

#include <algorithm>
#include <cstring>

namespace Zelvo::Host {

void MessageLog::record (Steinberg::Vst::IMessage& message)
{
	RecordedMessage entry;
	if (const char* id = message.getMessageID ())
		std::strncpy (entry.id.data (), id, RecordedMessage::kMaxIdLength);
	if (Steinberg::Vst::IAttributeList* attributes = message.getAttributes ())
	{
		const void* data = nullptr;
		Steinberg::uint32 size = 0;
		if (attributes->getBinary ("data", data, size) == Steinberg::kResultOk)
		{
			entry.hasData = true;
			entry.dataSize = size;
			std::memcpy (entry.data.data (), data,
			             std::min<std::size_t> (size, RecordedMessage::kMaxDataBytes));
		}
	}
	lastMessage = entry;
	++total;
	if (recorded.size () < recorded.capacity ())
		recorded.push_back (entry);
}

void MessageLog::clear ()
{
	recorded.clear ();
	total = 0;
}

} // namespace Zelvo::Host
