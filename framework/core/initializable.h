#pragma once
// The life cycle shared by every module and provider: None -> Initializing -> Initialized or
// Failed, every change logged. Module and Provider are its two branches.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "framework/core/store.h"

namespace Vorn {

class Initializable : public Engine::Component {
public:
    enum class InitStatus { None = 0, Initializing = 1, Initialized = 2, Failed = 3 };

    virtual bool IsInitializing() const { return _initStatus == InitStatus::Initializing; }
    virtual bool IsInitialized() const { return _initStatus == InitStatus::Initialized; }
    virtual bool IsInitFailed() const { return _initStatus == InitStatus::Failed; }
    InitStatus initStatus() const { return _initStatus; }

    // True when the object is, or has just become, usable; false when an initialisation is
    // already running.
    virtual Engine::Task<bool> Init();
    // The build symbol this object contributes; none by default.
    virtual std::string Define() { return ""; }
    virtual std::string SetupIndexHTML_Head() { return ""; }
    virtual std::string SetupIndexHTML_Body() { return ""; }

protected:
    void ChangeInitStatus(InitStatus initStatus);
    // The first two steps of every Init: already initialising (false) or initialised (true).
    // None when the caller should do its own work.
    std::optional<bool> InitGuard();

    InitStatus _initStatus = InitStatus::None;
};

class Module : public Initializable {
public:
    virtual void Clear() {}

    static inline Engine::Event<const std::string&> onProgressStart;
    static inline Engine::Event<const std::string&> onProgressEnd;
    static inline Engine::Event<const std::string&> onError;
};

class Provider : public Initializable {
public:
    // The provider may be used when its component is enabled and it lists the build's store.
    virtual bool IsValid() const;
    void Fields(Engine::FieldVisitor& v) override { v("_stores", _stores); }

protected:
    std::vector<Store> _stores;
};

// The first of `providers`, in their order, that is initialised and fits the role; none when
// none is.
template <class Fits>
Provider* FirstInitialized(const std::vector<Provider*>& providers, Fits&& fits) {
    for (auto* p : providers)
        if (p->IsInitialized() && fits(*p)) return p;
    return nullptr;
}
// The same, where the role is being a Role.
template <class Role>
Provider* FirstInitialized(const std::vector<Provider*>& providers) {
    return FirstInitialized(providers, [](Provider& p) { return dynamic_cast<Role*>(&p) != nullptr; });
}

}  // namespace Vorn

template <>
struct Engine::EnumNames<Vorn::Initializable::InitStatus> {
    using S = Vorn::Initializable::InitStatus;
    static constexpr std::array<std::pair<S, std::string_view>, 4> values{{
        {S::None, "None"},
        {S::Initializing, "Initializing"},
        {S::Initialized, "Initialized"},
        {S::Failed, "Failed"},
    }};
};
