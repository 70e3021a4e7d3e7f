#pragma once
// One video clip's demuxer and decoders: probes what the player needs to know, positions on an
// exact frame and yields the clip's pictures and sound from there, in decoding order. Not
// thread-safe: one thread drives it.
//
// A frame's index is its place in presentation order: its timestamp in frames from the start of
// the video stream, rounded, or for a variable frame rate its place among every frame's time.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/ffmpeg/audio_chunk.h"
#include "platform/desktop/ffmpeg/audio_converter.h"
#include "platform/desktop/ffmpeg/ffmpeg_handles.h"
#include "platform/desktop/ffmpeg/orientation.h"
#include "platform/desktop/ffmpeg/picture_converter.h"
#include "platform/video.h"

namespace Engine {

class ClipDecoder {
public:
    struct Options {
        int threads = 4;  // decoding threads of the video stream; 0 lets FFmpeg choose
        bool audio = true;
        // Where pictures come from; a pool of its own when none is given.
        std::shared_ptr<PicturePool> pictures;
    };
    struct Item {
        enum class Kind { Picture, Audio, End };
        Kind kind = Kind::End;
        std::unique_ptr<VideoPicture> picture;
        AudioChunk audio;
    };

    // None, with a message that names the file, when the file can't be read or holds no video.
    // `stop`, when set, aborts a slow open.
    static std::unique_ptr<ClipDecoder> Open(const std::string& path, Options options, const std::atomic<bool>* stop,
                                             std::string& error);

    const VideoInfo& info() const { return _info; }
    // The next picture is `frame` or, when the clip has no frame of that index, the first after it.
    void SeekTo(std::int64_t frame);
    // The next picture or sound chunk; End once the stream has nothing more.
    Item Next();

private:
    ClipDecoder() = default;
    void ReadPacket();
    void Receive(AVCodecContext& codec, bool video);
    void OnPicture(const AVFrame& frame);
    void OnSound(const AVFrame& frame);
    void PushSound(double time, std::vector<float> samples);
    double TargetTime() const;
    void DiscardOtherStreams();
    // Seeks to the keyframe before the target, `_seekBack` earlier still.
    void Reposition();
    // The seek landed past the target (some containers seek by decoding time, or by guess): go
    // further back, and in the end read from the start of the file.
    void SeekFurtherBack();
    // Opens the file again, to read it from its start.
    void Rewind();
    void RestartDecoding();
    std::int64_t IndexOf(std::int64_t pts) const;
    double TimeOf(std::int64_t pts, const AVStream& stream) const;

    std::string _path;
    const std::atomic<bool>* _stop = nullptr;
    Ffmpeg::Format _format;
    Ffmpeg::Codec _video;
    Ffmpeg::Codec _audio;
    AVStream* _videoStream = nullptr;
    AVStream* _audioStream = nullptr;
    Ffmpeg::Packet _packet;
    Ffmpeg::Frame _frame;
    Ffmpeg::PictureConverter _pictures;
    std::shared_ptr<PicturePool> _picturePool;
    Ffmpeg::AudioConverter _sound;
    VideoInfo _info;
    Ffmpeg::Orientation _orientation;
    AVRational _rate{0, 1};
    std::int64_t _start = 0;  // first timestamp of the video stream
    std::vector<std::int64_t> _frameTimes;  // every frame's timestamp, in order, at a variable rate
    std::deque<Item> _pending;

    std::int64_t _target = 0;
    std::int64_t _nextIndex = 0;  // after the last decoded picture
    std::int64_t _seekBack = 0;   // how far before the target the last seek went, in stream units
    bool _checkLanding = false;   // the first picture after a seek must not be past the target
    bool _seekedToStart = false;
    bool _inputEnded = false;
    bool _ended = false;
    bool _soundFailed = false;
    double _soundClock = 0;  // where the next sound chunk starts when it has no timestamp
};

}  // namespace Engine
