/*
 * Start fixes what to look up and subscribes to language changes; UpdateText then writes the
 * texts, once from Start and again on each change. An object with both a label and a dropdown gets
 * only its label localized. OnEnable is separate from this path and only decides what is visible.
 */
#include "framework/core/localization/localize.h"

#include <algorithm>
#include <cctype>

#include "engine/ui/graphic.h"
#include "framework/core/localization/localization.h"
#include "framework/ui/dropdown.h"

namespace Vorn {

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // UTF-8 bytes can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void SetActiveBelow(Engine::GameObject& object, bool active) {
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        auto* child = object.child(i);
        child->SetActive(active);
        SetActiveBelow(*child, active);
    }
}

}  // namespace

void Localize::Fields(Engine::FieldVisitor& v) {
    v("key", key);
    v("prefix", prefix);
    v("value", value);
    v("showOnlyForThisLanguages", showOnlyForThisLanguages);
    v("useInSubelements", useInSubelements);
}

void Localize::Start() {
    if (key.empty()) key = gameObject()->name();
    _languageChanged = Localization::onLanguageChanged.Subscribe([this](Vorn::Language language) { UpdateText(language); });
    _text = GetComponent<Engine::Text>();
    _dropdown = GetComponent<UI::Dropdown>();
    // The keys must be copied before UpdateText runs, since it overwrites the option texts with
    // translations that a later change could not look up.
    if (_dropdown)
        for (auto& option : _dropdown->options()) _dropdownKeys.push_back(option.text);
    UpdateText(Localization::language());
}

void Localize::UpdateText(Vorn::Language) {
    if (_text) {
        auto text = value == 0 ? Localization::Get(key) : Localization::Get(key, value);
        _text->text = prefix.empty() ? text : prefix + text;
        return;
    }
    if (!_dropdown) return;
    if (useInSubelements) {
        auto options = _dropdown->options();
        for (std::size_t i = 0; i < options.size() && i < _dropdownKeys.size(); ++i) options[i].text = Localization::Get(Lower(_dropdownKeys[i]));
        _dropdown->SetOptions(std::move(options));
    }
    // A negative value would become a huge index here and fail the size check below.
    const auto selected = static_cast<std::size_t>(_dropdown->value());
    if (auto* caption = _dropdown->captionText(); caption && selected < _dropdownKeys.size())
        caption->text = Localization::Get(Lower(_dropdownKeys[selected]));
}

void Localize::OnEnable() {
    // An empty list sets no limit and leaves the descendants' active states alone.
    if (showOnlyForThisLanguages.empty()) return;
    const bool visible = std::find(showOnlyForThisLanguages.begin(), showOnlyForThisLanguages.end(), Localization::language()) !=
                         showOnlyForThisLanguages.end();
    if (_text) _text->SetEnabled(visible);
    SetActiveBelow(*gameObject(), visible);
}

}  // namespace Vorn
