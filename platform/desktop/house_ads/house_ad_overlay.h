#pragma once
// One showing of the house ad: the clip full screen over the game on a top canvas, a countdown
// to the reward and a way out. After a few seconds a skip button closes the ad without its
// reward; once the clip has played to its end the reward is granted and the close button takes
// its place. The overlay stays until one of them is tapped.

#include <functional>
#include <string>

#include "engine/event.h"
#include "engine/media_assets.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/video_player.h"
#include "platform/video.h"

namespace Engine {

class HouseAdOverlay : public Component {
public:
    static constexpr const char* ObjectName = "House Ad";
    static constexpr const char* SkipPath = "House Ad/Panel/Skip";
    static constexpr const char* ClosePath = "House Ad/Panel/Close";
    static constexpr int SortingOrder = 32000;

    struct Callbacks {
        // The first picture is on screen.
        std::function<void()> started;
        // The ad itself was tapped.
        std::function<void()> clicked;
        // The clip played to its end.
        std::function<void()> ended;
        // The player closed it; `rewarded` when the clip had ended.
        std::function<void(bool rewarded)> closed;
        // The clip can't be played; the overlay is gone.
        std::function<void(const std::string&)> failed;
    };

    // Builds the overlay and starts preparing `clip`; the skip button shows after `skipAfter` seconds.
    static HouseAdOverlay* Open(VideoClip& clip, double skipAfter, Callbacks callbacks);

    // What the skip and close buttons do; nothing once closed.
    void Close();
    bool ended() const { return _ended; }

protected:
    void Update() override;

private:
    void Fail(const std::string& reason);

    Callbacks _callbacks;
    VideoPlayer* _player = nullptr;
    Text* _countdown = nullptr;
    GameObject* _skipButton = nullptr;
    GameObject* _closeButton = nullptr;
    double _skipAfter = 0;
    double _elapsed = 0;
    bool _ended = false;
    bool _closed = false;
    Subscription _prepared;
    Subscription _end;
    Subscription _error;
};

}  // namespace Engine
