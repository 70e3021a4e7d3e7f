#include "platform/sim/sim_video.h"

#include <cmath>

namespace Engine {

std::optional<VideoInfo> SimVideoCatalog::Find(const VideoClip& clip, std::string& error) const {
    if (auto it = _known.find(clip.assetPath()); it != _known.end()) return it->second;
    if (_probe) return _probe(clip.fullPath(), error);
    error = "no metadata for " + clip.assetPath();
    return std::nullopt;
}

void SimVideoBackend::Open(const VideoClip& clip) {
    Close();
    std::string error;
    auto info = _catalog->Find(clip, error);
    if (!info) {
        _pendingAnswer = [this, error] {
            if (_callbacks.error) _callbacks.error(error);
        };
        return;
    }
    _pendingAnswer = [this, info] {
        _info = info;
        if (_callbacks.prepared) _callbacks.prepared(*info);
    };
}

void SimVideoBackend::Close() {
    _info.reset();
    _pendingAnswer = nullptr;
    _frame = -1;
    _position = 0;
    _ended = false;
}

void SimVideoBackend::Seek(std::int64_t frame) {
    if (!_info) return;
    _frame = std::clamp<std::int64_t>(frame, 0, std::max<std::int64_t>(0, _info->frameCount - 1));
    _position = static_cast<double>(_frame);
    _ended = false;
}

void SimVideoBackend::Advance(double realSeconds) {
    if (auto answer = std::exchange(_pendingAnswer, nullptr)) {
        answer();
        return;
    }
    if (!_info || !_playing || _ended) return;
    if (_frame < 0) {
        _frame = 0;
        _position = 0;
        return;
    }
    auto last = _info->frameCount - 1;
    _position += realSeconds * _speed * _info->frameRate;
    _frame = std::min<std::int64_t>(static_cast<std::int64_t>(std::floor(_position + 1e-9)), last);
    if (_frame >= last) {
        _ended = true;
        _playing = false;
        if (_callbacks.endReached) _callbacks.endReached();
    }
}

}  // namespace Engine
