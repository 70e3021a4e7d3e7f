#include "story/video_player_manager.h"

#include <charconv>
#include <exception>
#include <iterator>

#include "framework/core/log.h"
#include "platform/culture.h"
#include "story/core.h"

namespace Vorn::Kelvo {
namespace {

std::string Shortest(double value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

void VideoPlayerManager::Fields(Engine::FieldVisitor& v) {
    v("_player", _player);
    v("_audio", _audio);
    v("_curtain", _curtain);
}

void VideoPlayerManager::Start() {
    auto speed = Core::DebugSettings ? Core::DebugSettings->PlaybackSpeed : 1.0f;
    _player->SetPlaybackSpeed(speed);
    if (_audio) {
        _audio->SetPitch(speed);
        _player->SetTargetAudioSource(_audio);
    }
    _subscriptions.push_back(_player->prepareCompleted.Subscribe([this] { OnVideoPrepared(); }));
    _subscriptions.push_back(_player->errorReceived.Subscribe([this](const std::string& m) { OnPlayerError(m); }));
    _subscriptions.push_back(_player->loopPointReached.Subscribe([this] { OnVideoFinished(); }));
    if (_curtain) {
        _curtain->Init();
        _curtain->Show(std::nullopt);
    }
}

void VideoPlayerManager::Play(const std::vector<Twist::Video>& videos, std::function<void()> onFinished) {
    _videos = videos;
    _onFinished = std::move(onFinished);
    PlayIndex(0);
}

void VideoPlayerManager::SetVolume(float volume) {
    if (_audio) _audio->SetVolume(volume);
}

bool VideoPlayerManager::IsLast() const {
    bool nextTwist = _nextTwist && _nextTwist() != nullptr;
    return !nextTwist && static_cast<std::size_t>(_currentVideoIndex) + 1 >= _videos.size();
}

void VideoPlayerManager::PlayIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _videos.size()) {
        Log::Error("Invalid video index");
        return;
    }
    _isPreFinished = false;
    _isFinished = false;
    _currentVideoIndex = index;
    _videoEndFrame = 0;
    Core::Player->SetVideo(Current().Clip);
    Prepare(Current().Clip);
    // The next segment's clip opens while this one plays.
    if (static_cast<std::size_t>(index) + 1 < _videos.size()) {
        auto& next = _videos[static_cast<std::size_t>(index) + 1];
        if (next.Clip != Current().Clip) _player->Preload({{next.Clip, next.StartFrame}});
    }
}

void VideoPlayerManager::Prepare(Engine::VideoClip* clip) {
    if (_player->clip() == clip) {
        OnVideoPrepared();
        return;
    }
    _isPrepared = false;
    _player->SetClip(clip);
    _player->Prepare();
    Engine::VideoInfo info;
    if (clip && clip->info()) info = *clip->info();
    Log::Info("Preparing video: " + (clip ? clip->name() : std::string()) + " (" + Shortest(info.frameRate) + " fps, " +
              std::to_string(info.frameCount) + " frames, " + Shortest(info.length) + "s, " + std::to_string(info.width) + "x" +
              std::to_string(info.height) + ")");
}

void VideoPlayerManager::OnVideoPrepared() {
    _isPrepared = true;
    auto& segment = Current();
    _videoEndFrame = segment.EndFrame > 0 ? segment.EndFrame : _player->frameCount() - 1;
    _player->SetFrame(segment.StartFrame);
    bool curtainShown = _curtain && _curtain->IsShown;
    Play();
    if (curtainShown) {
        Pause();
        static_cast<void>(_curtain->Hide([this] { Play(); }, nullptr));
    }
}

void VideoPlayerManager::Update() {
    if (!_isPrepared || !_player->isPlaying() || (_curtain && _curtain->IsTransitioning) || _videoEndFrame < 1) return;
    double frame = static_cast<double>(_player->frame());
    if (static_cast<double>(_videoEndFrame) - _player->frameRate() <= frame) OnVideoPreFinished();
    if (_currentVideoIndex >= 0 && _player->frame() >= _videoEndFrame) OnVideoFinished();
}

void VideoPlayerManager::OnVideoPreFinished() {
    if (_isPreFinished) return;
    _isPreFinished = true;
    Log::Info("Video pre finished: " + std::to_string(_player->frame()) + "/" + std::to_string(_player->frameCount()) + " (" +
              std::to_string(_videoEndFrame) + ")");
    auto& segment = Current();
    if (!segment.FinaleText.empty() && !IsLast() && _curtain) {
        float duration = Core::DebugSettings ? Core::DebugSettings->FinaleShowDuration : 3.0f;
        static_cast<void>(_curtain->Show([this] { NextClip(); }, segment.FinaleText, duration));
    }
    // The sound volume reaches this source from the game settings.
    if (segment.FinaleAudio && _audio && _audio->volume() > 0) _audio->PlayOneShot(*segment.FinaleAudio);
}

void VideoPlayerManager::OnVideoFinished() {
    if (_isFinished || _currentVideoIndex < 0) return;
    _isFinished = true;
    Log::Info("Video finished: " + std::to_string(_player->frame()) + "/" + std::to_string(_player->frameCount()) + " (" +
              std::to_string(_videoEndFrame) + ")");
    if (!Current().FinaleText.empty() && !IsLast() && _curtain) {
        Pause();
        return;
    }
    NextClip();
}

void VideoPlayerManager::NextClip() {
    if (_currentVideoIndex >= 0 && static_cast<std::size_t>(_currentVideoIndex) + 1 < _videos.size()) {
        PlayIndex(_currentVideoIndex + 1);
        return;
    }
    Pause();
    _currentVideoIndex = -1;
    if (_onFinished) _onFinished();
}

void VideoPlayerManager::TogglePlayPause() {
    if (_player->isPlaying()) Pause();
    else if (_isPrepared) Play();
    else PlayIndex(0);
}

void VideoPlayerManager::OnFinaleDurationEdited(const std::string& text) {
    try {
        auto seconds = Engine::Culture::Current().ParseInt32(text);
        if (Core::DebugSettings) Core::DebugSettings->FinaleShowDuration = static_cast<float>(seconds);
    } catch (const std::exception&) {
        // Not a whole number yet: the duration stays as it was.
    }
}

void VideoPlayerManager::OnSpeedSelected(int option) {
    if (option < 0 || option >= static_cast<int>(std::size(SpeedOptions))) return;
    float speed = SpeedOptions[option];
    if (Core::DebugSettings) Core::DebugSettings->PlaybackSpeed = speed;
    _player->SetPlaybackSpeed(speed);
    if (_audio) _audio->SetPitch(speed);
}

int VideoPlayerManager::SpeedOption(float speed) {
    for (std::size_t i = 0; i < std::size(SpeedOptions); ++i)
        if (SpeedOptions[i] == speed) return static_cast<int>(i);
    return -1;
}

void VideoPlayerManager::Play() { _player->Play(); }

void VideoPlayerManager::Pause() { _player->Pause(); }

void VideoPlayerManager::OnPlayerError(const std::string& message) { Log::Error("VideoPlayer error: " + message); }

void VideoPlayerManager::OnApplicationFocus(bool hasFocus) {
    Log::Info(std::string("VideoPlayer - FocusChanged. HasFocus: ") + Bool(hasFocus) + ". Player isPlaying: " + Bool(_player->isPlaying()));
}

void VideoPlayerManager::OnApplicationPause(bool paused) {
    Log::Info(std::string("VideoPlayer - PauseChanged. Status ") + Bool(paused) + ". Player isPlaying: " + Bool(_player->isPlaying()));
}

}  // namespace Vorn::Kelvo
