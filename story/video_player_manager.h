#pragma once
// Plays one list of story segments at a time on the video player: prepares each clip, starts
// it at its start frame behind the opening curtain, ends it at its end frame, shows the
// segment's finale text on the curtain, plays its finale sound, and calls back when the list
// is done.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/audio_source.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/video_player.h"
#include "story/curtain.h"
#include "story/twist.h"

namespace Vorn::UI {
class Button;
class Dropdown;
class InputField;
}  // namespace Vorn::UI

namespace Vorn::Kelvo {

class VideoPlayerManager : public Engine::Component {
public:
    // Replaces the list and its callback and starts its first segment; a list still playing is
    // abandoned without its callback.
    void Play(const std::vector<Twist::Video>& videos, std::function<void()> onFinished);
    void SetVolume(float volume);
    // The segments that may be asked for next (the first ones of the choices on offer) start
    // opening now; segments without a clip are left out, and so is one that starts right after
    // the current segment in the same clip, where the decoder gets by playing on.
    void Preload(const std::vector<Twist::Video>& segments);
    // Where the run goes after this list, as the choice screen knows it: a segment is the last
    // only when there is no next node and no later segment.
    void SetNextTwistSource(std::function<const Twist*()> nextTwist) { _nextTwist = std::move(nextTwist); }

    // The debug controls' handlers (outside production builds).
    static constexpr float SpeedOptions[] = {0.5f, 1, 2, 3};
    void TogglePlayPause();
    // A whole number of seconds becomes the finale texts' duration; other text is ignored.
    void OnFinaleDurationEdited(const std::string& text);
    void OnSpeedSelected(int option);
    // The option of the current playback speed, or -1.
    static int SpeedOption(float speed);

    int currentVideoIndex() const { return _currentVideoIndex; }
    Engine::VideoPlayer* player() const { return _player; }
    Curtain* curtain() const { return _curtain; }
    std::int64_t videoEndFrame() const { return _videoEndFrame; }

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

private:
    void PlayIndex(int index);
    void Prepare(Engine::VideoClip* clip);
    void OnVideoPrepared();
    void OnVideoPreFinished();
    void OnVideoFinished();
    // The end of the clip reached: the segment ends as at its end frame.
    void OnClipEnded();
    void HoldEndFrame();
    bool EndFrameShown() const;
    void NextClip();
    void Play();
    void Pause();
    void OnPlayerError(const std::string& message);
    // Outside production the debug controls drive the player; in production they are hidden.
    void WireDebugControls();
    void ShowPlayPause(const char* text, bool interactable);
    // The stored sound volume of the settings, or the source's own without a configurator.
    float SoundVolume() const;
    bool IsLast() const;
    bool ContinuesCurrent(const Twist::Video& segment) const;
    const Twist::Video& Current() const { return _videos[static_cast<std::size_t>(_currentVideoIndex)]; }

    Engine::VideoPlayer* _player = nullptr;
    Engine::AudioSource* _audio = nullptr;
    Curtain* _curtain = nullptr;
    Engine::Slider* _frameSlider = nullptr;
    Vorn::UI::Button* _playPauseButton = nullptr;
    Vorn::UI::Dropdown* _speedDropdown = nullptr;
    Engine::Text* _frameText = nullptr;
    Vorn::UI::InputField* _finaleShowDurationInput = nullptr;
    bool _debug = false;
    bool _isScrubbing = false;

    std::vector<Twist::Video> _videos;
    std::function<void()> _onFinished;
    std::function<const Twist*()> _nextTwist;
    int _currentVideoIndex = -1;
    std::int64_t _videoEndFrame = 0;
    bool _isPrepared = false;
    bool _isPreFinished = false;
    bool _isFinished = false;
    // Paused on the end frame, shown since `_endShownAt` (unscaled seconds); the end steps
    // come once it has had its display time and the curtain is still.
    bool _heldAtEnd = false;
    bool _clipEnded = false;
    double _endShownAt = 0;
    std::vector<Engine::Subscription> _subscriptions;
};

}  // namespace Vorn::Kelvo
