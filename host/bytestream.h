#pragma once

#include "public.sdk/source/common/memorystream.h"

#include "pluginterfaces/base/smartpointer.h"

#include <cstdint>
#include <vector>

namespace Zelvo::Host {

/** A stream holding the bytes, positioned at its start, as a host hands saved state to
    setState and setComponentState. */
Steinberg::IPtr<Steinberg::MemoryStream> streamOf (const std::vector<std::uint8_t>& bytes);

} // namespace Zelvo::Host
