#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <memory>
#include <vector>

namespace Steinberg {
namespace Vst {

// VST 3 interfaces have no virtual destructor by design: objects are destroyed through release.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
/** The points of one parameter within one block, ordered by sample offset.
    Owned by the host (its ParameterChanges); addRef and release do not count. */
class ParameterValueQueue : public IParamValueQueue
{
public:
	explicit ParameterValueQueue (ParamID id, int32 pointCapacity = 16);
	virtual ~ParameterValueQueue () = default;

	void setParamID (ParamID id) { paramID = id; }
	/** Drops all points; the memory stays for the next block. */
	void clear () { points.clear (); }

	//---IParamValueQueue---------
	ParamID PLUGIN_API getParameterId () SMTG_OVERRIDE;
	int32 PLUGIN_API getPointCount () SMTG_OVERRIDE;
	tresult PLUGIN_API getPoint (int32 index, int32& sampleOffset, ParamValue& value) SMTG_OVERRIDE;
	/** Inserts a point in sample-offset order; a point at an offset already present replaces
	    that point's value. */
	tresult PLUGIN_API addPoint (int32 sampleOffset, ParamValue value, int32& index) SMTG_OVERRIDE;

	//---FUnknown---------
	tresult PLUGIN_API queryInterface (const TUID interfaceId, void** obj) SMTG_OVERRIDE;
	uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return 1; }
	uint32 PLUGIN_API release () SMTG_OVERRIDE { return 1; }

private:
	struct Point
	{
		int32 sampleOffset;
		ParamValue value;
	};

	ParamID paramID;
	std::vector<Point> points;
};

/** The parameter changes of one block: one queue per changed parameter, reused from block to
    block so that filling them allocates nothing once the capacity is reached.
    Owned by the host; addRef and release do not count. */
class ParameterChanges : public IParameterChanges
{
public:
	explicit ParameterChanges (int32 maxParameters = 0);
	virtual ~ParameterChanges () = default;

	/** Makes room for this many queues. */
	void setMaxParameters (int32 maxParameters);
	/** Empties the list for the next block; the queues stay allocated. */
	void clearQueue ();

	//---IParameterChanges---------
	int32 PLUGIN_API getParameterCount () SMTG_OVERRIDE;
	IParamValueQueue* PLUGIN_API getParameterData (int32 index) SMTG_OVERRIDE;
	/** The queue of this parameter, added when the block has none yet. */
	IParamValueQueue* PLUGIN_API addParameterData (const ParamID& id, int32& index) SMTG_OVERRIDE;

	//---FUnknown---------
	tresult PLUGIN_API queryInterface (const TUID interfaceId, void** obj) SMTG_OVERRIDE;
	uint32 PLUGIN_API addRef () SMTG_OVERRIDE { return 1; }
	uint32 PLUGIN_API release () SMTG_OVERRIDE { return 1; }

private:
	std::vector<std::unique_ptr<ParameterValueQueue>> queues;
	int32 usedQueueCount = 0;
};
#pragma GCC diagnostic pop

} // namespace Vst
} // namespace Steinberg
