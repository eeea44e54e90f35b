// Writes a stereo buffer as an Ogg Vorbis file with libvorbisenc (variable bit rate).
// The sample count is kept exact, so decoded lengths match what was rendered.
#pragma once

#include <string>

#include "Dsp.h"

namespace sg {

// quality: Vorbis VBR quality −0.1 … 1.0. Returns false with a message on failure.
bool writeOgg(const std::string& path, const Buffer& buf, float quality, uint32_t serial, std::string* error);

}  // namespace sg
