#pragma once
// Localizes, in place, the text label or the dropdown on its object, and again after every
// language change. A dropdown's authored option texts, lower-cased, are the keys of its
// options and caption. `showOnlyForThisLanguages` shows the object's content only in those
// languages; it is checked each time the object is enabled.

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/scene.h"
#include "framework/core/localization/language.h"

namespace Engine {
class Text;
}

namespace Vorn {

namespace UI {
class Dropdown;
}

class Localize : public Engine::Component {
public:
    std::string key;
    std::string prefix;
    // When not 0, the single format argument of the text.
    int value = 0;
    std::vector<Vorn::Language> showOnlyForThisLanguages;
    bool useInSubelements = true;

    // The current language decides; the argument is the event's.
    void UpdateText(Vorn::Language language);

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnEnable() override;

private:
    Engine::Text* _text = nullptr;
    UI::Dropdown* _dropdown = nullptr;
    std::vector<std::string> _dropdownKeys;
    Engine::Subscription _languageChanged;
};

}  // namespace Vorn
