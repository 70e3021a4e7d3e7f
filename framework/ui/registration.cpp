/*
 * Ties the UI classes to the text names under which the engine's type registry knows them. One
 * function does it in a single pass over a registry supplied by the caller and keeps no state of
 * its own. Components and the style asset go through different registry calls.
 */
#include "framework/ui/registration.h"

#include "framework/ui/blinds.h"
#include "framework/ui/button.h"
#include "framework/ui/copy_button.h"
#include "framework/ui/copy_size.h"
#include "framework/ui/dropdown.h"
#include "framework/ui/fps_viewer.h"
#include "framework/ui/input_field.h"
#include "framework/ui/inspector_notes.h"
#include "framework/ui/loading.h"
#include "framework/ui/log_viewer.h"
#include "framework/ui/notification.h"
#include "framework/ui/notification_manager.h"
#include "framework/ui/platform_visible.h"
#include "framework/ui/popup_screen.h"
#include "framework/ui/progress.h"
#include "framework/ui/screen.h"
#include "framework/ui/screen_watcher.h"
#include "framework/ui/settings_screen.h"
#include "framework/ui/shaker.h"
#include "framework/ui/slider.h"
#include "framework/ui/style.h"
#include "framework/ui/text_with_urls.h"
#include "framework/ui/toggle.h"
#include "framework/ui/toggle_group.h"
#include "framework/ui/ui_hover_reveal.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/window.h"

namespace Vorn {

// A new component needs its header included above and a line here. The names are literals, not
// derived from the classes, so renaming a class leaves its registered name as it was, and anything
// that looks a type up by name depends on that text staying the same.
void RegisterUiTypes(Engine::TypeRegistry& types) {
    types.RegisterComponent<UI::Button>("Vorn.UI.Button");
    types.RegisterComponent<UI::Toggle>("Vorn.UI.Toggle");
    types.RegisterComponent<UI::ToggleGroup>("Vorn.UI.ToggleGroup");
    types.RegisterComponent<UI::Slider>("Vorn.UI.Slider");
    // The class UI inside the namespace UI, hence the doubled name.
    types.RegisterComponent<UI::UI>("Vorn.UI.UI");
    types.RegisterComponent<UI::Screen>("Vorn.UI.Screen");
    types.RegisterComponent<UI::Window>("Vorn.UI.Window");
    types.RegisterComponent<UI::Blinds>("Vorn.UI.Blinds");
    types.RegisterComponent<UI::PopupScreen>("Vorn.UI.PopupScreen");
    types.RegisterComponent<UI::Loading>("Vorn.UI.Loading");
    types.RegisterComponent<UI::Shaker>("Vorn.UI.Shaker");
    types.RegisterComponent<UI::FPSViewer>("Vorn.UI.FPSViewer");
    types.RegisterComponent<UI::ScreenWatcher>("Vorn.UI.ScreenWatcher");
    // This class sits directly in Vorn, not in Vorn::UI, so its name has no UI part.
    types.RegisterComponent<SettingsScreen>("Vorn.SettingsScreen");
    types.RegisterComponent<UI::CopySize>("Vorn.UI.CopySize");
    types.RegisterComponent<UI::InputField>("Vorn.UI.InputField");
    types.RegisterComponent<UI::CopyButton>("Vorn.UI.CopyButton");
    types.RegisterComponent<UI::Dropdown>("Vorn.UI.Dropdown");
    // A nested class: its enclosing class becomes one more dotted part of the name.
    types.RegisterComponent<UI::Dropdown::DropdownItem>("Vorn.UI.Dropdown.DropdownItem");
    types.RegisterComponent<UI::LogViewer>("Vorn.UI.LogViewer");
    types.RegisterComponent<UI::UIHoverReveal>("Vorn.UI.UIHoverReveal");
    types.RegisterComponent<UI::PlatformVisible>("Vorn.UI.PlatformVisible");
    types.RegisterComponent<UI::InspectorNotes>("Vorn.UI.InspectorNotes");
    types.RegisterComponent<UI::TextWithUrls>("Vorn.UI.TextWithUrls");
    types.RegisterComponent<UI::Progress>("Vorn.UI.Progress");
    types.RegisterComponent<UI::Notification>("Vorn.UI.Notification");
    types.RegisterComponent<UI::NotificationManager>("Vorn.UI.NotificationManager");
    types.RegisterAsset<UI::Style>("Vorn.UI.Style");
}

}  // namespace Vorn
