/*
 * Plays a list of clip segments one after another on a single player and calls back when the list
 * is done. PlayIndex picks a segment, Prepare opens its clip unless the player already has it, and
 * OnVideoPrepared seeks and starts it. Update then watches the frame number: near the end it sets
 * off the finale text and sound, and at the end it holds the last picture for its display time.
 * NextClip moves on, called by OnVideoFinished or, after a finale text, by the curtain. Start has
 * to run before Play, since it subscribes to the player's events.
 */
#include "story/video_player_manager.h"

#include <charconv>
#include <exception>
#include <initializer_list>
#include <iterator>

#include "engine/culture.h"
#include "engine/time.h"
#include "framework/core/configurator.h"
#include "framework/core/log.h"
#include "framework/core/settings.h"
#include "framework/ui/button.h"
#include "framework/ui/dropdown.h"
#include "framework/ui/input_field.h"
#include "story/core.h"

namespace Vorn::Kelvo {
namespace {

// Writes the fewest digits that read back as the same double, at most 24 characters, so the buffer
// always suffices and the error code needs no check.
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
    v("_frameSlider", _frameSlider);
    v("_playPauseButton", _playPauseButton);
    v("_speedDropdown", _speedDropdown);
    v("_frameText", _frameText);
    v("_finaleShowDurationInput", _finaleShowDurationInput);
}

void VideoPlayerManager::Start() {
    auto speed = Core::DebugSettings ? Core::DebugSettings->PlaybackSpeed : 1.0f;
    _player->SetPlaybackSpeed(speed);
    if (_audio) {
        // The pitch follows the playback speed here and in OnSpeedSelected, so the two stay in
        // step.
        _audio->SetPitch(speed);
        _player->SetTargetAudioSource(_audio);
    }
    _subscriptions.push_back(_player->prepareCompleted.Subscribe([this] { OnVideoPrepared(); }));
    _subscriptions.push_back(_player->errorReceived.Subscribe([this](const std::string& m) { OnPlayerError(m); }));
    _subscriptions.push_back(_player->loopPointReached.Subscribe([this] { OnClipEnded(); }));
    WireDebugControls();
    if (_curtain) {
        _curtain->Init();
        _curtain->Show(std::nullopt);
    }
}

// PlayIndex refuses an empty list with an error in the log, and onFinished isn't called.
void VideoPlayerManager::Play(const std::vector<Twist::Video>& videos, std::function<void()> onFinished) {
    _videos = videos;
    _onFinished = std::move(onFinished);
    PlayIndex(0);
}

void VideoPlayerManager::SetVolume(float volume) {
    if (_audio) _audio->SetVolume(volume);
}

void VideoPlayerManager::Preload(const std::vector<Twist::Video>& segments) {
    std::vector<std::pair<const Engine::VideoClip*, std::int64_t>> clips;
    for (auto& segment : segments)
        if (segment.Clip && !ContinuesCurrent(segment)) clips.emplace_back(segment.Clip, segment.StartFrame);
    if (!clips.empty()) _player->Preload(clips);
}

// True when plain decoding runs on into the segment. After frames 0 to 99 of a clip, a segment of
// the same clip from frame 100 continues it; one from 101 needs a seek.
bool VideoPlayerManager::ContinuesCurrent(const Twist::Video& segment) const {
    if (_currentVideoIndex < 0) return false;
    const auto& current = Current();
    // A segment that plays to its clip's last frame leaves nothing after it to continue into.
    return segment.Clip == current.Clip && current.EndFrame > 0 && segment.StartFrame == current.EndFrame + 1;
}

// The last segment of a list doesn't count as last while _nextTwist returns something to follow. A
// segment that is last shows no finale text.
bool VideoPlayerManager::IsLast() const {
    bool nextTwist = _nextTwist && _nextTwist() != nullptr;
    return !nextTwist && static_cast<std::size_t>(_currentVideoIndex) + 1 >= _videos.size();
}

void VideoPlayerManager::PlayIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _videos.size()) {
        Log::Error("Invalid video index");
        return;
    }
    // The state is reset before Prepare, which may call OnVideoPrepared straight away when the
    // clip is already loaded.
    _isPreFinished = false;
    _isFinished = false;
    _heldAtEnd = false;
    _clipEnded = false;
    _currentVideoIndex = index;
    // Zero keeps Update from judging the new segment by the old one's end; OnVideoPrepared sets
    // the real value.
    _videoEndFrame = 0;
    Core::Player->SetVideo(Current().Clip);
    Prepare(Current().Clip);
    // The next segment opens while this one plays, unless the decoder reaches it by playing on.
    if (static_cast<std::size_t>(index) + 1 < _videos.size()) Preload({_videos[static_cast<std::size_t>(index) + 1]});
}

