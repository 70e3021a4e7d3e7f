/*
 * Turns field lists into JSON and back, and converts loosely typed values the same way. The reader
 * and the writer are both field visitors, so a record's own Fields call drives them, and each
 * field looks up or stores one member by name. Nested records get a reader or writer of their own,
 * while list elements arrive under an empty name. On reading, an absent member leaves its field as
 * it was, and a mismatch throws a JsonError with the source and the field's path. A strict reader
 * needs a call to Finish after the last field.
 */
#include "engine/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/assets.h"
#include "engine/json_fields.h"
#include "engine/scene.h"

namespace Engine {

std::string JsonPosition(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return std::to_string(line) + ":" + std::to_string(column);
}

Json ParseJsonText(std::string_view text, std::string_view source) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The parser's offset is one past the byte that stopped it.
        auto at = e.byte > 0 ? e.byte - 1 : 0;
        std::string what = e.what();
        auto cut = what.find("; ");
        if (cut != std::string::npos) what = what.substr(cut + 2);
        throw JsonError(std::string(source) + ":" + JsonPosition(text, at) + ": " + what);
    }
}

// Lists and maps are converted recursively. Int and Long both become plain JSON integers, so a
// Long of 5 reads back as an Int.
Json ToJsonValue(const Value& value) {
    switch (value.kind()) {
        case Value::Kind::Null: return nullptr;
        case Value::Kind::Bool: return value.AsBool();
        case Value::Kind::Int: return value.AsInt();
        case Value::Kind::Long: return value.AsLong();
        case Value::Kind::Double: return value.AsDouble();
        case Value::Kind::String: return value.AsString();
        case Value::Kind::List: {
            Json list = Json::array();
            for (auto& v : value.AsList()) list.push_back(ToJsonValue(v));
            return list;
        }
        case Value::Kind::Map: {
            Json map = Json::object();
            for (auto& [k, v] : value.AsMap()) map[k] = ToJsonValue(v);
            return map;
        }
    }
    return nullptr;
}

Value FromJsonValue(const Json& json) {
    switch (json.type()) {
        case Json::value_t::null: return Value();
        case Json::value_t::boolean: return Value(json.get<bool>());
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            // A number above the signed 64-bit maximum becomes a double and may lose its last
            // digits.
            if (json.is_number_unsigned() && json.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
                return Value(json.get<double>());
            auto v = json.get<std::int64_t>();
            // The narrower kind is preferred: 5 becomes an Int, 3000000000 a Long.
            if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
                return Value(static_cast<std::int32_t>(v));
            return Value(v);
        }
        case Json::value_t::number_float: return Value(json.get<double>());
        case Json::value_t::string: return Value(json.get<std::string>());
        case Json::value_t::array: {
            ValueList list;
            for (auto& e : json) list.push_back(FromJsonValue(e));
            return Value(std::move(list));
        }
        case Json::value_t::object: {
            ValueMap map;
            for (auto& [k, v] : json.items()) map.Set(k, FromJsonValue(v));
            return Value(std::move(map));
        }
        default: return Value();
    }
}

// ---- reading

JsonFieldReader::JsonFieldReader(const Json& object, std::string source, Assets* assets, ObjectResolver resolve, bool strict)
    : _object(&object), _source(std::move(source)), _assets(assets), _resolve(std::move(resolve)), _strict(strict) {
    if (!object.is_object()) throw JsonError(_source + ": expected a JSON object, found " + object.type_name());
}

// Must follow the visit of all fields, since a key not yet asked for counts as unknown. Keys
// inside nested records are checked by their own readers.
void JsonFieldReader::Finish() {
    if (!_strict) return;
    for (auto& [key, value] : _object->items())
        if (std::find(_visited.begin(), _visited.end(), key) == _visited.end())
            throw JsonError(_source + ": unknown field '" + key + "'");
}

// Returns null for an absent member, as distinct from a member that is JSON null. Inside a list
// the empty name stands for the current element, which isn't entered among the visited names.
const Json* JsonFieldReader::Member(std::string_view name) {
    if (name.empty() && _element) return _element;
    _visited.emplace_back(name);
    auto it = _object->find(name);
    return it == _object->end() ? nullptr : &*it;
}

void JsonFieldReader::Fail(std::string_view name, const std::string& what) const {
    throw JsonError(_source + ": field '" + _where + std::string(name) + "': " + what);
}

