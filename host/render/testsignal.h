#pragma once

#include "host/render/audiobuffer.h"

namespace Zelvo::Render {

/** The built-in test signal, stereo, one second long: a plucked A major chord that decays over
    half a second, then a short click on each channel in turn (left at 0.6 s, right at 0.8 s),
    then silence. It shows both the reverb's tail and its stereo image. */
AudioBuffer makeTestSignal (double sampleRate);

} // namespace Zelvo::Render
