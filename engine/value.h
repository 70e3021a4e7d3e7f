#pragma once
// A loosely typed value: what JSON readers, query parsers and tables hand to the tolerant
// conversions. Maps keep their insertion order.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

class Value;
using ValueList = std::vector<Value>;

// A string-keyed map in insertion order. Setting an existing key keeps its place.
class ValueMap {
public:
    using Entry = std::pair<std::string, Value>;

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    Value& operator[](std::string_view key);
    void Set(std::string key, Value value);
    bool Erase(std::string_view key);
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    bool operator==(const ValueMap& other) const;

private:
    std::vector<Entry> _entries;
};

class Value {
public:
    enum class Kind { Null, Bool, Int, Long, Double, String, List, Map };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : _data(v) {}
    Value(std::int32_t v) : _data(v) {}
    Value(std::int64_t v) : _data(v) {}
    Value(double v) : _data(v) {}
    Value(float v) : _data(static_cast<double>(v)) {}
    Value(const char* v) : _data(std::string(v)) {}
    Value(std::string v) : _data(std::move(v)) {}
    Value(std::string_view v) : _data(std::string(v)) {}
    Value(ValueList v) : _data(std::make_shared<ValueList>(std::move(v))) {}
    Value(ValueMap v) : _data(std::make_shared<ValueMap>(std::move(v))) {}

    Kind kind() const { return static_cast<Kind>(_data.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    bool IsBool() const { return kind() == Kind::Bool; }
    bool IsInt() const { return kind() == Kind::Int; }
    bool IsLong() const { return kind() == Kind::Long; }
    bool IsDouble() const { return kind() == Kind::Double; }
    bool IsString() const { return kind() == Kind::String; }
    bool IsList() const { return kind() == Kind::List; }
    bool IsMap() const { return kind() == Kind::Map; }

    // Typed access; throws std::bad_variant_access on the wrong kind.
    bool AsBool() const { return std::get<bool>(_data); }
    std::int32_t AsInt() const { return std::get<std::int32_t>(_data); }
    std::int64_t AsLong() const { return std::get<std::int64_t>(_data); }
    double AsDouble() const { return std::get<double>(_data); }
    const std::string& AsString() const { return std::get<std::string>(_data); }
    const ValueList& AsList() const { return *std::get<std::shared_ptr<ValueList>>(_data); }
    const ValueMap& AsMap() const { return *std::get<std::shared_ptr<ValueMap>>(_data); }
    // Lists and maps are shared between copies until one of them is changed.
    ValueList& MutableList();
    ValueMap& MutableMap();

    // The value's own text form: "" for null, "True"/"False", numbers in their shortest
    // round-trip form with '.', strings as they are, lists and maps as compact JSON.
    std::string ToString() const;

    bool operator==(const Value& other) const;

    // Compact JSON; throws JsonError (platform/json.h) on malformed text.
    static Value ParseJson(std::string_view text);
    std::string ToJson() const;

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string,
                 std::shared_ptr<ValueList>, std::shared_ptr<ValueMap>>
        _data;
};

}  // namespace Engine
