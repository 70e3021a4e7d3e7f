#include "framework/core/registration.h"

#include "framework/ads/manager.h"
#include "framework/ads/max.h"
#include "framework/ads/max_rewarded.h"
#include "framework/ads/max_test_window.h"
#include "framework/analytics/adjust.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/analytics/engine_analytics.h"
#include "framework/analytics/facebook.h"
#include "framework/analytics/google_analytics.h"
#include "framework/core/app_info.h"
#include "framework/core/arrow_highlighter.h"
#include "framework/core/clipboard.h"
#include "framework/core/configurator.h"
#include "framework/core/environments.h"
#include "framework/core/invisible_disabler.h"
#include "framework/core/localization.h"
#include "framework/core/localization_source.h"
#include "framework/core/localize.h"
#include "framework/core/music.h"
#include "framework/core/rotate_manager.h"
#include "framework/core/rotator.h"
#include "framework/core/settings.h"
#include "framework/core/simple_rotator.h"
#include "framework/game_services/manager.h"
#include "framework/net/external_parameters_manager.h"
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

void RegisterFrameworkTypes(Engine::TypeRegistry& types) {
    types.RegisterComponent<Configurator>("Vorn.Configurator");
    types.RegisterComponent<Module>("Vorn.Module");
    types.RegisterComponent<Clipboard>("Vorn.Clipboard");
    types.RegisterComponent<Localization>("Vorn.Localization");
    types.RegisterComponent<LocalizationSource>("Vorn.LocalizationSource");
    types.RegisterComponent<Localize>("Vorn.Localize");
    types.RegisterComponent<Music>("Vorn.Music");
    types.RegisterComponent<RotateManager>("Vorn.RotateManager");
    types.RegisterComponent<Rotator>("Vorn.Rotator");
    types.RegisterComponent<InvisibleDisabler>("Vorn.InvisibleDisabler");
    types.RegisterComponent<SimpleRotator>("Vorn.SimpleRotator");
    types.RegisterComponent<Corvane::ArrowHighlighter>("Corvane.ArrowHighlighter");
    types.RegisterComponent<ExternalParameters::Manager>("Vorn.ExternalParameters.Manager");
    types.RegisterComponent<Analytics::Manager>("Vorn.Analytics.Manager");
    types.RegisterComponent<Facebook>("Vorn.Facebook");
    types.RegisterComponent<Analytics::Adjust::Adjust>("Vorn.Analytics.Adjust.Adjust");
    types.RegisterComponent<Analytics::EngineAnalytics>("Vorn.Analytics.EngineAnalytics");
    types.RegisterComponent<Analytics::GoogleAnalytics>("Vorn.Analytics.GoogleAnalytics");
    types.RegisterComponent<Advertisement::Manager>("Vorn.Advertisement.Manager");
    types.RegisterComponent<Advertisement::Max::Max>("Vorn.Advertisement.Max.Max");
    types.RegisterComponent<Advertisement::Max::MaxRewarded>("Vorn.Advertisement.Max.MaxRewarded");
    types.RegisterComponent<Advertisement::Max::MaxTestWindow>("Vorn.Advertisement.Max.MaxTestWindow");
    types.RegisterComponent<Game::Manager>("Vorn.Game.Manager");
    types.RegisterComponent<UI::Button>("Vorn.UI.Button");
    types.RegisterComponent<UI::Toggle>("Vorn.UI.Toggle");
    types.RegisterComponent<UI::ToggleGroup>("Vorn.UI.ToggleGroup");
    types.RegisterComponent<UI::Slider>("Vorn.UI.Slider");
    types.RegisterComponent<UI::UI>("Vorn.UI.UI");
    types.RegisterComponent<UI::Screen>("Vorn.UI.Screen");
    types.RegisterComponent<UI::Window>("Vorn.UI.Window");
    types.RegisterComponent<UI::Blinds>("Vorn.UI.Blinds");
    types.RegisterComponent<UI::PopupScreen>("Vorn.UI.PopupScreen");
    types.RegisterComponent<UI::Loading>("Vorn.UI.Loading");
    types.RegisterComponent<UI::Shaker>("Vorn.UI.Shaker");
    types.RegisterComponent<UI::FPSViewer>("Vorn.UI.FPSViewer");
    types.RegisterComponent<UI::ScreenWatcher>("Vorn.UI.ScreenWatcher");
    types.RegisterComponent<SettingsScreen>("Vorn.SettingsScreen");
    types.RegisterComponent<UI::CopySize>("Vorn.UI.CopySize");
    types.RegisterComponent<UI::InputField>("Vorn.UI.InputField");
    types.RegisterComponent<UI::CopyButton>("Vorn.UI.CopyButton");
    types.RegisterComponent<UI::Dropdown>("Vorn.UI.Dropdown");
    types.RegisterComponent<UI::Dropdown::DropdownItem>("Vorn.UI.Dropdown.DropdownItem");
    types.RegisterComponent<UI::LogViewer>("Vorn.UI.LogViewer");
    types.RegisterComponent<UI::UIHoverReveal>("Vorn.UI.UIHoverReveal");
    types.RegisterComponent<UI::PlatformVisible>("Vorn.UI.PlatformVisible");
    types.RegisterComponent<UI::InspectorNotes>("Vorn.UI.InspectorNotes");
    types.RegisterComponent<UI::TextWithUrls>("Vorn.UI.TextWithUrls");
    types.RegisterComponent<UI::Progress>("Vorn.UI.Progress");
    types.RegisterComponent<UI::Notification>("Vorn.UI.Notification");
    types.RegisterComponent<UI::NotificationManager>("Vorn.UI.NotificationManager");
    types.RegisterAsset<AppInfo>("Vorn.AppInfo");
    types.RegisterAsset<Environments>("Vorn.Environments");
    types.RegisterAsset<Settings>("Vorn.Settings");
    types.RegisterAsset<UI::Style>("Vorn.UI.Style");
}

}  // namespace Vorn
