/*
 * Implements the host-side containers for one block's parameter changes. ParameterChanges keeps a
 * growing pool of ParameterValueQueue objects and a count of those in use. clearQueue only resets
 * the count, and addParameterData hands out the next pooled queue after renaming and emptying it,
 * so blocks reuse memory. Both classes are owned by the host, so their reference counting does
 * nothing and queryInterface hands out this without adding a reference.
 */
#include "public.sdk/source/vst/hosting/parameterchanges.h"

#include <algorithm>

namespace Steinberg {
namespace Vst {
namespace {

template <typename Interface>
tresult queryOwnInterface (Interface* self, const TUID interfaceId, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	if (FUnknownPrivate::iidEqual (interfaceId, FUnknown::iid) ||
	    FUnknownPrivate::iidEqual (interfaceId, Interface::iid))
	{
		*obj = self;
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

} // namespace

ParameterValueQueue::ParameterValueQueue (ParamID id, int32 pointCapacity) : paramID (id)
{
	// A negative capacity is treated as zero.
	points.reserve (static_cast<size_t> (std::max (pointCapacity, 0)));
}

ParamID PLUGIN_API ParameterValueQueue::getParameterId ()
{
	return paramID;
}

int32 PLUGIN_API ParameterValueQueue::getPointCount ()
{
	return static_cast<int32> (points.size ());
}

tresult PLUGIN_API ParameterValueQueue::getPoint (int32 index, int32& sampleOffset,
                                                  ParamValue& value)
{
	if (index < 0 || index >= getPointCount ())
		return kInvalidArgument;
	const Point& point = points[static_cast<size_t> (index)];
	sampleOffset = point.sampleOffset;
	value = point.value;
	return kResultOk;
}

tresult PLUGIN_API ParameterValueQueue::addPoint (int32 sampleOffset, ParamValue value,
                                                  int32& index)
{
	// Binary search for the first point whose offset is not below sampleOffset. Example: with
	// offsets 0, 64, 128, adding at 64 replaces the value at index 1; adding at 100 inserts at
	// index 2 and moves 128 to index 3.
	const auto position = std::lower_bound (
	    points.begin (), points.end (), sampleOffset,
	    [] (const Point& point, int32 offset) { return point.sampleOffset < offset; });
	index = static_cast<int32> (position - points.begin ());
	if (position != points.end () && position->sampleOffset == sampleOffset)
		position->value = value;
	else
		points.insert (position, {sampleOffset, value});
	return kResultOk;
}

tresult PLUGIN_API ParameterValueQueue::queryInterface (const TUID interfaceId, void** obj)
{
	return queryOwnInterface<IParamValueQueue> (this, interfaceId, obj);
}

ParameterChanges::ParameterChanges (int32 maxParameters)
{
	setMaxParameters (maxParameters);
}

void ParameterChanges::setMaxParameters (int32 maxParameters)
{
	// Only grows; a smaller or negative count leaves the pool unchanged. New queues start with ID
	// 0 and room for 16 points.
	while (static_cast<int32> (queues.size ()) < maxParameters)
		queues.push_back (std::make_unique<ParameterValueQueue> (0));
}

void ParameterChanges::clearQueue ()
{
	// Queues past the count keep their old points until addParameterData clears them on reuse.
	usedQueueCount = 0;
}

int32 PLUGIN_API ParameterChanges::getParameterCount ()
{
	return usedQueueCount;
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData (int32 index)
{
	// Pooled queues beyond the used count are not visible to the plug-in.
	if (index < 0 || index >= usedQueueCount)
		return nullptr;
	return queues[static_cast<size_t> (index)].get ();
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData (const ParamID& id, int32& index)
{
	// Linear search among the used queues, so each parameter ID gets one queue per block.
	for (int32 i = 0; i < usedQueueCount; ++i)
	{
		if (queues[static_cast<size_t> (i)]->getParameterId () == id)
		{
			index = i;
			return queues[static_cast<size_t> (i)].get ();
		}
	}
	// Allocates a new queue only when every pooled one is in use.
	setMaxParameters (usedQueueCount + 1);
	ParameterValueQueue* queue = queues[static_cast<size_t> (usedQueueCount)].get ();
	queue->setParamID (id);
	queue->clear ();
	index = usedQueueCount++;
	return queue;
}

tresult PLUGIN_API ParameterChanges::queryInterface (const TUID interfaceId, void** obj)
{
	return queryOwnInterface<IParameterChanges> (this, interfaceId, obj);
}

} // namespace Vst
} // namespace Steinberg
