/*
 * Next reads packets until an item is pending; Receive hands the decoded frames to OnPicture or
 * OnSound, which queue what lies at or after the target. SeekTo either lets decoding run on or
 * moves the demuxer. The first picture after such a move shows whether it landed past the target,
 * and if so SeekFurtherBack tries an earlier place. RestartDecoding has to follow each move, or
 * frames and flags of the old position would mix with the new one.
 */
#include "platform/desktop/ffmpeg/clip_decoder.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "platform/desktop/ffmpeg/media_input.h"

namespace Engine {

namespace {

// Containers such as Matroska don't store the frame count: count the packets once.
// The presentation timestamps of the stream's frames, in order, from its packets (what an
// edit list cuts away left out); -1 in `count` when the file can't be read.
std::vector<std::int64_t> FrameTimestamps(const std::string& path, int streamIndex, const std::atomic<bool>* stop, std::string& error,
                                          std::int64_t& count) {
    count = -1;
    std::vector<std::int64_t> times;
    auto format = Ffmpeg::OpenInput(path, stop, error);
    if (!format) return times;
    for (unsigned i = 0; i < (*format)->nb_streams; ++i)
        if (static_cast<int>(i) != streamIndex) (*format)->streams[i]->discard = AVDISCARD_ALL;
    Ffmpeg::Packet packet(av_packet_alloc());
    bool timed = true;
    while (av_read_frame(format->get(), packet.get()) >= 0) {
        if (packet->stream_index == streamIndex && !(packet->flags & AV_PKT_FLAG_DISCARD)) {
            // A single packet without a timestamp makes the table useless, but the packets still
            // give a valid count.
            timed = timed && packet->pts != AV_NOPTS_VALUE;
            times.push_back(packet->pts);
        }
        av_packet_unref(packet.get());
    }
    // A read cut short must not pass for a full count: `count` is still -1 here, which makes Open
    // give up.
    if (stop && stop->load()) {
        error = "Stopped reading " + path;
        return {};
    }
    count = static_cast<std::int64_t>(times.size());
    if (!timed) return {};
    // Packets come in decoding order, which differs from presentation order when frames refer to
    // later ones.
    std::sort(times.begin(), times.end());
    return times;
}

// Timestamps spaced unevenly: a variable frame rate.
bool Uneven(const std::vector<std::int64_t>& sorted) {
    // Each gap is compared with the first, with one unit of slack for rounded timestamps: 0, 33,
    // 67, 100 has gaps of 33, 34 and 33 and counts as even. Fewer than three timestamps are never
    // uneven.
    for (std::size_t i = 2; i < sorted.size(); ++i)
        if (std::llabs((sorted[i] - sorted[i - 1]) - (sorted[1] - sorted[0])) > 1) return true;
    return false;
}

// Whether the demuxer's own index (MP4 and Matroska have one) spaces the frames unevenly.
bool IndexUneven(AVStream& stream) {
    std::vector<std::int64_t> times;
    for (int i = 0, n = avformat_index_get_entries_count(&stream); i < n; ++i) times.push_back(avformat_index_get_entry(&stream, i)->timestamp);
    std::sort(times.begin(), times.end());
    return Uneven(times);
}

// Forward decoding is cheaper than a seek for targets this close ahead, in seconds.
constexpr double kDecodeAheadLimit = 0.5;

}  // namespace

std::unique_ptr<ClipDecoder> ClipDecoder::Open(const std::string& path, Options options, const std::atomic<bool>* stop,
                                               std::string& error) {
    auto format = Ffmpeg::OpenInput(path, stop, error);
    if (!format) return nullptr;
    std::unique_ptr<ClipDecoder> d(new ClipDecoder);
    d->_path = path;
    d->_stop = stop;
    // A picture on show and one being decoded besides a queue of a few.
    d->_picturePool = options.pictures ? options.pictures : std::make_shared<PicturePool>(8);
    d->_format = std::move(*format);
    AVFormatContext* fmt = d->_format.get();

    int video = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (video < 0) {
        error = "No video stream in " + path;
        return nullptr;
    }
    d->_videoStream = fmt->streams[video];
    auto codec = Ffmpeg::OpenDecoder(*d->_videoStream, options.threads, path, error);
    if (!codec) return nullptr;
    d->_video = std::move(*codec);

    AVRational rate = d->_videoStream->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = av_guess_frame_rate(fmt, d->_videoStream, nullptr);
    if (rate.num <= 0 || rate.den <= 0) {
        error = "Unknown frame rate of the video stream of " + path;
        return nullptr;
    }
    std::int64_t frames = d->_videoStream->nb_frames;
    // A frame's index is its place in presentation order: by its time at an even rate, else
    // by the table of every frame's time.
    if (frames <= 0 || IndexUneven(*d->_videoStream)) {
        // This also replaces `frames` with the number of packets counted, or -1 on failure. The
        // table is kept only when it is uneven, so elsewhere an empty _frameTimes means an even
        // rate.
        auto times = FrameTimestamps(path, video, stop, error, frames);
        if (Uneven(times)) d->_frameTimes = std::move(times);
    }
    if (frames < 0) return nullptr;
    if (frames == 0) {
        error = "No video frames in " + path;
        return nullptr;
    }

    int audio = options.audio ? av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, video, nullptr, 0) : -1;
    if (audio >= 0) {
        // Kept apart from the caller's `error`, because a sound decoder that won't open doesn't
        // make Open fail.
        std::string audioError;
        if (auto audioCodec = Ffmpeg::OpenDecoder(*fmt->streams[audio], 1, path, audioError)) {
            d->_audioStream = fmt->streams[audio];
            d->_audio = std::move(*audioCodec);
        } else {
            PlatformLog::Warning(audioError + "; the clip plays without sound");
        }
    }
    d->DiscardOtherStreams();

