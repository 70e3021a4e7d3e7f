/*
 * Fades the curtain's image and text with coroutines that step a colour once per frame. Counters
 * settle who owns the result: each transition takes a new number, each fade takes one for its
 * graphic, and a fade that finds its number outdated leaves the colour to the newer one. The
 * instant Show and Hide raise all three counters and set the end state directly. Init must run
 * before a show, since it captures the colours that shows fade to.
 */
#include "story/curtain.h"

#include <algorithm>

#include "engine/routine.h"
#include "engine/time.h"
#include "engine/utf8.h"

namespace Vorn::Kelvo {
namespace {

// The limit applies to the sum of squared differences, so it stands for a distance of about
// 0.00001 between the colours.
bool NearlyEqual(const Engine::Color& a, const Engine::Color& b) {
    auto d = [](float x, float y) { return (x - y) * (x - y); };
    return d(a.r, b.r) + d(a.g, b.g) + d(a.b, b.b) + d(a.a, b.a) < 9.9999994e-11f;
}

void Call(const std::function<void()>& f) {
    if (f) f();
}

}  // namespace

void Curtain::Fields(Engine::FieldVisitor& v) {
    v("ImageFadeDuration", ImageFadeDuration);
    v("TextFadeDuration", TextFadeDuration);
    v("_image", _image);
    v("_text", _text);
    v("_transpColor", _transpColor);
}

void Curtain::Init() {
    _imageColor = _image->color;
    _textColor = _text->color;
}

void Curtain::Show(const std::optional<std::string>& text) {
    Supersede();
    IsShown = true;
    _image->SetEnabled(true);
    _image->color = _imageColor;
    _text->SetEnabled(text.has_value());
    if (text) _text->text = *text;
}

void Curtain::Hide() {
    Supersede();
    _image->SetEnabled(false);
    _image->color = _transpColor;
    IsShown = false;
}

void Curtain::Supersede() {
    ++_transition;
    ++_imageLerp;
    ++_textLerp;
}

Engine::Task<> Curtain::Show(std::function<void()> onFinished, std::optional<std::string> text, float textDuration) {
    ++_transition;
    IsShown = true;
    // Counted in code points, not bytes: a single accented letter may take two bytes in UTF-8 and
    // still counts as one character.
    if (text && Engine::CodePoints(*text) >= 2) {
        _image->SetEnabled(true);
        static_cast<void>(LerpColor(_image, _transpColor, _imageColor, ImageFadeDuration));
        // The image fade isn't awaited, so the text starts before it ends: a duration of 1 second
        // gives a wait of about 0.67.
        co_await Engine::WaitForSeconds{ImageFadeDuration * 0.6666667};
        _text->SetEnabled(true);
        _text->text = *text;
        co_await LerpColor(_text, _transpColor, _textColor, TextFadeDuration);
        co_await Engine::WaitForSeconds{textDuration};
    } else {
        _image->SetEnabled(true);
        co_await LerpColor(_image, _transpColor, _imageColor, ImageFadeDuration);
        co_await Engine::WaitForSeconds{0.2};
    }
    Call(onFinished);
}

Engine::Task<> Curtain::Hide(std::function<void()> onPreFinished, std::function<void()> onFinished) {
    const auto transition = ++_transition;
    if (_text->enabled()) {
        static_cast<void>(LerpColor(_text, _text->color, _transpColor, TextFadeDuration));
        co_await Engine::WaitForSeconds{TextFadeDuration * 0.5};
    }
    // Open on the very frame the image has faded, before anything else looks at the curtain; a
    // curtain closed again meanwhile stays shown.
    auto fade = LerpColor(_image, _image->color, _transpColor, ImageFadeDuration, [this, transition] {
        if (transition == _transition) IsShown = false;
    });
    Call(onPreFinished);
    co_await fade;
    // Runs even when a newer transition took over, since only IsShown depends on the transition
    // number.
    Call(onFinished);
}

Engine::Task<> Curtain::LerpColor(Engine::Graphic* graphic, Engine::Color from, Engine::Color to, float duration,
                                  std::function<void()> onEnd) {
    graphic->SetEnabled(true);
    // A newer fade of the same graphic takes over from this one.
    auto& latest = graphic == _image ? _imageLerp : _textLerp;
    const auto mine = ++latest;
    if (duration <= 0) {
        graphic->color = to;
        Call(onEnd);
        co_return;
    }
    IsTransitioning = true;
    graphic->color = from;
    double elapsed = 0;
    while (elapsed < duration && mine == latest) {
        // Time is added before the first wait, so with a duration of 1 and a frame of 0.1 seconds
        // the first colour is already a tenth of the way. The clamp stops a long last frame from
        // overshooting.
        elapsed += Engine::Time::deltaTime();
        float t = static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
        graphic->color = {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                          from.a + (to.a - from.a) * t};
        co_await Engine::NextFrame{};
    }
    IsTransitioning = false;
    if (mine == latest) {
        graphic->color = to;
        // Hide later tests this switched-off state to tell whether there is text to fade.
        if (NearlyEqual(to, _transpColor)) graphic->SetEnabled(false);
        Call(onEnd);
    }
}

}  // namespace Vorn::Kelvo
