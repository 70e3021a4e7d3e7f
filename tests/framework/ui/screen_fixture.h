/*
 * Supplies the common ground for the screen tests: a UI root on the canvas, helpers that create
 * screens, and a log of the hooks they run. Tests create their screens with Placed or Make, call
 * Ready, and then drive the screens through Show and Hide. The log and the UI instance are global,
 * so the fixture resets them around each test.
 */
#pragma once
// A UI root on the control canvas, screens that write down their hooks, and blinds that
// remember whether they are shown.

#include <string>
#include <vector>

#include "framework/ui/condition_screen.h"
#include "framework/ui/overlay.h"
#include "framework/ui/screen.h"
#include "framework/ui/ui_root.h"
#include "tests/framework/ui/control_fixture.h"

namespace Testing {

// Every hook of every HookScreen, as "Name.Hook", in order.
inline std::vector<std::string> screenHooks;

// Setup alone also runs the base version; the other hooks are replaced by the recording.
class HookScreen : public Vorn::UI::Screen {
public:
    void Setup() override {
        Write("Setup");
        Screen::Setup();
    }
    void Open() override { Write("Open"); }
    void AfterOpen() override { Write("AfterOpen"); }
    void Background() override { Write("Background"); }
    void PreClose() override { Write("PreClose"); }
    void Close() override { Write("Close"); }

    // Opens the parameter lookup of the base class to the tests.
    template <class T>
    bool Param(const T*& value) const {
        return TryGetOpenParam(value);
    }
    const std::optional<Vorn::UI::OpenParams>& params() const { return Params; }

protected:
    // Recorded as "off", which lets a test see that the object is deactivated after Close.
    void OnDisable() override { Write("off"); }

private:
    void Write(const char* hook) const { screenHooks.push_back(gameObject()->name() + "." + hook); }
};

// A second type, used to ask for a screen by a name that already belongs to another type.
class OtherScreen : public Vorn::UI::Screen {};

class GuardedScreen : public Vorn::UI::ConditionScreen {
public:
    bool allowed = true;
    std::function<bool()> CanBeOpened() const override {
        // Captures the screen rather than the flag, so a later change of allowed is seen by a
        // function fetched earlier.
        return [this] { return allowed; };
    }
};

class RecordingBlinds : public Vorn::UI::Overlay {
public:
    bool visible = false;
    void Show() override { visible = true; }
    void Hide() override { visible = false; }
};

class ScreenTest : public ControlTest {
protected:
    using Animation = Vorn::UI::Screen::Animation;

    ScreenTest() {
        auto& types = world.world().types();
        types.RegisterComponent<HookScreen>("Test.HookScreen");
        types.RegisterComponent<OtherScreen>("Test.OtherScreen");
        types.RegisterComponent<GuardedScreen>("Test.GuardedScreen");
        screenHooks.clear();
        ui = canvas->AddComponent<Vorn::UI::UI>();
        ui->canvases = {canvas->GetComponent<Engine::Canvas>()};
        ui->graphicRaycasters = {canvas->GetComponent<Engine::GraphicRaycaster>()};
        ui->Blinds = &blinds;
        Vorn::UI::UI::Instance = ui;
    }
    // The instance pointer is static and would outlive the root it points to.
    ~ScreenTest() override { Vorn::UI::UI::Instance = nullptr; }

    // An inactive screen placed under the canvas (or, with no parent, a template).
    template <class T = HookScreen>
    T* Make(const char* name, bool modal = true, Animation anim = Animation::None, Engine::GameObject* parent = nullptr) {
        auto* o = parent ? Box(parent, name) : Engine::GameObject::Create(name);
        // Box already gives its object a RectTransform; a template without a parent needs one
        // added.
        if (!parent) o->AddComponent<Engine::RectTransform>();
        auto* screen = o->AddComponent<T>();
        screen->settings.modal = modal;
        screen->settings.anim = anim;
        screen->settings.canvasGroup = o->AddComponent<Engine::CanvasGroup>();
        // Deactivated once the components are in place, since screens wait inactive until they are
        // shown.
        o->SetActive(false);
        return screen;
    }
    template <class T = HookScreen>
    T* Placed(const char* name, bool modal = true, Animation anim = Animation::None) {
        return Make<T>(name, modal, anim, canvas);
    }
    // Init as at start-up, with the setup hooks forgotten.
    void Ready() {
        ui->Init();
        screenHooks.clear();
    }

    Vorn::UI::UI* ui = nullptr;
    RecordingBlinds blinds;
};

}  // namespace Testing
