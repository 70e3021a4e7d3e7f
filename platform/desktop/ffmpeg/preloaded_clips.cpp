/*
 * Keeps sessions in the order they were added and finds them by path and start frame. Add pushes
 * out the oldest when full, and Take hands ownership to the caller.
 */
#include "platform/desktop/ffmpeg/preloaded_clips.h"

#include <algorithm>

namespace Engine {

bool PreloadedClips::Has(const std::string& path, std::int64_t startFrame) const {
    return std::any_of(_clips.begin(), _clips.end(),
                       [&](const Entry& e) { return e.startFrame == startFrame && e.session->path() == path; });
}

// Matches the path at whatever start frame the session has, unlike Has and Take.
bool PreloadedClips::Ready(const std::string& path) const {
    return std::any_of(_clips.begin(), _clips.end(), [&](const Entry& e) {
        return e.session->path() == path && e.session->state() == DecodeSession::State::Ready;
    });
}

void PreloadedClips::Add(std::int64_t startFrame, std::unique_ptr<DecodeSession> session) {
    // With no capacity the loop below would pop from an empty list.
    if (_capacity == 0) return;
    while (_clips.size() >= _capacity) _clips.pop_front();
    _clips.push_back({startFrame, std::move(session)});
}

std::unique_ptr<DecodeSession> PreloadedClips::Take(const std::string& path, std::int64_t startFrame) {
    for (auto it = _clips.rbegin(); it != _clips.rend(); ++it) {
        if (it->startFrame != startFrame || it->session->path() != path) continue;
        auto session = std::move(it->session);
        // A reverse iterator's base lies one element further on, so stepping once more gives the
        // plain iterator to this same entry.
        _clips.erase(std::next(it).base());
        return session;
    }
    return nullptr;
}

}  // namespace Engine
