/*
 * Simulates playback by turning elapsed seconds into frame numbers. Open and Seek only leave a
 * request, which Advance carries out: first the answer to an open, then a seek, then the start
 * frame, then normal progress. The callbacks therefore run inside Advance.
 */
#include "platform/sim/sim_video.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

std::optional<VideoInfo> SimVideoCatalog::Find(const VideoClip& clip, std::string& error) const {
    // Metadata that was set wins over the probe, even when the file exists.
    if (auto it = _known.find(clip.assetPath()); it != _known.end()) return it->second;
    if (_probe) return _probe(clip.fullPath(), error);
    error = "no metadata for " + clip.assetPath();
    return std::nullopt;
}

void SimVideoBackend::Open(const VideoClip& clip, std::int64_t startFrame) {
    Close();
    _clip = &clip;
    _startFrame = startFrame;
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

// Leaves the picture, the playing flag and the speed alone, so they carry over to the next Open.
void SimVideoBackend::Close() {
    _info.reset();
    _pendingAnswer = nullptr;
    _seekTarget.reset();
    _frame = -1;
    _position = 0;
    _ended = false;
}

void SimVideoBackend::Seek(std::int64_t frame) {
    if (!_info) return;
    // With 100 frames a seek to 250 lands on 99. The inner max keeps the upper bound at 0 for a
    // clip of no frames, since clamp needs ordered bounds.
    _seekTarget = std::clamp<std::int64_t>(frame, 0, std::max<std::int64_t>(0, _info->frameCount - 1));
    _frame = -1;
    _ended = false;
}

void SimVideoBackend::Show(std::int64_t frame) {
    _frame = frame;
    _picture.frame = frame;
    _picture.time = _info->frameRate > 0 ? static_cast<double>(frame) / _info->frameRate : 0;
    _picture.clip = _clip;
    if (!_shown) {
        _picture.width = _picture.height = 2;
        for (int p = 0; p < 3; ++p) {
            const int side = p == 0 ? 2 : 1;
            _picture.planes[p].assign(static_cast<std::size_t>(side * side), 128);
            _picture.pitches[p] = side;
        }
        _shown = true;
    }
}

void SimVideoBackend::CheckEnd() {
    if (!_playing || _frame < _info->frameCount - 1) return;
    _ended = true;
    // Both flags change before the callback, so a Seek or SetPlaying made inside it is not
    // overwritten.
    _playing = false;
    if (_callbacks.endReached) _callbacks.endReached();
}

void SimVideoBackend::Advance(double realSeconds) {
    // A clip that answers shows its first picture in the same advance, as a decoder's does.
    if (auto answer = std::exchange(_pendingAnswer, nullptr)) {
        // The slot is already empty, so an Open made inside the callback keeps its own answer for
        // the next advance.
        answer();
        realSeconds = 0;
    }
    if (!_info) return;
    if (auto target = std::exchange(_seekTarget, std::nullopt)) {
        Show(*target);
        _position = static_cast<double>(*target);
        CheckEnd();
        return;
    }
    if (!_playing || _ended) return;
    if (_frame < 0) {
        const auto start = std::clamp<std::int64_t>(_startFrame, 0, std::max<std::int64_t>(0, _info->frameCount - 1));
        Show(start);
        _position = static_cast<double>(start);
        return;
    }
    // At 30 frames a second and speed 2, 0.1 seconds adds 6 frames; the fraction is kept so that
    // short steps add up.
    _position += realSeconds * _speed * _info->frameRate;
    // The small addition absorbs rounding: a position of 2.9999999999 shows frame 3, not 2. An
    // overshoot stays on the last frame.
    Show(std::min<std::int64_t>(static_cast<std::int64_t>(std::floor(_position + 1e-9)), _info->frameCount - 1));
    CheckEnd();
}

}  // namespace Engine