    // The zero point of the clip's clock, for pictures and sound alike.
    d->_start = d->_videoStream->start_time == AV_NOPTS_VALUE ? 0 : d->_videoStream->start_time;
    d->_info.frameCount = frames;
    d->_rate = rate;
    d->_info.frameRate = av_q2d(rate);
    d->_info.length = static_cast<double>(frames) / d->_info.frameRate;
    d->_info.width = d->_videoStream->codecpar->width;
    d->_info.height = d->_videoStream->codecpar->height;
    d->_orientation = Ffmpeg::ReadOrientation(*fmt, *d->_videoStream);
    d->_info.hasAudio = d->_audioStream != nullptr;
    d->_packet.reset(av_packet_alloc());
    d->_frame.reset(av_frame_alloc());
    if (!d->_packet || !d->_frame) {
        error = "Can't decode " + path + ": out of memory";
        return nullptr;
    }
    return d;
}

std::int64_t ClipDecoder::IndexOf(std::int64_t pts) const {
    if (!_frameTimes.empty()) {
        // The last frame that starts at or before `pts`: with times 0, 40 and 100, a `pts` of 70
        // finds 100 at place 2 and gives index 1. A `pts` before the first time would give -1 and
        // is raised to 0.
        const auto after = std::upper_bound(_frameTimes.begin(), _frameTimes.end(), pts);
        return std::max<std::int64_t>(0, after - _frameTimes.begin() - 1);
    }
    // With a time base of 1/90000, 25 frames per second and a _start of 3600, a `pts` of 7200 is
    // 0.04 s in and gives index 1.
    return std::llround(static_cast<double>(pts - _start) * av_q2d(_videoStream->time_base) * _info.frameRate);
}

double ClipDecoder::TimeOf(std::int64_t pts, const AVStream& stream) const {
    // The video stream's start is subtracted for sound too, each in its own time base, so both
    // share one clock. Sound that begins before the first picture gets a negative time.
    return static_cast<double>(pts) * av_q2d(stream.time_base) - static_cast<double>(_start) * av_q2d(_videoStream->time_base);
}

void ClipDecoder::SeekTo(std::int64_t frame) {
    _target = std::clamp<std::int64_t>(frame, 0, _info.frameCount - 1);
    const auto ahead = static_cast<double>(_target - _nextIndex) / _info.frameRate;
    // At 30 frames per second with _nextIndex at 100, target 115 is 0.5 s ahead and is reached by
    // decoding on, while 116 causes a seek. After the end the decoders have been drained and take
    // no more packets until they are flushed, so that case has to seek as well.
    if (_target >= _nextIndex && ahead <= kDecodeAheadLimit && !_ended) {
        const double from = TargetTime();
        // The queued pictures lie before the new target. Sound from the target on has to stay: the
        // demuxer is already past it and won't deliver it again.
        std::erase_if(_pending, [&](Item& item) { return item.kind == Item::Kind::Picture || !TrimBefore(item.audio, from); });
        return;
    }
    // Each new target starts its search without an extra step back.
    _seekBack = 0;
    Reposition();
}

