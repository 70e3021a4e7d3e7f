/*
 * Awake gathers the toggles below the group, and SetUp gives each a callback that reports its
 * position in that list. Hidden options stay in the list, so AddOption can bring one back under
 * its old index before it resorts to copying the first toggle.
 */
#include "framework/ui/toggle_group.h"

#include <algorithm>

#include "framework/core/utils.h"
#include "framework/ui/toggle.h"

namespace Vorn::UI {

int ToggleGroup::CurrentIndex() const {
    auto it = std::find(_toggles.begin(), _toggles.end(), Current);
    return it == _toggles.end() ? -1 : static_cast<int>(it - _toggles.begin());
}

Toggle* ToggleGroup::AddOption(const std::string& text) {
    for (auto* toggle : _toggles) {
        if (toggle->gameObject()->activeSelf()) continue;
        Name(*toggle, text);
        toggle->gameObject()->SetActive(true);
        return toggle;
    }
    if (_toggles.empty()) return nullptr;
    auto* first = _toggles.front();
    auto* copy = Utils::Copy(first, first->gameObject()->parent(), true);
    // The size before push_back is the index the copy will get: with three toggles it is 3.
    SetUp(*copy, static_cast<int>(_toggles.size()), text);
    _toggles.push_back(copy);
    return copy;
}

void ToggleGroup::ClearOptions() {
    for (auto* toggle : _toggles) toggle->gameObject()->SetActive(false);
}

void ToggleGroup::Awake() {
    _toggles = gameObject()->GetComponentsInChildren<Toggle>(true);
    // Empty text makes Name return early, so the placed toggles keep their names and labels.
    for (std::size_t i = 0; i < _toggles.size(); ++i) SetUp(*_toggles[i], static_cast<int>(i), "");
    if (!_toggles.empty()) _toggles.front()->SetValue(true, false);
}

void ToggleGroup::SetUp(Toggle& toggle, int index, const std::string& text) {
    toggle.group = this;
    // The index is captured by value; switching off reports nothing.
    toggle.SetCallback([this, index](bool on) {
        if (on && OnValueChanged) OnValueChanged(index);
    });
    Name(toggle, text);
}

void ToggleGroup::Name(Toggle& toggle, const std::string& text) {
    if (text.empty()) return;
    toggle.gameObject()->SetName(text);
    toggle.SetText(text);
}

}  // namespace Vorn::UI