void VideoPlayerManager::Prepare(Engine::VideoClip* clip) {
    // Segments of the same clip skip the reopening and only seek.
    if (_player->clip() == clip) {
        OnVideoPrepared();
        return;
    }
    // Until the new clip is ready, this stops the end checks in Update and the slider's seeking.
    _isPrepared = false;
    _player->SetClip(clip);
    _player->Prepare(Current().StartFrame);
    Engine::VideoInfo info;
    if (clip && clip->info()) info = *clip->info();
    Log::Info("Preparing video: " + (clip ? clip->name() : std::string()) + " (" + Shortest(info.frameRate) + " fps, " +
              std::to_string(info.frameCount) + " frames, " + Shortest(info.length) + "s, " + std::to_string(info.width) + "x" +
              std::to_string(info.height) + ")");
    ShowPlayPause("Prep...", false);
}

void VideoPlayerManager::OnVideoPrepared() {
    _isPrepared = true;
    auto& segment = Current();
    // With EndFrame 0 and a clip of 300 frames the end is frame 299, as frames count from 0.
    _videoEndFrame = segment.EndFrame > 0 ? segment.EndFrame : _player->frameCount() - 1;
    _player->SetFrame(segment.StartFrame);
    if (_debug && _frameSlider) {
        _frameSlider->SetMinMax(0, static_cast<float>(_player->frameCount() - 1));
        _frameSlider->SetValueWithoutNotify(static_cast<float>(_player->frame()));
    }
    bool curtainShown = _curtain && _curtain->IsShown;
    Play();
    // Under a shown curtain the segment is started and paused at once, and goes on from the
    // callback given to Hide.
    if (curtainShown) {
        Pause();
        static_cast<void>(_curtain->Hide([this] { Play(); }, nullptr));
    }
}

void VideoPlayerManager::Update() {
    if (_debug) {
        const auto frame = _player->frame();
        if (_frameText) _frameText->text = frame < 0 ? std::string() : std::to_string(frame);
        if (_frameSlider) {
            _frameSlider->SetInteractable(frame >= 0);
            if (_isPrepared && !_isScrubbing) _frameSlider->SetValueWithoutNotify(static_cast<float>(frame));
        }
    }
    // HoldEndFrame pauses the player, so without _heldAtEnd the checks would stop there and the
    // segment would not finish. An ordinary pause does stop them.
    if (!_isPrepared || !(_player->isPlaying() || _heldAtEnd) || _videoEndFrame < 1) return;
    // The segment holds its last frame rather than run on into frames of no segment.
    const bool atEnd = _clipEnded || _player->frame() >= _videoEndFrame;
    // The hold comes before the curtain test below, so the picture stops at the segment's end even
    // during a transition.
    if (atEnd && !_heldAtEnd) HoldEndFrame();
    if (_curtain && _curtain->IsTransitioning) return;
    double frame = static_cast<double>(_player->frame());
    // The finale begins one second of video before the end: with end frame 299 at 30 fps, from
    // frame 269. At double speed that is half a second of real time.
    if (static_cast<double>(_videoEndFrame) - _player->frameRate() <= frame) OnVideoPreFinished();
    if (_currentVideoIndex >= 0 && atEnd && EndFrameShown()) OnVideoFinished();
}

void VideoPlayerManager::HoldEndFrame() {
    // Pauses the player directly rather than through Pause(), so the debug button doesn't change
    // for this short hold.
    _player->Pause();
    _heldAtEnd = true;
    _endShownAt = Engine::Time::unscaledTime();
}

bool VideoPlayerManager::EndFrameShown() const {
    // By the next frame, when the next picture can be up, the last one has had its display time.
    const double display = 1 / (_player->frameRate() * _player->playbackSpeed());
    // At 25 fps and normal speed a picture lasts 0.04 s. With updates 0.016 s apart, the sums are
    // 0.016, 0.032 and 0.048, so the third check passes. The small tolerance absorbs rounding.
    return Engine::Time::unscaledTime() - _endShownAt + Engine::Time::unscaledDeltaTime() >= display - 1e-6;
}

void VideoPlayerManager::OnClipEnded() {
    // The index is -1 once a list has finished, and a late event must not start another hold.
    if (_currentVideoIndex < 0) return;
    _clipEnded = true;
    if (!_heldAtEnd) HoldEndFrame();
}

void VideoPlayerManager::OnVideoPreFinished() {
    // Update calls this on each pass through the last second; the flag lets the text and sound
    // start once.
    if (_isPreFinished) return;
    _isPreFinished = true;
    Log::Info("Video pre finished: " + std::to_string(_player->frame()) + "/" + std::to_string(_player->frameCount()) + " (" +
              std::to_string(_videoEndFrame) + ")");
    auto& segment = Current();
    // OnVideoFinished tests the same condition to decide whether to wait for this callback. If the
    // two differed, the list could stall or skip a segment.
    if (!segment.FinaleText.empty() && !IsLast() && _curtain) {
        float duration = Core::DebugSettings ? Core::DebugSettings->FinaleShowDuration : 3.0f;
        static_cast<void>(_curtain->Show([this] { NextClip(); }, segment.FinaleText, duration));
    }
    // Independent of the text: the sound plays on the last segment too, unless the volume is zero.
    if (segment.FinaleAudio && _audio && SoundVolume() > 0) _audio->PlayOneShot(*segment.FinaleAudio);
}