void ClipDecoder::DiscardOtherStreams() {
    for (unsigned i = 0; i < _format->nb_streams; ++i) {
        AVStream* stream = _format->streams[i];
        const bool used = stream == _videoStream || (stream == _audioStream && !_soundFailed);
        stream->discard = used ? AVDISCARD_DEFAULT : AVDISCARD_ALL;
    }
}

void ClipDecoder::Reposition() {
    // The target in the stream's own units: frame 50 at 25 frames per second is 180000 ticks after
    // _start with a time base of 1/90000. At a variable rate the table holds the timestamp itself.
    const std::int64_t targetTs = _frameTimes.empty() ? _start + av_rescale_q(_target, av_inv_q(_rate), _videoStream->time_base)
                                                      : _frameTimes[static_cast<std::size_t>(_target)];
    const std::int64_t ts = std::max(_start, targetTs - _seekBack);
    // Once the request is clamped to the start of the stream, no earlier timestamp is left to try,
    // and SeekFurtherBack has to open the file again instead.
    _seekedToStart = ts == _start;
    if (av_seek_frame(_format.get(), _videoStream->index, ts, AVSEEK_FLAG_BACKWARD) < 0) Rewind();
    RestartDecoding();
    // Set after RestartDecoding, which clears it.
    _checkLanding = true;
}

void ClipDecoder::SeekFurtherBack() {
    // _checkLanding stays false on this path, so the search ends here: the first picture from the
    // start of the file is accepted even when it lies past the target.
    if (_seekedToStart) {
        Rewind();
        RestartDecoding();
        return;
    }
    // The step back is one second at first and then doubles: 90000, 180000, 360000 ticks with a
    // time base of 1/90000. Reposition clamps the result to _start, so the search comes to an end.
    _seekBack = std::max<std::int64_t>(_seekBack * 2, av_rescale_q(1, AVRational{1, 1}, _videoStream->time_base));
    Reposition();
}

void ClipDecoder::Rewind() {
    std::string error;
    auto format = Ffmpeg::OpenInput(_path, _stop, error);
    if (!format) {
        PlatformLog::Warning("Can't seek in " + _path + ": " + error);
        return;
    }
    // The stream pointers belong to the old context and die when it is replaced, so their indexes
    // are read first and looked up again in the new one.
    const int video = _videoStream->index;
    const int audio = _audioStream ? _audioStream->index : -1;
    _format = std::move(*format);
    _videoStream = _format->streams[video];
    _audioStream = audio >= 0 ? _format->streams[audio] : nullptr;
    // Discard settings belong to the streams of one context, so a newly opened one needs them
    // again.
    DiscardOtherStreams();
}

void ClipDecoder::RestartDecoding() {
    // Besides dropping old frames, the flush lets a decoder that was drained at the end of the
    // file take packets again.
    avcodec_flush_buffers(_video.get());
    if (_audio) avcodec_flush_buffers(_audio.get());
    _sound.Reset();
    _pending.clear();
    _checkLanding = false;
    _inputEnded = false;
    _ended = false;
    _nextIndex = 0;
    _soundClock = TargetTime();
}

ClipDecoder::Item ClipDecoder::Next() {
    while (_pending.empty() && !_ended) ReadPacket();
    // A default Item has the kind End, so calls after the end keep returning End until a seek.
    if (_pending.empty()) return {};
    Item item = std::move(_pending.front());
    _pending.pop_front();
    return item;
}

