#pragma once
// A radio group: of the toggles below it exactly one is on, and switching one on reports its
// index. Options can be hidden and brought back, or added as copies of the first toggle.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"

namespace Vorn::UI {

class Toggle;

class ToggleGroup : public Engine::Component {
public:
    // Called with the index of the toggle switched on.
    std::function<void(int)> OnValueChanged;
    // The toggle last switched on.
    Toggle* Current = nullptr;

    const std::vector<Toggle*>& Toggles() const { return _toggles; }
    // The index of Current in Toggles, or -1.
    int CurrentIndex() const;

    // An inactive toggle brought back, or else a new copy of the first, named and labelled `text`.
    Toggle* AddOption(const std::string& text);
    // Hides every toggle; they stay for reuse.
    void ClearOptions();

protected:
    void Awake() override;

private:
    void SetUp(Toggle& toggle, int index, const std::string& text);
    static void Name(Toggle& toggle, const std::string& text);

    std::vector<Toggle*> _toggles;
};

}  // namespace Vorn::UI