void VideoPlayerManager::OnVideoFinished() {
    if (_isFinished || _currentVideoIndex < 0) return;
    _isFinished = true;
    Log::Info("Video finished: " + std::to_string(_player->frame()) + "/" + std::to_string(_player->frameCount()) + " (" +
              std::to_string(_videoEndFrame) + ")");
    // The curtain's callback calls NextClip here, so this only pauses; moving on as well would
    // advance twice.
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
    // Cleared before the callback, which may call Play and set a new index; clearing it afterwards
    // would wipe that out.
    _currentVideoIndex = -1;
    // A copy: the callback may start the next list, which replaces it.
    if (auto onFinished = _onFinished) onFinished();
}

// Pauses when playing, resumes when a clip is ready, and otherwise starts the list again from its
// first segment.
void VideoPlayerManager::TogglePlayPause() {
    if (_player->isPlaying()) Pause();
    else if (_isPrepared) Play();
    else PlayIndex(0);
}

void VideoPlayerManager::OnFinaleDurationEdited(const std::string& text) {
    try {
        auto seconds = Engine::Culture::Current().ParseInt32(text);
        // Takes effect at the next finale text, since the duration is read when the curtain is
        // shown.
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

// The comparison is exact. A speed that isn't an option gives -1, which OnSpeedSelected ignores.
int VideoPlayerManager::SpeedOption(float speed) {
    for (std::size_t i = 0; i < std::size(SpeedOptions); ++i)
        if (SpeedOptions[i] == speed) return static_cast<int>(i);
    return -1;
}

void VideoPlayerManager::Play() {
    // Lets the end be held anew; left set, it would keep Update from pausing the player at the end
    // frame.
    _heldAtEnd = false;
    _player->Play();
    ShowPlayPause("Pause", true);
}

void VideoPlayerManager::Pause() {
    _player->Pause();
    ShowPlayPause("Play", true);
}

// The player's settings come first, then the audio source's own volume. With neither the result is
// 0, which also silences the finale sound.
float VideoPlayerManager::SoundVolume() const {
    auto* settings = Configurator::Instance ? Configurator::Instance->Settings : nullptr;
    if (settings) return settings->SoundVolume;
    return _audio ? _audio->volume() : 0;
}

void VideoPlayerManager::ShowPlayPause(const char* text, bool interactable) {
    if (!_debug || !_playPauseButton) return;
    _playPauseButton->SetText(text);
    _playPauseButton->SetInteractable(interactable);
}

void VideoPlayerManager::WireDebugControls() {
    // Decided once here; Update, OnVideoPrepared and ShowPlayPause rely on it to leave the debug
    // controls alone in production.
    _debug = !Configurator::production();
    if (!_debug) {
        for (Engine::Component* control : std::initializer_list<Engine::Component*>{
                 _frameSlider, _playPauseButton, _speedDropdown, _frameText, _finaleShowDurationInput})
            if (control) control->gameObject()->SetActive(false);
        return;
    }
    if (_playPauseButton) _playPauseButton->SetCallback([this] { TogglePlayPause(); });
    if (_finaleShowDurationInput) {
        if (Core::DebugSettings) _finaleShowDurationInput->SetTextWithoutNotify(Shortest(Core::DebugSettings->FinaleShowDuration));
        _subscriptions.push_back(
            _finaleShowDurationInput->onValueChanged.Subscribe([this](const std::string& text) { OnFinaleDurationEdited(text); }));
    }
    if (_speedDropdown) {
        // Set without notifying, so that showing the current speed doesn't count as a choice.
        _speedDropdown->SetValueWithoutNotify(SpeedOption(Core::DebugSettings ? Core::DebugSettings->PlaybackSpeed : 1.0f));
        _speedDropdown->SetCallback([this](int option) { OnSpeedSelected(option); });
    }
    if (_frameSlider) {
        _subscriptions.push_back(_frameSlider->onPointerPressed.Subscribe([this] {
            if (!_isPrepared) return;
            // While this is set, Update leaves the slider to the user, and value changes seek in
            // the clip. Releasing the slider doesn't resume playback.
            _isScrubbing = true;
            if (_player->isPlaying()) Pause();
        }));
        _subscriptions.push_back(_frameSlider->onValueChanged.Subscribe([this](float value) {
            if (_isPrepared && _isScrubbing) _player->SetFrame(static_cast<std::int64_t>(value));
        }));
        _subscriptions.push_back(_frameSlider->onPointerReleased.Subscribe([this] {
            if (_isPrepared) _isScrubbing = false;
        }));
    }
}

void VideoPlayerManager::OnPlayerError(const std::string& message) { Log::Error("VideoPlayer error: " + message); }

// Focus and pause changes are only logged; playback isn't touched here.
void VideoPlayerManager::OnApplicationFocus(bool hasFocus) {
    Log::Info(std::string("VideoPlayer - FocusChanged. HasFocus: ") + Bool(hasFocus) + ". Player isPlaying: " + Bool(_player->isPlaying()));
}

void VideoPlayerManager::OnApplicationPause(bool paused) {
    Log::Info(std::string("VideoPlayer - PauseChanged. Status ") + Bool(paused) + ". Player isPlaying: " + Bool(_player->isPlaying()));
}

}  // namespace Vorn::Kelvo
