/*
 * Holds the edited string and a byte-offset caret, and copies both into a label after each change.
 * Typed text, erasing keys and SetText alter _text and _caret first, then refresh the label, and
 * only then raise onValueChanged, so a handler finds field and label in step. Edits insert and
 * erase at _caret directly, so it must lie on a code point boundary within _text; the boundary
 * helpers step over whole characters to keep it there.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/time.h"
#include "engine/utf8.h"

namespace Engine {
namespace {

constexpr char kCaret[] = "|";

// The byte offset after the first `count` code points.
std::size_t PrefixBytes(const std::string& s, std::size_t count) {
    // For "aé", three bytes long, a count of 1 stops at the lead byte of é and gives 1. A count
    // past the end gives the full size, so resizing to the result cannot lengthen the string.
    std::size_t i = 0;
    for (std::size_t n = 0; i < s.size(); ++i) {
        if (!IsUtf8Continuation(s[i]) && n++ == count) break;
    }
    return i;
}

std::size_t PreviousBoundary(const std::string& s, std::size_t at) {
    if (at == 0) return 0;
    do --at;
    while (at > 0 && IsUtf8Continuation(s[at]));
    return at;
}

std::size_t NextBoundary(const std::string& s, std::size_t at) {
    if (at >= s.size()) return s.size();
    do ++at;
    while (at < s.size() && IsUtf8Continuation(s[at]));
    return at;
}

// A single line keeps no control characters.
std::string Printable(const std::string& utf8) {
    std::string out;
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) out += c;
    return out;
}

}  // namespace

void InputField::SetText(std::string value) {
    if (Assign(std::move(value))) onValueChanged.Raise(_text);
}

void InputField::SetTextWithoutNotify(std::string value) { Assign(std::move(value)); }

bool InputField::Assign(std::string value) {
    if (characterLimit > 0 && CodePoints(value) > static_cast<std::size_t>(characterLimit))
        value.resize(PrefixBytes(value, static_cast<std::size_t>(characterLimit)));
    // Compared after the cut, so a longer value that is cut back to the present text counts as no
    // change, though the caret still moves to the end.
    const bool changed = value != _text;
    _text = std::move(value);
    _caret = _text.size();
    Refresh();
    return changed;
}

void InputField::ActivateInputField() {
    if (_focused || !isActiveAndEnabled() || !IsInteractable()) return;
    // Selecting comes before taking focus, so another field that held the selection is told to end
    // its edit first.
    EventSystem::SetSelected(gameObject());
    _focused = true;
    _caret = _text.size();
    _focusedAt = Time::unscaledTime();
    Refresh();
    EvaluateAndTransition();
    onSelect.Raise(_text);
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before onEndEdit is raised, so a further call, such as the selection moving away
    // after Enter, returns at once and does not raise it again.
    _focused = false;
    Refresh();
    EvaluateAndTransition();
    onEndEdit.Raise(_text);
}

void InputField::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    ActivateInputField();
}

void InputField::OnTextInput(const std::string& utf8) {
    auto typed = Printable(utf8);
    if (characterLimit > 0) {
        const auto have = CodePoints(_text);
        // A limit of 5 with 3 held leaves room for 2, so "abc" is cut to "ab". The comparison
        // keeps the unsigned subtraction from wrapping when the text is at or over the limit.
        const auto room = have >= static_cast<std::size_t>(characterLimit) ? 0 : static_cast<std::size_t>(characterLimit) - have;
        typed.resize(PrefixBytes(typed, room));
    }
    if (typed.empty()) return;
    _text.insert(_caret, typed);
    _caret += typed.size();
    _focusedAt = Time::unscaledTime();
    Refresh();
    onValueChanged.Raise(_text);
}

bool InputField::OnEditKey(Key key) {
    // Backspace after "aé" runs from boundary 1 to the caret at 3, leaving "a" with the caret at
    // 1. At either end of the text the range is empty and no event is raised, yet the key still
    // counts as used.
    auto erase = [&](std::size_t from, std::size_t to) {
        if (from == to) return;
        _text.erase(from, to - from);
        _caret = from;
        Refresh();
        onValueChanged.Raise(_text);
    };
    switch (key) {
        case Key::Backspace: erase(PreviousBoundary(_text, _caret), _caret); break;
        case Key::Delete: erase(_caret, NextBoundary(_text, _caret)); break;
        case Key::Left: _caret = PreviousBoundary(_text, _caret); break;
        case Key::Right: _caret = NextBoundary(_text, _caret); break;
        case Key::Home: _caret = 0; break;
        case Key::End: _caret = _text.size(); break;
        case Key::Enter:
        case Key::Escape: DeactivateInputField(); return true;
        case Key::Back:
        case Key::Up:
        case Key::Down:
        case Key::Tab:
        case Key::Other: return false;
    }
    // The caret stays put and shown while it moves.
    _focusedAt = Time::unscaledTime();
    Refresh();
    return true;
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("text", _text);
    v("characterLimit", characterLimit);
    v("selectionColor", selectionColor);
    v("caretBlinkRate", caretBlinkRate);
}

void InputField::Start() {
    _caret = _text.size();
    Refresh();
}

void InputField::Update() {
    // Refresh records the phase it drew, so the label is rewritten only when the blink flips, not
    // on every update.
    if (_focused && CaretShown() != _caretShown) Refresh();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    Refresh();
}

void InputField::OnDisable() {
    // Switching off drops the edit without ending it; the label is cleaned up when it returns.
    _focused = false;
    Selectable::OnDisable();
}

bool InputField::CaretShown() const {
    if (!_focused) return false;
    if (caretBlinkRate <= 0) return true;
    // At 0.85 blinks per second the period is about 1.18 seconds, with the caret shown for the
    // first 0.59. Setting _focusedAt to now restarts it in the shown half.
    const double period = 1.0 / caretBlinkRate;
    return std::fmod(Time::unscaledTime() - _focusedAt, period) < period / 2;
}

void InputField::Refresh() {
    _caretShown = CaretShown();
    if (textComponent) {
        textComponent->text = _text;
        if (_caretShown) textComponent->text.insert(_caret, kCaret);
    }
    if (placeholder) placeholder->SetEnabled(_text.empty());
}

}  // namespace Engine
