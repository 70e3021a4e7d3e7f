/*
 * Looks up loosely typed maps, switches scene objects on and off, writes text files and tests the
 * running platform. The lookups build on IsValue, so a null map, a missing key and a key that
 * holds null all count as absent. Platform and scene are read from the current World at each call
 * and nothing is cached.
 */
#include "framework/core/utils.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/world.h"
#include "framework/core/log.h"

namespace Vorn::Utils {

// Filled during start-up, so the constructor of a global in another source file can't count on it,
// nor on IsPlatform(Platform), which reads it.
const std::map<Platform, Engine::RuntimePlatform> PlatformToRPlatform{
    {Platform::Windows, Engine::RuntimePlatform::WindowsPlayer}, {Platform::Mac, Engine::RuntimePlatform::OSXPlayer},
    {Platform::Linux, Engine::RuntimePlatform::LinuxPlayer},     {Platform::Web, Engine::RuntimePlatform::WebGLPlayer},
    {Platform::iOS, Engine::RuntimePlatform::IPhonePlayer},      {Platform::Android, Engine::RuntimePlatform::Android},
    {Platform::tvOS, Engine::RuntimePlatform::tvOS},
};

bool IsValue(const Engine::ValueMap* dict, std::string_view key) {
    if (!dict) return false;
    auto* v = dict->Find(key);
    return v && !v->IsNull();
}

bool TryGetString(const Engine::ValueMap* dict, std::string_view key, std::string& value) {
    value.clear();
    if (!IsValue(dict, key)) return false;
    auto* v = dict->Find(key);
    if (!v->IsString()) return false;
    value = v->AsString();
    return true;
}

bool TryGet(const Engine::ValueMap* dict, std::string_view key, Engine::Value& value) {
    // The output is reset before the lookup, so it must not be an entry of the same map.
    value = Engine::Value();
    if (!IsValue(dict, key)) return false;
    value = *dict->Find(key);
    return true;
}

std::string ToDebugString(const Engine::ValueMap* dict) {
    std::string text;
    if (!dict) return text;
    for (auto& [key, value] : *dict) {
        // Each pair adds at least an equals sign, so the text is empty only before the first one:
        // a=1 and b=2 give "a=1, b=2".
        if (!text.empty()) text += ", ";
        text += key + "=" + value.ToString();
    }
    return text;
}

Engine::GameObject* Activate(Engine::GameObject* object) {
    if (!object->activeSelf()) object->SetActive(true);
    return object;
}

Engine::GameObject* Deactivate(Engine::GameObject* object) {
    if (object->activeSelf()) object->SetActive(false);
    return object;
}

// The old file is removed before the new one is opened, so its contents are gone if the write then
// throws. A bare file name has no parent path, and no folder is created for it.
void SaveToFile(const std::string& path, const std::string& text, bool isLog) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path file(path);
    if (fs::exists(file, ec)) {
        fs::remove(file, ec);
        if (ec) throw std::runtime_error("Can't replace " + path + ": " + ec.message());
    } else if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) throw std::runtime_error("Can't create the folder of " + path + ": " + ec.message());
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing first flushes what is still buffered, so a late failure such as a full disk shows in
    // the check below.
    out.close();
    if (!out) throw std::runtime_error("Can't write " + path);
    if (isLog) Log::Info("Data saved to " + path);
}

// A platform without an entry in the table gives false.
bool IsPlatform(Platform platform) {
    auto it = PlatformToRPlatform.find(platform);
    return it != PlatformToRPlatform.end() && Engine::World::Current().app().platform() == it->second;
}

bool IsPlatform(std::initializer_list<Engine::RuntimePlatform> platforms) {
    auto running = Engine::World::Current().app().platform();
    return std::find(platforms.begin(), platforms.end(), running) != platforms.end();
}

bool IsPlatformMobile() { return IsPlatform({Engine::RuntimePlatform::IPhonePlayer, Engine::RuntimePlatform::Android}); }

std::string ActiveSceneName() { return Engine::World::Current().activeScene().name(); }

}  // namespace Vorn::Utils
