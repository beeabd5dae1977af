/*
 * Passes parameter points from one adding thread to one taking thread through a ring indexed by
 * two ever-growing counters. Each side writes only its own counter and reads the other's with
 * acquire ordering, which makes the slot writes visible.
 */
#include "host/parameterpointqueue.h"

namespace Zelvo::Host {

using namespace Steinberg;
using namespace Steinberg::Vst;

bool ParameterPointQueue::add (ParamID id, ParamValue value, int32 sampleOffset)
{
	const std::size_t count = added.load (std::memory_order_relaxed);
	// The unsigned difference counts the waiting points even after the counters wrap. For example,
	// added 300 and taken 44 give 256, which means full.
	if (count - taken.load (std::memory_order_acquire) == kCapacity)
		return false;
	points[count % kCapacity] = {id, value, sampleOffset};
	added.store (count + 1, std::memory_order_release);
	return true;
}

void ParameterPointQueue::takeInto (ParameterChanges& changes)
{
	const std::size_t first = taken.load (std::memory_order_relaxed);
	const std::size_t end = added.load (std::memory_order_acquire);
	for (std::size_t next = first; next != end; ++next)
	{
		const Point& point = points[next % kCapacity];
		int32 index = 0;
		if (IParamValueQueue* queue = changes.addParameterData (point.id, index))
			queue->addPoint (point.sampleOffset, point.value, index);
	}
	taken.store (end, std::memory_order_release);
}

} // namespace Zelvo::Host
