#pragma once
// Preferences held in memory only: the store of deterministic tests and simulations.
// Strings and integers stay apart as they do in the durable stores. Any thread may call.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>

#include "platform/prefs.h"

namespace Engine {

class MemoryPrefs : public Prefs {
public:
    bool HasKey(const std::string& key) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") override;
    std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) override;
    void SetString(const std::string& key, const std::string& value) override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

private:
    std::mutex _mutex;
    std::map<std::string, std::variant<std::string, std::int32_t>, std::less<>> _values;
};

}  // namespace Engine
