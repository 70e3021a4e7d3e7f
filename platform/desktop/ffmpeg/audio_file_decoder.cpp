/*
 * Decodes the best audio stream of a file into one vector: packets go to the decoder, its frames
 * go through the converter, and the samples collect in the sound. At the end of the file the
 * decoder is drained before the resampler is flushed, because the last frames still pass through
 * the resampler. One failed conversion turns the whole result into an error.
 */
#include "platform/desktop/ffmpeg/audio_file_decoder.h"

#include "platform/desktop/ffmpeg/audio_converter.h"
#include "platform/desktop/ffmpeg/media_input.h"

namespace Engine {

namespace {

void ReceiveAll(AVCodecContext& codec, AVFrame& frame, Ffmpeg::AudioConverter& converter, std::vector<float>& out, bool& ok) {
    while (avcodec_receive_frame(&codec, &frame) >= 0) {
        // Convert stands on the left so that it still runs after a failure; once false, `ok` stays
        // false.
        ok = converter.Convert(frame, out) && ok;
        av_frame_unref(&frame);
    }
}

}  // namespace

std::shared_ptr<const DecodedSound> DecodeAudioFile(const std::string& path, std::string& error) {
    auto format = Ffmpeg::OpenInput(path, nullptr, error);
    if (!format) return nullptr;
    int index = av_find_best_stream(format->get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) {
        error = "No sound in " + path;
        return nullptr;
    }
    AVStream* stream = (*format)->streams[index];
    // The demuxer can then skip the packets of the other streams.
    for (unsigned i = 0; i < (*format)->nb_streams; ++i)
        if (static_cast<int>(i) != index) (*format)->streams[i]->discard = AVDISCARD_ALL;
    auto codec = Ffmpeg::OpenDecoder(*stream, 1, path, error);
    if (!codec) return nullptr;

    Ffmpeg::Packet packet(av_packet_alloc());
    Ffmpeg::Frame frame(av_frame_alloc());
    Ffmpeg::AudioConverter converter;
    auto sound = std::make_shared<DecodedSound>();
    bool ok = true;
    while (av_read_frame(format->get(), packet.get()) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(codec->get(), packet.get()) >= 0)
            ReceiveAll(**codec, *frame, converter, sound->samples, ok);
        av_packet_unref(packet.get());
    }
    // A null packet starts draining: the decoder gives up the frames it was holding back.
    avcodec_send_packet(codec->get(), nullptr);
    ReceiveAll(**codec, *frame, converter, sound->samples, ok);
    converter.Flush(sound->samples);
    if (!ok) {
        error = "Can't resample the sound of " + path;
        return nullptr;
    }
    if (sound->samples.empty()) {
        error = "No decodable sound in " + path;
        return nullptr;
    }
    return sound;
}

}  // namespace Engine
