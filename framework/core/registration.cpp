#include "framework/core/registration.h"

#include "framework/analytics/analytics_manager.h"
#include "framework/core/app_info.h"
#include "framework/core/clipboard.h"
#include "framework/core/configurator.h"
#include "framework/core/environments.h"
#include "framework/ui/blinds.h"
#include "framework/ui/button.h"
#include "framework/ui/copy_size.h"
#include "framework/ui/fps_viewer.h"
#include "framework/ui/loading.h"
#include "framework/ui/popup_screen.h"
#include "framework/ui/screen_watcher.h"
#include "framework/ui/shaker.h"
#include "framework/ui/slider.h"
#include "framework/ui/style.h"
#include "framework/ui/toggle.h"
#include "framework/ui/toggle_group.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/window.h"

namespace Vorn {

void RegisterFrameworkTypes(Engine::TypeRegistry& types) {
    types.RegisterComponent<Configurator>("Vorn.Configurator");
    types.RegisterComponent<Module>("Vorn.Module");
    types.RegisterComponent<Clipboard>("Vorn.Clipboard");
    types.RegisterComponent<Analytics::Manager>("Vorn.Analytics.Manager");
    types.RegisterComponent<UI::Button>("Vorn.UI.Button");
    types.RegisterComponent<UI::Toggle>("Vorn.UI.Toggle");
    types.RegisterComponent<UI::ToggleGroup>("Vorn.UI.ToggleGroup");
    types.RegisterComponent<UI::Slider>("Vorn.UI.Slider");
    types.RegisterComponent<UI::UI>("Vorn.UI.UI");
    types.RegisterComponent<UI::Window>("Vorn.UI.Window");
    types.RegisterComponent<UI::Blinds>("Vorn.UI.Blinds");
    types.RegisterComponent<UI::PopupScreen>("Vorn.UI.PopupScreen");
    types.RegisterComponent<UI::Loading>("Vorn.UI.Loading");
    types.RegisterComponent<UI::Shaker>("Vorn.UI.Shaker");
    types.RegisterComponent<UI::FPSViewer>("Vorn.UI.FPSViewer");
    types.RegisterComponent<UI::ScreenWatcher>("Vorn.UI.ScreenWatcher");
    types.RegisterComponent<UI::CopySize>("Vorn.UI.CopySize");
    types.RegisterAsset<AppInfo>("Vorn.AppInfo");
    types.RegisterAsset<Environments>("Vorn.Environments");
    types.RegisterAsset<UI::Style>("Vorn.UI.Style");
}

}  // namespace Vorn