// Absent and null members leave the number as it was. For an integer field a number written with a
// fraction must still be whole: 3.0 passes this check, 3.5 fails.
template <class T>
void JsonFieldReader::ReadNumber(std::string_view name, T& field) {
    auto* m = Member(name);
    if (!m || m->is_null()) return;
    if (!m->is_number()) Fail(name, std::string("expected a number, found ") + m->type_name());
    if constexpr (std::is_integral_v<T>) {
        if (m->is_number_float()) {
            double d = m->get<double>();
            if (d != std::floor(d)) Fail(name, "expected a whole number, found " + m->dump());
        }
        bool fits;
        // Unsigned is tested first because is_number_integer also holds for unsigned numbers, and
        // reading one above the signed maximum as int64 would turn it negative. A negative number
        // reaches std::in_range, so -1 fails for a uint64 field.
        if (m->is_number_unsigned()) fits = m->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<T>::max());
        else if (m->is_number_integer()) fits = std::in_range<T>(m->get<std::int64_t>());
        else fits = m->get<double>() >= double(std::numeric_limits<T>::min()) && m->get<double>() <= double(std::numeric_limits<T>::max());
        if (!fits) Fail(name, "number out of range: " + m->dump());
        field = m->is_number_float() ? static_cast<T>(m->get<double>()) : m->get<T>();
    } else {
        field = static_cast<T>(m->get<double>());
    }
}

void JsonFieldReader::Visit(std::string_view name, bool& field) {
    auto* m = Member(name);
    if (!m || m->is_null()) return;
    if (!m->is_boolean()) Fail(name, std::string("expected true or false, found ") + m->type_name());
    field = m->get<bool>();
}
void JsonFieldReader::Visit(std::string_view name, std::int32_t& field) { ReadNumber(name, field); }
void JsonFieldReader::Visit(std::string_view name, std::int64_t& field) { ReadNumber(name, field); }
void JsonFieldReader::Visit(std::string_view name, std::uint64_t& field) { ReadNumber(name, field); }
void JsonFieldReader::Visit(std::string_view name, float& field) { ReadNumber(name, field); }
void JsonFieldReader::Visit(std::string_view name, double& field) { ReadNumber(name, field); }

// Null empties a string, whereas it leaves numbers and flags unchanged.
void JsonFieldReader::Visit(std::string_view name, std::string& field) {
    auto* m = Member(name);
    if (!m) return;
    if (m->is_null()) {
        field.clear();
        return;
    }
    if (!m->is_string()) Fail(name, std::string("expected a string, found ") + m->type_name());
    field = m->get<std::string>();
}

void JsonFieldReader::Visit(std::string_view name, Value& field) {
    if (auto* m = Member(name)) field = FromJsonValue(*m);
}

// A number is stored without checking that a member has it; the writer emits numbers, so unnamed
// values survive a round trip. Names must match in letter case.
void JsonFieldReader::VisitEnum(std::string_view name, const EnumSlot& slot) {
    auto* m = Member(name);
    if (!m || m->is_null()) return;
    if (m->is_number_integer()) {
        slot.set(slot.field, m->get<std::int64_t>());
    } else if (m->is_string()) {
        auto v = slot.fromName(m->get<std::string>());
        if (!v) Fail(name, "unknown member '" + m->get<std::string>() + "'");
        slot.set(slot.field, *v);
    } else {
        Fail(name, std::string("expected a member name, found ") + m->type_name());
    }
}

// Never returns null: a path the resolver can't find fails, and so does every path when there is
// no resolver.
GameObject* JsonFieldReader::ResolveObject(std::string_view name, const Json& member) {
    if (!member.is_string()) Fail(name, std::string("expected an object path, found ") + member.type_name());
    auto path = member.get<std::string>();
    auto* target = _resolve ? _resolve(path) : nullptr;
    if (!target) Fail(name, "no object at path '" + path + "'");
    return target;
}

void JsonFieldReader::VisitObject(std::string_view name, GameObject*& field) {
    auto* m = Member(name);
    if (!m) return;
    field = m->is_null() ? nullptr : ResolveObject(name, *m);
}

void JsonFieldReader::VisitComponent(std::string_view name, const ComponentSlot& slot) {
    auto* m = Member(name);
    if (!m) return;
    if (m->is_null()) {
        slot.set(slot.field, nullptr);
        return;
    }
    // The member gives only the object's path; the field's type picks the component, the first of
    // that type. ResolveObject has already made sure that the member is a string, which the
    // message below relies on.
    auto* component = slot.find(*ResolveObject(name, *m));
    if (!component) Fail(name, "the object at '" + m->get<std::string>() + "' has no component of the field's type");
    slot.set(slot.field, component);
}

void JsonFieldReader::VisitAsset(std::string_view name, const AssetSlot& slot) {
    auto* m = Member(name);
    if (!m) return;
    if (m->is_null()) {
        slot.set(slot.field, nullptr);
        return;
    }
    if (!m->is_string()) Fail(name, std::string("expected an asset name, found ") + m->type_name());
    auto assetName = m->get<std::string>();
    if (!_assets) Fail(name, "asset references can't be read here");
    auto* asset = slot.load(*_assets, assetName);
    if (!asset) Fail(name, "no asset named '" + assetName + "'");
    slot.set(slot.field, asset);
}

