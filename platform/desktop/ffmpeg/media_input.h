#pragma once
// Opening a media file with FFmpeg: the container, probed, and a decoder for one of its
// streams. Errors come back as text that names the file.

#include <atomic>
#include <optional>
#include <string>

#include "platform/desktop/ffmpeg/ffmpeg_handles.h"

namespace Engine::Ffmpeg {

// The container at `path` with its streams probed. `stop`, when given, aborts blocking reads
// as soon as it is set.
std::optional<Format> OpenInput(const std::string& path, const std::atomic<bool>* stop, std::string& error);

// A decoder for `stream`, with `threads` decoding threads (0: as many as FFmpeg likes).
std::optional<Codec> OpenDecoder(const AVStream& stream, int threads, const std::string& path, std::string& error);

}  // namespace Engine::Ffmpeg
