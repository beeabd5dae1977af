#pragma once

#include "host/render/audiobuffer.h"

#include <string>

namespace Zelvo::Render {

/** Reads any file that libsndfile reads; false with the reason on failure. */
bool readAudioFile (const std::string& path, AudioBuffer& audio, std::string& error);
/** Writes a WAV file of 32-bit float samples; false with the reason on failure. */
bool writeWavFile (const std::string& path, const AudioBuffer& audio, std::string& error);

} // namespace Zelvo::Render
