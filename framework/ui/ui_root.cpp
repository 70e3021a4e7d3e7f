/*
 * Keeps one current screen and moves between screens by closing the old one and opening the next.
 * ScreenShow links the new screen to the one it replaced through `previous`, and ScreenHide
 * follows that link back. A screen without a parent counts as a template, which InstanceOf copies
 * once and then reuses. Both directions do nothing to the screens while the raycasters are
 * blocked.
 */
#include "framework/ui/ui_root.h"

#include "engine/world.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/core/log.h"
#include "framework/core/utils.h"
#include "framework/ui/blinds.h"
#include "framework/ui/helpers.h"
#include "framework/ui/loading.h"
#include "framework/ui/notification_manager.h"
#include "framework/ui/popup_screen.h"

namespace Vorn::UI {

void UI::Init() {
    float aspect = Helpers::aspectRatio();
    // A 4:3 ratio (1.333) falls under the limit, 16:9 (1.778) does not.
    isTablet = aspect < 1.34f;
    Screen::AnimationsSetup(1024, aspect);
    for (auto* canvas : canvases)
        for (auto* screen : canvas->gameObject()->GetComponentsInChildren<Screen>(true))
            if (screen->gameObject()->parent()) screen->Setup();
    if (Notifications) Notifications->Setup();
}

Screen* UI::InstanceOf(Screen* templ) {
    // The template's name is the key, here and in GetInstance, so templates need distinct names or
    // they share one instance.
    const auto& name = templ->gameObject()->name();
    if (auto it = _screens.find(name); it != _screens.end()) return it->second;
    auto* parent = templ->settings.modal ? ScreensParent : ScreensNonModalParent;
    auto* parentObject = parent ? parent->gameObject() : Utils::Last(canvases)->gameObject();
    auto* copy = Utils::Copy(templ, parentObject);
    _screens[name] = copy;
    copy->Setup();
    copy->gameObject()->SetActive(false);
    return copy;
}

void UI::ScreenShow(Screen* next, const OpenParams* openParams, Screen* previous) {
    if (isBlock()) return;
    if (!next->gameObject()->parent()) next = InstanceOf(next);
    // Reopening the current screen skips the transition; going on would make the screen its own
    // `previous`.
    if (next == current) {
        current->Open(openParams);
        return;
    }
    VORN_INFO(UI, "UI Screen: " + (current ? current->gameObject()->name() : std::string("_")) + " >> " +
                      next->gameObject()->name());
    Analytics::Manager::View(next->gameObject()->name());
    if (current) {
        // An explicit `previous` changes where hiding leads: showing C from A with B given here
        // makes ScreenHide open B.
        next->previous = previous ? previous : current;
        current->AnimClose(next);
    }
    current = next;
    next->AnimOpen(openParams, nullptr);
}

void UI::ScreenHide(const OpenParams* openParams, const std::function<void()>& callback) {
    if (!isBlock() && current) {
        VORN_INFO(UI, "UI Screen: " + (current->previous ? current->previous->gameObject()->name() : std::string("_")) +
                          " << " + current->gameObject()->name());
        current->AnimClose(nullptr);
        // `current` moves back before the earlier screen opens, and the closed one is kept to be
        // passed to AnimOpen. With no earlier screen, `current` becomes null.
        auto* closed = current;
        current = closed->previous;
        if (current) current->AnimOpen(openParams, closed);
    }
    if (callback) callback();
}

void UI::Block() {
    for (auto* raycaster : graphicRaycasters) raycaster->SetEnabled(false);
}

void UI::Unblock() {
    for (auto* raycaster : graphicRaycasters) raycaster->SetEnabled(true);
}

// Needs at least one raycaster, since front() on an empty vector is undefined.
bool UI::isBlock() const { return !graphicRaycasters.front()->enabled(); }

void UI::LoadScene(const std::string& sceneName) {
    if (Loading) Loading->Show(std::nullopt, -1);
    // The name is captured by value because the job runs after this call has returned; for the
    // same reason exceptions are caught inside it.
    Engine::World::Current().Post([sceneName] {
        try {
            Engine::World::Current().LoadScene(sceneName);
        } catch (const std::exception& e) {
            Log::Error("UI - LoadScene - " + std::string(e.what()));
        }
    });
}

void UI::Awake() {
    if (_blinds) Blinds = _blinds;
}

void UI::OnEnable() {
    _keys = Engine::EventSystem::onKey().Subscribe([this](Engine::Key key) { OnKey(key); });
}

void UI::OnDisable() { _keys.Unsubscribe(); }

void UI::OnKey(Engine::Key key) {
    // Each enabled root is subscribed to the keys, but only the active one reacts.
    if (Instance != this || !current) return;
    if (key == Engine::Key::Escape || key == Engine::Key::Back) current->OnEscapeKey();
    else if (key == Engine::Key::Enter) current->OnKeyEnter();
}

void UI::Quit() {
    if (!Utils::IsPlatform(Platform::Web)) Engine::World::Current().app().Quit();
}

Engine::GameObject* UI::selected() { return Engine::EventSystem::selected(); }

void UI::Fields(Engine::FieldVisitor& v) {
    v("canvases", canvases);
    v("graphicRaycasters", graphicRaycasters);
    v("ScreensParent", ScreensParent);
    v("ScreensNonModalParent", ScreensNonModalParent);
    v("Blinds", _blinds);
    v("CommonPopup", CommonPopup);
    v("Loading", Loading);
    v("Notifications", Notifications);
}

}  // namespace Vorn::UI
