/*
 * A thread of the session's own pulls items from a ClipDecoder and pushes them into the frame
 * queue until the queue is closed. Requests reach it as restarts taken from the queue, and its
 * answer comes back through _state. _info or _error is written before the release store, so
 * whoever reads the new state also sees them.
 */
#include "platform/desktop/ffmpeg/decode_session.h"

namespace Engine {

DecodeSession::DecodeSession(std::string path, std::int64_t startFrame, ClipDecoder::Options options, std::size_t queuedFrames)
    : _path(std::move(path)), _pictures(std::make_shared<PicturePool>(queuedFrames + 2)), _frames(queuedFrames, _pictures) {
    // Queued before the thread starts, so that its first pass seeks to the start frame.
    _frames.Restart(startFrame);
    options.pictures = _pictures;
    _thread = std::thread([this, options] { Run(options); });
}

DecodeSession::~DecodeSession() {
    // The flag stops a slow open and Close ends the loop in Run; join would wait on without them.
    _stop = true;
    _frames.Close();
    _thread.join();
}

void DecodeSession::Fail(std::string message) {
    _error = std::move(message);
    _state.store(State::Failed, std::memory_order_release);
    // Wakes a consumer that waits for the first picture.
    _frames.Close();
}

void DecodeSession::WaitUntilAnswered() {
    while (state() == State::Opening) _frames.WaitUntilFilled();
}

void DecodeSession::Run(ClipDecoder::Options options) {
    std::string error;
    auto decoder = ClipDecoder::Open(_path, options, &_stop, error);
    if (!decoder) return Fail(error);
    _info = decoder->info();
    bool ready = false;
    while (!_frames.closed()) {
        if (auto restart = _frames.TakeRestart()) decoder->SeekTo(*restart);
        auto item = decoder->Next();
        switch (item.kind) {
            case ClipDecoder::Item::Kind::Picture:
                // Ready before the push, so that a consumer woken by the picture sees it.
                if (!ready && !_frames.restartPending()) {
                    ready = true;
                    _state.store(State::Ready, std::memory_order_release);
                }
                _frames.PushPicture(std::move(item.picture));
                break;
            case ClipDecoder::Item::Kind::Audio:
                _frames.PushAudio(std::move(item.audio));
                break;
            case ClipDecoder::Item::Kind::End:
                // An end reached with a restart pending belongs to the old position and doesn't
                // prove that the clip has no pictures.
                if (!ready && !_frames.restartPending()) return Fail("No decodable video frame in " + _path);
                _frames.PushEnd();
                // The thread stays alive after the end, since a restart can still ask for an
                // earlier frame.
                _frames.WaitForRestart();
                break;
        }
    }
}

}  // namespace Engine
