/*
 * Shows a video ad over the whole screen and reports its course through callbacks. Open builds the
 * canvas, subscribes to the player and starts preparing the clip; playback begins once that
 * completes. Update then refreshes the countdown and decides which corner button is visible. The
 * overlay finishes once, through Close or Fail, with _closed barring a second finish, while _ended
 * records whether the clip played through and is what the closed callback receives.
 */
#include "platform/desktop/house_ads/house_ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/time.h"
#include "engine/ui/layout.h"
#include "engine/ui/video_surface.h"
#include "platform/desktop/house_ads/house_ad_ui.h"

namespace Engine {
namespace {

// Text takes no raycasts, so a tap on a caption reaches the button beneath it.
Text* AddText(GameObject* object, const std::string& value, int size, TextAnchor alignment) {
    auto* text = object->AddComponent<Text>();
    text->text = value;
    text->fontSize = size;
    text->alignment = alignment;
    text->raycastTarget = false;
    return text;
}

// A hidden button at the top right that calls `onTap`.
GameObject* CornerButton(GameObject* parent, const std::string& name, const std::string& caption, float width, std::function<void()> onTap) {
    auto* button = AnchoredChild(parent, name, {1, 1}, {width, 60}, {-24, -16});
    button->AddComponent<Image>()->color = {0.1f, 0.1f, 0.12f, 0.85f};
    button->AddComponent<Tap>()->onTap = std::move(onTap);
    AddText(FillChild(button, "Text"), caption, 26, TextAnchor::MiddleCenter);
    // Stays hidden until Update finds its condition met.
    button->SetActive(false);
    return button;
}

}  // namespace

HouseAdOverlay* HouseAdOverlay::Open(VideoClip& clip, double skipAfter, Callbacks callbacks) {
    auto* root = TopCanvas(ObjectName, SortingOrder);
    auto* panel = FillChild(root, "Panel");
    // The backdrop takes every tap meant for the game below.
    panel->AddComponent<Image>()->color = {0, 0, 0, 1};

    auto* video = FillChild(panel, "Video");
    auto* player = video->AddComponent<VideoPlayer>();
    auto* surface = video->AddComponent<VideoSurface>();
    surface->player = player;
    auto* tap = video->AddComponent<Tap>();

    // On a plate of its own, so that it reads over any clip.
    auto* countdown = AnchoredChild(panel, "Countdown", {0, 1}, {260, 60}, {24, -16});
    auto* plate = countdown->AddComponent<Image>();
    plate->color = {0.1f, 0.1f, 0.12f, 0.85f};
    plate->raycastTarget = false;
    auto* overlay = root->AddComponent<HouseAdOverlay>();
    overlay->_callbacks = std::move(callbacks);
    overlay->_player = player;
    overlay->_countdown = AddText(FillChild(countdown, "Text", 12), "", 26, TextAnchor::MiddleLeft);
    overlay->_skipButton = CornerButton(panel, "Skip", "Close without reward", 300, [overlay] { overlay->Close(); });
    overlay->_closeButton = CornerButton(panel, "Close", "Close", 160, [overlay] { overlay->Close(); });
    overlay->_skipAfter = skipAfter;
    tap->onTap = [overlay] {
        if (overlay->_callbacks.clicked) overlay->_callbacks.clicked();
    };
    overlay->_prepared = player->prepareCompleted.Subscribe([overlay] {
        // Playback starts before the started callback is raised.
        overlay->_player->Play();
        if (overlay->_callbacks.started) overlay->_callbacks.started();
    });
    overlay->_end = player->loopPointReached.Subscribe([overlay] {
        // The player may report its end more than once; the flag lets the ended callback through a
        // single time.
        if (overlay->_ended) return;
        overlay->_ended = true;
        overlay->_player->Pause();
        if (overlay->_callbacks.ended) overlay->_callbacks.ended();
    });
    overlay->_error = player->errorReceived.Subscribe([overlay](const std::string& reason) { overlay->Fail(reason); });
    // The clip is set only after the subscriptions, so that an event raised while setting or
    // preparing it isn't missed.
    player->SetClip(&clip);
    player->Prepare();
    return overlay;
}

void HouseAdOverlay::Update() {
    if (_closed) return;
    // Unscaled time keeps the skip delay running when the game's time is slowed or stopped. It
    // counts from the opening, so loading time is included.
    _elapsed += Time::unscaledDeltaTime();
    if (_ended) {
        _countdown->text = "Reward granted";
    } else if (_player->isPrepared() && _player->frameRate() > 0) {
        // A negative frame, given before the first picture, counts as 0. For a 30 s clip at 30
        // frames per second, frame 45 leaves 28.5 s, shown as 29; rounding up keeps 0 from showing
        // while any time is left.
        double left = std::max(0.0, _player->length() - static_cast<double>(std::max<std::int64_t>(_player->frame(), 0)) / _player->frameRate());
        _countdown->text = "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s";
    }
    // The two buttons exclude each other: skipping is offered from _skipAfter seconds until the
    // clip ends, closing only afterwards.
    _skipButton->SetActive(!_ended && _elapsed >= _skipAfter);
    _closeButton->SetActive(_ended);
}

void HouseAdOverlay::Close() {
    if (_closed) return;
    // Set before anything else, so a callback that calls Close again returns at once and Update
    // stops touching the widgets.
    _closed = true;
    _player->Pause();
    GameObject::Destroy(gameObject());
    if (_callbacks.closed) _callbacks.closed(_ended);
}

// Replaces Close when the player reports an error: the owner gets failed with the reason, and no
// closed callback follows.
void HouseAdOverlay::Fail(const std::string& reason) {
    if (_closed) return;
    _closed = true;
    GameObject::Destroy(gameObject());
    if (_callbacks.failed) _callbacks.failed(reason);
}

}  // namespace Engine
