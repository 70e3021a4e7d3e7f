#pragma once
// Audio files (WAV, Ogg, MP3 and whatever else FFmpeg reads) decoded whole, for the mixer.

#include <memory>
#include <string>

#include "platform/desktop/ffmpeg/decoded_sound.h"

namespace Engine {

// None, with a message that names the file, when the file holds no sound that decodes.
std::shared_ptr<const DecodedSound> DecodeAudioFile(const std::string& path, std::string& error);

}  // namespace Engine
