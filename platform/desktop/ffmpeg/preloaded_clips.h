#pragma once
// Clips opened ahead of their turn, each decoding from its start frame into its own queue;
// one clip may be open at several start frames. At most `capacity` are kept: adding one more
// drops the oldest.

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "platform/desktop/ffmpeg/decode_session.h"

namespace Engine {

class PreloadedClips {
public:
    explicit PreloadedClips(std::size_t capacity) : _capacity(capacity) {}

    bool Has(const std::string& path, std::int64_t startFrame) const;
    // A session of the clip at `path` has decoded its start frame.
    bool Ready(const std::string& path) const;
    void Add(std::int64_t startFrame, std::unique_ptr<DecodeSession> session);
    // The session of the clip at `path` that starts at `startFrame`, removed from the list;
    // none when there is none.
    std::unique_ptr<DecodeSession> Take(const std::string& path, std::int64_t startFrame);
    std::size_t size() const { return _clips.size(); }

private:
    struct Entry {
        std::int64_t startFrame;
        std::unique_ptr<DecodeSession> session;
    };
    std::size_t _capacity;
    std::list<Entry> _clips;  // oldest first
};

}  // namespace Engine
