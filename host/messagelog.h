#pragma once

#include "pluginterfaces/vst/ivstmessage.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Zelvo::Host {

/** What a message carried, as the host saw it pass: its ID and its "data" attribute. */
struct RecordedMessage
{
	static constexpr std::size_t kMaxIdLength = 63;
	static constexpr std::size_t kMaxDataBytes = 64;

	std::array<char, kMaxIdLength + 1> id {};
	/** The full size of "data"; only the first kMaxDataBytes bytes are kept. */
	std::uint32_t dataSize = 0;
	bool hasData = false;
	std::array<std::uint8_t, kMaxDataBytes> data {};
};

/** Records messages without allocating once it is made: up to its capacity in order, and
    always the last one and the total count. */
class MessageLog
{
public:
	explicit MessageLog (std::size_t capacity) { recorded.reserve (capacity); }

	void record (Steinberg::Vst::IMessage& message);
	void clear ();

	/** The messages recorded so far, up to the capacity. */
	const std::vector<RecordedMessage>& messages () const { return recorded; }
	/** All messages seen, including those beyond the capacity. */
	std::size_t totalCount () const { return total; }
	/** The last message seen; null before the first. */
	const RecordedMessage* last () const { return total > 0 ? &lastMessage : nullptr; }

private:
	std::vector<RecordedMessage> recorded;
	RecordedMessage lastMessage;
	std::size_t total = 0;
};

} // namespace Zelvo::Host