void JsonFieldReader::VisitRecord(std::string_view name, const RecordSlot& slot) {
    auto* m = Member(name);
    if (!m || m->is_null()) return;
    if (!m->is_object()) Fail(name, std::string("expected an object, found ") + m->type_name());
    // The inner reader has its own list of visited names, so strict checking works per object. The
    // path becomes its prefix: field hp in record stats is reported as 'stats.hp'.
    JsonFieldReader inner(*m, _source, _assets, _resolve, _strict);
    inner._where = _where + std::string(name) + ".";
    slot.fields(slot.record, inner);
    inner.Finish();
}

void JsonFieldReader::VisitList(std::string_view name, const ListSlot& slot) {
    auto* m = Member(name);
    if (!m) return;
    if (m->is_null()) {
        slot.resize(slot.list, 0);
        return;
    }
    if (!m->is_array()) Fail(name, std::string("expected a list, found ") + m->type_name());
    // Each element must exist before it is visited. Elements already there keep their contents, so
    // record fields absent from the JSON keep their old values.
    slot.resize(slot.list, m->size());
    // A list inside a list comes back through this method, so the outer element and path are saved
    // and restored. The second number in the first row of grid is reported as 'grid[0][1]'.
    auto saved = _element;
    auto savedWhere = _where;
    for (std::size_t i = 0; i < m->size(); ++i) {
        _element = &(*m)[i];
        _where = savedWhere + std::string(name) + "[" + std::to_string(i) + "]";
        slot.element(slot.list, i, *this);
    }
    _element = saved;
    _where = savedWhere;
}

// ---- writing

JsonFieldWriter::JsonFieldWriter(ObjectNamer nameObject) : _nameObject(std::move(nameObject)) {}

// An element has no key and goes to its own slot; anything else becomes a member, and a repeated
// name replaces the earlier value.
void JsonFieldWriter::Put(std::string_view name, Json value) {
    if (_inElement && name.empty()) _element = std::move(value);
    else _object[std::string(name)] = std::move(value);
}

// Floats are written in their own shortest form, so that 0.1f reads "0.1" rather than its double expansion.
void JsonFieldWriter::Visit(std::string_view name, float& field) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, field);
    Put(name, std::stod(std::string(buffer, end)));
}

void JsonFieldWriter::VisitEnum(std::string_view name, const EnumSlot& slot) { Put(name, slot.get(slot.field)); }

void JsonFieldWriter::VisitObject(std::string_view name, GameObject*& field) {
    Put(name, field && _nameObject ? _nameObject(field) : Json(nullptr));
}

// Writes the owning object's name, not the component's type; the reader finds the component again
// by the field's type. Without a namer the reference becomes null.
void JsonFieldWriter::VisitComponent(std::string_view name, const ComponentSlot& slot) {
    auto* c = slot.get(slot.field);
    Put(name, c && _nameObject ? _nameObject(c->gameObject()) : Json(nullptr));
}

void JsonFieldWriter::VisitAsset(std::string_view name, const AssetSlot& slot) {
    auto* a = slot.get(slot.field);
    Put(name, a ? Json(a->assetPath()) : Json(nullptr));
}

void JsonFieldWriter::VisitRecord(std::string_view name, const RecordSlot& slot) {
    JsonFieldWriter inner(_nameObject);
    slot.fields(slot.record, inner);
    Put(name, inner.Take());
}

void JsonFieldWriter::VisitList(std::string_view name, const ListSlot& slot) {
    Json list = Json::array();
    auto n = slot.size(slot.list);
    for (std::size_t i = 0; i < n; ++i) {
        // Each element gets a fresh writer whose unnamed value is then moved into the list, so
        // nested lists and records need no case of their own.
        JsonFieldWriter element(_nameObject);
        element._inElement = true;
        slot.element(slot.list, i, element);
        list.push_back(std::move(element._element));
    }
    Put(name, std::move(list));
}

// ---- records

std::string ToJson(Record& record) {
    JsonFieldWriter writer;
    // Fields takes a mutable record because the same list serves reading; the writer leaves the
    // fields unchanged.
    record.Fields(writer);
    return writer.Take().dump();
}

// Fields are set as they are visited, so an error midway leaves the record partly filled. Finish
// isn't called here, so top-level keys without a field are passed over.
void FromJson(std::string_view text, Record& record, std::string_view source) {
    auto json = ParseJsonText(text, source);
    // The reader keeps a pointer to json, which therefore has to outlive it.
    JsonFieldReader reader(json, std::string(source));
    record.Fields(reader);
}

}  // namespace Engine
