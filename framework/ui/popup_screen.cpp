/*
 * Packs the popup's arguments into an open-parameter map and, on opening, reads that map back into
 * the widgets. Show writes the keys and hands the map to the base Screen, whose Open stores it in
 * Params before calling the Open here. An empty value reads back as null, which hides the matching
 * image, text or button, so nothing optional stays visible from an earlier opening.
 */
#include "framework/ui/popup_screen.h"

#include <any>

#include "framework/core/log.h"
#include "framework/ui/button.h"

namespace Vorn::UI {

namespace {

template <class T>
std::any OrEmpty(std::optional<T> value) {
    // The pointer form of any_cast gives null for an empty any, so Param treats an unset value and
    // a missing key alike.
    return value ? std::any(std::move(*value)) : std::any();
}

// Active exactly when `data` is given; then it shows the caption and runs the action.
bool FillButton(Button* button, const ButtonData* data) {
    if (!button) return false;
    button->gameObject()->SetActive(data != nullptr);
    if (data) {
        if (button->buttonText.mainText) button->buttonText.mainText->text = data->Text;
        button->SetCallback(data->Action);
    }
    return data != nullptr;
}

}  // namespace

void PopupScreen::Show(const std::string& title, const std::string& text, std::optional<std::string> sprite,
                       std::optional<ButtonData> mainButton, std::optional<ButtonData> secondaryButton,
                       Screen* previous) {
    OpenParams params{{"titleText", title},
                      {"mainText", text},
                      {"mainImage", OrEmpty(std::move(sprite))},
                      {"mainButton", OrEmpty(std::move(mainButton))},
                      {"secondaryButton", OrEmpty(std::move(secondaryButton))}};
    Screen::Show(&params, previous);
}

void PopupScreen::Open() {
    // Param dereferences Params, so the null test comes first. A map without a string under
    // titleText is refused too, before any widget changes.
    const std::string* title = Params ? Param<std::string>("titleText") : nullptr;
    if (!title) {
        Log::Error("ScreenPopup - param cant be null");
        return;
    }
    if (settings.TitleText) settings.TitleText->text = *title;
    if (MainText) {
        const auto* text = Param<std::string>("mainText");
        MainText->gameObject()->SetActive(text != nullptr);
        if (text) MainText->text = *text;
    }
    if (MainImage) {
        const auto* sprite = Param<std::string>("mainImage");
        MainImage->gameObject()->SetActive(sprite != nullptr);
        if (sprite) MainImage->sprite = *sprite;
    }
    bool mainShown = FillButton(settings.MainButton, Param<ButtonData>("mainButton"));
    bool secondaryShown = FillButton(SecondaryButton, Param<ButtonData>("secondaryButton"));
    // The row is the main button's parent: a lone secondary button keeps it active although the
    // main button itself is off.
    if (settings.MainButton) {
        if (auto* row = settings.MainButton->gameObject()->parent()) row->SetActive(mainShown || secondaryShown);
    }
    if (settings.CloseButton) settings.CloseButton->gameObject()->SetActive(previous != nullptr);
}

void PopupScreen::OnEscapeKey() {
    if (previous) Screen::OnEscapeKey();
}

void PopupScreen::Fields(Engine::FieldVisitor& v) {
    Screen::Fields(v);
    v("MainImage", MainImage);
    v("MainText", MainText);
    v("SecondaryButton", SecondaryButton);
}

}  // namespace Vorn::UI
