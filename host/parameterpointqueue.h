#pragma once

#include "public.sdk/source/vst/hosting/parameterchanges.h"

#include <array>
#include <atomic>
#include <cstddef>

namespace Zelvo::Host {

/** Parameter points on their way from the thread that edits (the host's UI thread) to the one
    that processes (its audio thread): a ring of fixed capacity that one thread adds to while
    another takes from it, without a lock and without allocating. */
class ParameterPointQueue
{
public:
	static constexpr std::size_t kCapacity = 256;

	/** Adds a point; false, with nothing added, when kCapacity points wait already. */
	bool add (Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value,
	          Steinberg::int32 sampleOffset);
	/** Moves the waiting points, in the order they were added, into the block's changes. */
	void takeInto (Steinberg::Vst::ParameterChanges& changes);

private:
	struct Point
	{
		Steinberg::Vst::ParamID id = 0;
		Steinberg::Vst::ParamValue value = 0.0;
		Steinberg::int32 sampleOffset = 0;
	};

	std::array<Point, kCapacity> points {};
	/** How many points were ever added, and taken: only the adding thread writes added, only
	    the taking thread taken. */
	std::atomic<std::size_t> added {0};
	std::atomic<std::size_t> taken {0};
};

} // namespace Zelvo::Host
