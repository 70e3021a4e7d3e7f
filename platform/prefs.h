#pragma once
// The key-value preferences store: strings and 32-bit integers under string keys.
// Every set or delete that has returned outlives a crash of the process.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Engine {

// A store that can't be opened or written: names the path and what went wrong.
class PrefsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Prefs {
public:
    virtual ~Prefs() = default;

    virtual bool HasKey(const std::string& key) = 0;
    // The stored string, or `fallback` when the key is absent. An integer entry reads as its decimal text.
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") = 0;
    // The stored integer, or `fallback` when the key is absent or holds text.
    virtual std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};

}  // namespace Engine