void ClipDecoder::ReadPacket() {
    int code = av_read_frame(_format.get(), _packet.get());
    if (code < 0) {
        if (code != AVERROR_EOF) PlatformLog::Warning("Reading " + _path + " stopped: " + Ffmpeg::ErrorText(code));
        // A decoder is drained once per pass through the file. RestartDecoding clears the flag
        // again, and that is how the check after the drain notices that a seek took place inside
        // Receive or SeekFurtherBack.
        if (!std::exchange(_inputEnded, true)) {
            avcodec_send_packet(_video.get(), nullptr);
            Receive(*_video, true);
            // No picture at all since the seek: it went past the last keyframe.
            if (_checkLanding) SeekFurtherBack();
            // The last pictures can show that a seek went too far, and decoding starts again.
            if (!_inputEnded) return;
            // Sound is drained only when the video needs no further seek, as a restart would throw
            // it away. The decoder comes before the resampler, and what the resampler still held
            // starts at _soundClock, where the last chunk ended.
            if (_audio) {
                avcodec_send_packet(_audio.get(), nullptr);
                Receive(*_audio, false);
                std::vector<float> rest;
                _sound.Flush(rest);
                PushSound(_soundClock, std::move(rest));
            }
        }
        _ended = true;
        return;
    }
    AVCodecContext* codec = nullptr;
    if (_packet->stream_index == _videoStream->index) codec = _video.get();
    else if (_audio && _packet->stream_index == _audioStream->index) codec = _audio.get();
    // A packet the decoder refuses is skipped: the decoder conceals what it can.
    if (codec && avcodec_send_packet(codec, _packet.get()) >= 0) Receive(*codec, codec == _video.get());
    av_packet_unref(_packet.get());
}

void ClipDecoder::Receive(AVCodecContext& codec, bool video) {
    // OnPicture may seek and flush this very decoder. The next receive then finds no frame and the
    // loop ends, so no picture from before the seek gets through.
    while (avcodec_receive_frame(&codec, _frame.get()) >= 0) {
        if (video) OnPicture(*_frame);
        else OnSound(*_frame);
        av_frame_unref(_frame.get());
    }
}

void ClipDecoder::OnPicture(const AVFrame& frame) {
    const std::int64_t pts = frame.best_effort_timestamp;
    // A picture without a timestamp is taken to follow the last one.
    const std::int64_t index = pts == AV_NOPTS_VALUE ? _nextIndex : IndexOf(pts);
    // Only the first picture after a seek is tested. With target 50, a first picture of 53 means
    // the seek landed too late; a later jump from 49 to 53 means the clip has no frame 50, and 53
    // is shown.
    if (std::exchange(_checkLanding, false) && index > _target) return SeekFurtherBack();
    // Skipped pictures count too, so that SeekTo measures its distance from where decoding really
    // is.
    _nextIndex = index + 1;
    if (index < _target) return;
    auto picture = _pictures.Convert(frame, *_picturePool);
    if (!picture) {
        PlatformLog::Warning("Can't convert the pictures of " + _path + " to YUV 4:2:0");
        return;
    }
    picture->frame = index;
    picture->rotation = _orientation.rotation;
    picture->sampleAspect = static_cast<float>(_orientation.sampleAspect);
    picture->time = pts == AV_NOPTS_VALUE ? static_cast<double>(index) / _info.frameRate : TimeOf(pts, *_videoStream);
    Item item;
    item.kind = Item::Kind::Picture;
    item.picture = std::move(picture);
    _pending.push_back(std::move(item));
}

void ClipDecoder::OnSound(const AVFrame& frame) {
    // The decoder can still give out frames after the failure.
    if (_soundFailed) return;
    const std::int64_t pts = frame.best_effort_timestamp;
    const double time = pts == AV_NOPTS_VALUE ? _soundClock : TimeOf(pts, *_audioStream);
    std::vector<float> samples;
    if (!_sound.Convert(frame, samples)) {
        PlatformLog::Warning("Can't resample the sound of " + _path + "; the clip plays without sound");
        // Set before DiscardOtherStreams, which reads it to drop the audio stream.
        _soundFailed = true;
        DiscardOtherStreams();
        return;
    }
    PushSound(time, std::move(samples));
}

void ClipDecoder::PushSound(double time, std::vector<float> samples) {
    Item item;
    item.kind = Item::Kind::Audio;
    item.audio = {time, std::move(samples)};
    // Taken before the trim, so that a chunk that is cut or dropped still moves the clock on by
    // its full length.
    _soundClock = EndOf(item.audio);
    // Sound before the target frame is not heard.
    if (TrimBefore(item.audio, TargetTime())) _pending.push_back(std::move(item));
}

double ClipDecoder::TargetTime() const {
    // On the same clock as TimeOf, so it can be compared with sound times: frame 50 at 25 frames
    // per second is 2.0 s.
    if (_frameTimes.empty()) return static_cast<double>(_target) / _info.frameRate;
    return TimeOf(_frameTimes[static_cast<std::size_t>(_target)], *_videoStream);
}

}  // namespace Engine
