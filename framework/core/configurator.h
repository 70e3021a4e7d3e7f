#pragma once
// The framework's persistent root of services. Init instantiates the template "Configurator",
// fixes the distribution store, collects the enabled modules and the providers valid for that
// store, and starts every module without waiting for any of them.

#include <functional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "framework/core/app_info.h"
#include "framework/core/initializable.h"
#include "framework/core/result.h"
#include "framework/core/store.h"

namespace Vorn {

class Settings;
namespace UI {
class Style;
}

class Configurator : public Engine::Component {
public:
    static inline Configurator* Instance = nullptr;
    static inline std::vector<Module*> Modules;
    static inline std::vector<Provider*> Providers;
    static inline Vorn::Store Store = Vorn::Store::Auto;
    static inline Engine::Event<const Result<>&> onSetuped;
    static inline Engine::Event<> onChanged;

    // Throws "Auto Store - Unknown platform" when the store is Auto on a platform without one,
    // and a clear error when the template is missing or malformed.
    static void Init(std::function<void(const Result<>&)> callback = nullptr);
    // The first steps of Init without starting anything: the live copy of the template, its
    // store, modules and providers. Tools that only read the configuration use it.
    static Configurator* Setup();
    // Production identifiers and no debug aids: the environment is Prod, or TestProd is set.
    static bool production();
    // Deletes every stored preference.
    static void DeleteSavedValues();

    // Refills Modules with every module under the configurator and clears the enabled ones.
    void Clear();
    // Applies the authored style to the whole scene, when there is one.
    void UpdateStyle();
    // The sprite of that name in the matching atlas (a sprite folder of the resources), or
    // empty when that atlas is not set or has no such sprite.
    std::string GetIconWhite(const std::string& name) const;
    std::string GetIconColor(const std::string& name) const;
    std::string GetIconColorCards(const std::string& name) const;
    // Writes the build's define symbols to "Assets/csc.rsp" under the current folder.
    void SetupDefines();
    // The define symbols in the order SetupDefines writes them.
    std::vector<std::string> Defines() const;

    void Fields(Engine::FieldVisitor& v) override;

    Vorn::Store _store = Vorn::Store::Auto;
    Vorn::RenderPipeline RenderPipeline = Vorn::RenderPipeline::Buildin;
    UI::Style* Style = nullptr;
    bool updateStyle = false;
    std::string frameworkFolder;
    std::string resourcesFolder;
    std::string webglTemplateFolder;
    std::string iconsWhite;
    std::string iconsColor;
    std::string iconsColorCards;
    Vorn::Settings* Settings = nullptr;
    AppInfo* appInfo = nullptr;
    bool blockchain = false;
    bool EngineUiText = false;
    bool favicon = false;
    std::string progressText;
    std::string descriptionText;
    bool Debug = false;
    std::vector<std::string> LogTags;

protected:
    void OnDestroy() override;

private:
    void SetupStore();
    static std::string Icon(const std::string& atlas, const std::string& name);
};

// Runs a routine hosted by the configurator, which lives as long as the process.
inline Engine::RoutineHandle Start(Engine::Routine routine) {
    return Engine::StartRoutine(Configurator::Instance, std::move(routine));
}

}  // namespace Vorn
