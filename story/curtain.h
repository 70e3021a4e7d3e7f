#pragma once
// The full-screen curtain over the video between segments, with a segment's finale text.
// It fades its image and its text in and out and calls its user back at fixed points.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/task.h"
#include "engine/ui/graphic.h"

namespace Vorn::Kelvo {

class Curtain : public Engine::Component {
public:
    float ImageFadeDuration = 1;
    float TextFadeDuration = 1;
    bool IsTransitioning = false;
    bool IsShown = false;

    // Takes the image's and the text's authored colours as their shown colours.
    void Init();
    // Closes at once, with the text or without one.
    void Show(const std::optional<std::string>& text);
    // Opens at once.
    void Hide();
    // Closes with a fade, shows `text` for `textDuration` seconds, then calls `onFinished`.
    // A text of fewer than two characters counts as none.
    // Coroutine parameters are taken by value: they must outlive the caller's temporaries.
    Engine::Task<> Show(std::function<void()> onFinished, std::optional<std::string> text, float textDuration);
    // Opens with fades: `onPreFinished` as the image starts to fade, `onFinished` at the end.
    Engine::Task<> Hide(std::function<void()> onPreFinished, std::function<void()> onFinished);

    // How much of the video the curtain's image covers: 0 open, 1 closed.
    float opacity() const { return _image && _image->gameObject()->activeInHierarchy() ? _image->color.a : 0; }

    void Fields(Engine::FieldVisitor& v) override;

private:
    // `onEnd` runs on the frame the fade completes, unless a newer fade of the graphic took over.
    Engine::Task<> LerpColor(Engine::Graphic* graphic, Engine::Color from, Engine::Color to, float duration,
                             std::function<void()> onEnd = nullptr);
    // An instant show or hide ends every fade and transition in progress.
    void Supersede();

    Engine::Image* _image = nullptr;
    Engine::Text* _text = nullptr;
    Engine::Color _transpColor{0, 0, 0, 0};
    Engine::Color _imageColor;
    Engine::Color _textColor;
    // The latest transition and the latest fade of each graphic: older ones leave the state to them.
    std::uint64_t _transition = 0;
    std::uint64_t _imageLerp = 0;
    std::uint64_t _textLerp = 0;
};

}  // namespace Vorn::Kelvo
