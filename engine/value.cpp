/*
 * Implements the loosely typed value and its ordered map. Map lookups scan the entries from the
 * front, so their cost grows with the size. Lists and maps sit behind shared pointers and are
 * cloned only when a sharer asks for mutable access.
 */
#include "engine/value.h"

#include <charconv>

#include "engine/json_fields.h"

namespace Engine {

const Value* ValueMap::Find(std::string_view key) const {
    for (auto& [k, v] : _entries)
        if (k == key) return &v;
    return nullptr;
}

Value* ValueMap::Find(std::string_view key) {
    for (auto& [k, v] : _entries)
        if (k == key) return &v;
    return nullptr;
}

// A missing key is appended with a null value. The reference is good only until entries are next
// added or erased.
Value& ValueMap::operator[](std::string_view key) {
    if (auto* v = Find(key)) return *v;
    _entries.emplace_back(std::string(key), Value());
    return _entries.back().second;
}

void ValueMap::Set(std::string key, Value value) {
    if (auto* v = Find(key)) *v = std::move(value);
    else _entries.emplace_back(std::move(key), std::move(value));
}

bool ValueMap::Erase(std::string_view key) {
    return std::erase_if(_entries, [&](const Entry& e) { return e.first == key; }) > 0;
}

// Order counts: the same entries inserted in another order compare unequal.
bool ValueMap::operator==(const ValueMap& other) const { return _entries == other._entries; }

// Clones the list first if another value shares it. Don't keep the reference across a copy of this
// value, as edits through it would then show in both.
ValueList& Value::MutableList() {
    auto& list = std::get<std::shared_ptr<ValueList>>(_data);
    if (list.use_count() > 1) list = std::make_shared<ValueList>(*list);
    return *list;
}

ValueMap& Value::MutableMap() {
    auto& map = std::get<std::shared_ptr<ValueMap>>(_data);
    if (map.use_count() > 1) map = std::make_shared<ValueMap>(*map);
    return *map;
}

std::string Value::ToString() const {
    switch (kind()) {
        case Kind::Null: return "";
        case Kind::Bool: return AsBool() ? "True" : "False";
        case Kind::Int: return std::to_string(AsInt());
        case Kind::Long: return std::to_string(AsLong());
        case Kind::Double: {
            char buffer[32];
            // Writes no terminator, so the string is built up to the returned end; 0.5 gives "0.5"
            // and 2.0 gives "2".
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, AsDouble());
            return std::string(buffer, end);
        }
        case Kind::String: return AsString();
        case Kind::List:
        case Kind::Map: return ToJson();
    }
    return "";
}

// Kinds must match, so Int 1 differs from Long 1. Lists and maps compare by content, where the
// variant would compare their pointers.
bool Value::operator==(const Value& other) const {
    if (kind() != other.kind()) return false;
    switch (kind()) {
        case Kind::List: return AsList() == other.AsList();
        case Kind::Map: return AsMap() == other.AsMap();
        default: return _data == other._data;
    }
}

Value Value::ParseJson(std::string_view text) { return FromJsonValue(ParseJsonText(text, "json")); }

std::string Value::ToJson() const { return ToJsonValue(*this).dump(); }

}  // namespace Engine
