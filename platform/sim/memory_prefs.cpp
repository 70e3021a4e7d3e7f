/*
 * Stores preferences in one map whose values are either a string or a 32-bit integer, so the last
 * write to a key also decides its type. Each operation holds the same mutex throughout, which
 * makes a single call atomic. HasKey followed by a read is two calls, and another thread may write
 * between them.
 */
#include "platform/sim/memory_prefs.h"

namespace Engine {

bool MemoryPrefs::HasKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    return _values.contains(key);
}

std::string MemoryPrefs::GetString(const std::string& key, const std::string& fallback) {
    std::lock_guard lock(_mutex);
    const auto found = _values.find(key);
    if (found == _values.end()) return fallback;
    if (const auto* number = std::get_if<std::int32_t>(&found->second)) return std::to_string(*number);
    return std::get<std::string>(found->second);
}

std::int32_t MemoryPrefs::GetInt(const std::string& key, std::int32_t fallback) {
    std::lock_guard lock(_mutex);
    const auto found = _values.find(key);
    if (found == _values.end()) return fallback;
    // Text is never parsed: after SetString with "7" this yields the fallback, while an integer 7
    // reads through GetString as "7".
    const auto* number = std::get_if<std::int32_t>(&found->second);
    return number ? *number : fallback;
}

void MemoryPrefs::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(key, value);
}

void MemoryPrefs::SetInt(const std::string& key, std::int32_t value) {
    std::lock_guard lock(_mutex);
    _values.insert_or_assign(key, value);
}

void MemoryPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    _values.erase(key);
}

void MemoryPrefs::DeleteAll() {
    std::lock_guard lock(_mutex);
    _values.clear();
}

}  // namespace Engine
