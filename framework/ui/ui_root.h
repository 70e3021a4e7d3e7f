#pragma once
// The UI root of a scene: owns the canvases, knows the current screen, shows and hides screens
// with their transitions, creates screens from templates on first use and blocks pointer input.

#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/ui/input.h"
#include "engine/ui/layout.h"
#include "framework/ui/open_params.h"
#include "framework/ui/overlay.h"
#include "framework/ui/screen.h"

namespace Vorn::UI {

class Blinds;
class Loading;
class NotificationManager;
class PopupScreen;

class UI : public Engine::Component {
public:
    // The active UI root; assigned by the scene's entry component, never by the root itself.
    static inline UI* Instance = nullptr;
    static inline bool isTablet = false;

    Screen* current = nullptr;
    std::vector<Engine::Canvas*> canvases;
    std::vector<Engine::GraphicRaycaster*> graphicRaycasters;
    Engine::RectTransform* ScreensParent = nullptr;
    Engine::RectTransform* ScreensNonModalParent = nullptr;
    // The dimming layer behind screens; optional.
    Overlay* Blinds = nullptr;
    // The shared popup and loading overlay; optional like the blinds.
    PopupScreen* CommonPopup = nullptr;
    ::Vorn::UI::Loading* Loading = nullptr;
    // Set up last by Init; optional.
    NotificationManager* Notifications = nullptr;

    // Called once during start-up: the tablet flag, the animation offsets, and Setup of every
    // placed screen under the canvases, then the notification manager's.
    virtual void Init();

    void ScreenShow(Screen* next, const OpenParams* openParams = nullptr, Screen* previous = nullptr);
    // The callback runs in every case, also when nothing is hidden.
    void ScreenHide(const OpenParams* openParams = nullptr, const std::function<void()>& callback = nullptr);

    // The instance created from the template `screen`, or `screen` itself when there is none.
    // Throws std::bad_cast when the stored instance is not a TScreen.
    template <class TScreen>
    TScreen* GetInstance(TScreen* screen) const {
        auto it = _screens.find(screen->gameObject()->name());
        if (it == _screens.end()) return screen;
        auto* typed = dynamic_cast<TScreen*>(it->second);
        if (!typed) throw std::bad_cast();
        return typed;
    }

    void Block();
    void Unblock();
    // Only the first hit-tester is looked at.
    bool isBlock() const;
    // Shows the loading overlay and loads the scene on the next frame, so the overlay is drawn.
    void LoadScene(const std::string& sceneName);
    // Does nothing on the Web platform.
    void Quit();
    static Engine::GameObject* selected();

    void Fields(Engine::FieldVisitor& v) override;

protected:
    // An authored blinds component becomes the Blinds overlay.
    void Awake() override;
    // The back keys go to the current screen's OnEscapeKey, Enter to its OnKeyEnter.
    void OnEnable() override;
    void OnDisable() override;

private:
    Screen* InstanceOf(Screen* templ);
    void OnKey(Engine::Key key);

    ::Vorn::UI::Blinds* _blinds = nullptr;
    std::map<std::string, Screen*> _screens;
    Engine::Subscription _keys;
};

}  // namespace Vorn::UI
