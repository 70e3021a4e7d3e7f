/*
 * Binds C++ types to the string names by which the type registry knows them, components first and
 * then assets. A new type needs both its header included here and a line in the function.
 */
#include "framework/core/registration.h"

#include "framework/core/app_info.h"
#include "framework/core/arrow_highlighter.h"
#include "framework/core/clipboard.h"
#include "framework/core/configurator.h"
#include "framework/core/environments.h"
#include "framework/core/initializable.h"
#include "framework/core/invisible_disabler.h"
#include "framework/core/localization/localization.h"
#include "framework/core/localization/localization_source.h"
#include "framework/core/localization/localize.h"
#include "framework/core/music.h"
#include "framework/core/rotate_manager.h"
#include "framework/core/rotator.h"
#include "framework/core/settings.h"
#include "framework/core/simple_rotator.h"

namespace Vorn {

void RegisterCoreTypes(Engine::TypeRegistry& types) {
    // The name is a literal independent of the class name, so renaming a class in C++ leaves its
    // registered name as it was.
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
    // The prefix follows the namespace of the type, which here is Corvane instead of Vorn.
    types.RegisterComponent<Corvane::ArrowHighlighter>("Corvane.ArrowHighlighter");
    // From here on the types are registered as assets, through a different call than the
    // components above.
    types.RegisterAsset<AppInfo>("Vorn.AppInfo");
    types.RegisterAsset<Environments>("Vorn.Environments");
    types.RegisterAsset<Settings>("Vorn.Settings");
}

}  // namespace Vorn
