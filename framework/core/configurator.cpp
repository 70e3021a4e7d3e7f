/*
 * Brings up the framework's root object and answers questions about its configuration. Setup
 * copies the template, publishes the copy as Instance, settles Store and then fills the static
 * Modules and Providers lists; Init calls Setup and starts the modules it collected. Store comes
 * before the providers because their validity test reads it. Defines reads the same two lists, so
 * it sees modules and providers only once Setup has run.
 */
#include "framework/core/configurator.h"

#include <algorithm>
#include <stdexcept>

#include "engine/errors.h"
#include "engine/world.h"
#include "framework/core/environments.h"
#include "framework/core/log.h"
#include "framework/core/settings.h"
#include "framework/core/utils.h"
#include "framework/ui/style.h"
#include "platform/prefs.h"

namespace Vorn {

void Configurator::Fields(Engine::FieldVisitor& v) {
    v("_store", _store);
    v("RenderPipeline", RenderPipeline);
    v("Style", Style);
    v("updateStyle", updateStyle);
    v("frameworkFolder", frameworkFolder);
    v("resourcesFolder", resourcesFolder);
    v("webglTemplateFolder", webglTemplateFolder);
    v("iconsWhite", iconsWhite);
    v("iconsColor", iconsColor);
    v("iconsColorCards", iconsColorCards);
    v("Settings", Settings);
    v("appInfo", appInfo);
    v("blockchain", blockchain);
    v("EngineUiText", EngineUiText);
    v("favicon", favicon);
    v("progressText", progressText);
    v("descriptionText", descriptionText);
    v("Debug", Debug);
    v("LogTags", LogTags);
}

void Configurator::UpdateStyle() {
    if (Style) Style->ApplyToScene();
}

// Joins atlas and name into an asset path: "Icons/White" and "coin" give "Icons/White/coin.png".
// The path is returned only when the assets contain it.
std::string Configurator::Icon(const std::string& atlas, const std::string& name) {
    if (atlas.empty()) return "";
    const std::string sprite = atlas + "/" + name + ".png";
    return Engine::World::Current().assets().Exists(sprite) ? sprite : "";
}

std::string Configurator::GetIconWhite(const std::string& name) const { return Icon(iconsWhite, name); }

std::string Configurator::GetIconColor(const std::string& name) const { return Icon(iconsColor, name); }

std::string Configurator::GetIconColorCards(const std::string& name) const { return Icon(iconsColorCards, name); }

// Listeners of onSetuped hear the result before the callback does, and both run after the modules
// were started, not after they finished. Code that needs a module must check that module's own
// status. An error thrown by Setup leaves before either is notified.
void Configurator::Init(std::function<void(const Result<>&)> callback) {
    Setup();
    // Every module starts at once and finishes in its own time.
    for (auto* m : Modules) static_cast<void>(m->Init());

    auto result = Result<>::Success();
    VORN_INFO(Init, std::string("Configurator - Initialization Complete: ") + (production() ? "Prod" : "QA"));
    onSetuped.Raise(result);
    if (callback) callback(result);
}

Configurator* Configurator::Setup() {
    auto& world = Engine::World::Current();
    auto* templateRoot = world.assets().LoadHierarchy("Configurator");
    // Both checks come before the copy is made, so a missing or malformed template leaves
    // Instance, Store and the lists as they were.
    if (!templateRoot) throw std::runtime_error("Configurator - the asset \"Configurator\" is missing from " + world.assets().root());
    if (!templateRoot->GetComponent<Configurator>())
        throw std::runtime_error("Configurator - the root of \"Configurator\" has no Vorn.Configurator component");

    auto* copy = Engine::GameObject::Instantiate(*templateRoot);
    Engine::GameObject::DontDestroyOnLoad(copy);
    Instance = copy->GetComponent<Configurator>();
    // On Android with _store left at Auto this gives GooglePlay, so the default IsValid below
    // rejects providers that do not list GooglePlay.
    Instance->SetupStore();

    // The lists are static and outlive a single configurator. Without emptying them, a second
    // Setup would keep pointers into the earlier copy.
    Modules.clear();
    for (auto* m : copy->GetComponentsInChildren<Module>())
        if (m->enabled()) Modules.push_back(m);
    Providers.clear();
    for (auto* p : copy->GetComponentsInChildren<Provider>())
        if (p->IsValid()) Providers.push_back(p);
    return Instance;
}

void Configurator::SetupStore() {
    // A store chosen in the asset wins over the platform; the switch below is reached only for
    // Auto.
    if (_store != Vorn::Store::Auto) {
        Store = _store;
        return;
    }
    switch (gameObject()->world().app().platform()) {
        case Engine::RuntimePlatform::OSXPlayer:
        case Engine::RuntimePlatform::WindowsPlayer:
        case Engine::RuntimePlatform::LinuxPlayer: Store = Vorn::Store::Steam; break;
        case Engine::RuntimePlatform::IPhonePlayer: Store = Vorn::Store::AppStore; break;
        case Engine::RuntimePlatform::Android: Store = Vorn::Store::GooglePlay; break;
        case Engine::RuntimePlatform::WebGLPlayer: Store = Vorn::Store::OwnWebsite; break;
        default: throw std::runtime_error("Auto Store - Unknown platform");
    }
}

bool Configurator::production() {
    auto* environments = Environments::Instance();
    if (!environments) throw Engine::InvalidOperationError("Environments - neither \"Environments\" nor \"DefaultEnvironments\" exists");
    // TestProd counts as production under another environment too: with QA current and TestProd
    // set this is true, while Environments::Current still returns the QA record.
    return environments->CurrentName == Environment::Name::Prod || environments->TestProd;
}

void Configurator::DeleteSavedValues() {
    Engine::World::Current().prefs().DeleteAll();
    Log::Info("SavedValues.DeleteAll");
}

void Configurator::Clear() {
    // Unlike Setup, this keeps disabled modules in the list and skips them only when clearing.
    Modules = gameObject()->GetComponentsInChildren<Module>(true);
    for (auto* m : Modules)
        if (m->enabled()) m->Clear();
}

std::vector<std::string> Configurator::Defines() const {
    std::vector<std::string> symbols;
    // Skips empty symbols and repeats while keeping the first position, so two modules with the
    // same symbol produce one entry.
    auto add = [&](const std::string& s) {
        if (!s.empty() && std::find(symbols.begin(), symbols.end(), s) == symbols.end()) symbols.push_back(s);
    };
    if (Debug) add("LOG_DEBUG");
    // With Debug on and the single tag "Net", the list starts LOG_DEBUG, Net, Net_DEBUG.
    for (auto& tag : LogTags) {
        add(tag);
        if (Debug) add(tag + "_DEBUG");
    }
    if (RenderPipeline == Vorn::RenderPipeline::Universal) add("URP");
    if (RenderPipeline == Vorn::RenderPipeline::HighDefinition) add("HDRP");
    if (EngineUiText) add("ENGINE_UI_TEXT");
    for (auto* p : Providers) add(p->Define());
    for (auto* m : Modules) add(m->Define());
    return symbols;
}

void Configurator::SetupDefines() {
    std::string text = "-langversion:latest\n\n";
    // Each symbol becomes a line such as "-define:URP", the form a C# compiler response file
    // takes.
    for (auto& symbol : Defines()) text += "-define:" + symbol + "\n";
    Utils::SaveToFile("Assets/csc.rsp", text);
}

void Configurator::OnDestroy() {
    // A copy that is no longer Instance must not wipe the lists, which by then describe its
    // successor.
    if (Instance != this) return;
    // The modules and providers go with the configurator's object.
    Instance = nullptr;
    Modules.clear();
    Providers.clear();
}

}  // namespace Vorn
