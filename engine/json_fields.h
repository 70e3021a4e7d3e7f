#pragma once
// Field visitors over nlohmann JSON, shared by the record and asset loaders. Internal to the
// platform library.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/fields.h"

namespace Engine {

using Json = nlohmann::ordered_json;

Json ToJsonValue(const Value& value);
Value FromJsonValue(const Json& json);

// Parses JSON text; a JsonError names `source` with the line and column.
Json ParseJsonText(std::string_view text, std::string_view source);

// Reads the visited fields from the members of a JSON object. Absent members keep the field's
// value; with `strict`, members that no field takes are an error.
class JsonFieldReader : public FieldVisitor {
public:
    using ObjectResolver = std::function<GameObject*(std::string_view path)>;

    JsonFieldReader(const Json& object, std::string source, Assets* assets = nullptr, ObjectResolver resolve = {}, bool strict = false);
    // Throws JsonError when `strict` and some member was not visited.
    void Finish();

    void Visit(std::string_view name, bool& field) override;
    void Visit(std::string_view name, std::int32_t& field) override;
    void Visit(std::string_view name, std::int64_t& field) override;
    void Visit(std::string_view name, std::uint64_t& field) override;
    void Visit(std::string_view name, float& field) override;
    void Visit(std::string_view name, double& field) override;
    void Visit(std::string_view name, std::string& field) override;
    void Visit(std::string_view name, Value& field) override;
    void VisitEnum(std::string_view name, const EnumSlot& slot) override;
    void VisitObject(std::string_view name, GameObject*& field) override;
    void VisitComponent(std::string_view name, const ComponentSlot& slot) override;
    void VisitAsset(std::string_view name, const AssetSlot& slot) override;
    void VisitRecord(std::string_view name, const RecordSlot& slot) override;
    void VisitList(std::string_view name, const ListSlot& slot) override;

private:
    const Json* Member(std::string_view name);
    GameObject* ResolveObject(std::string_view name, const Json& member);
    [[noreturn]] void Fail(std::string_view name, const std::string& what) const;
    template <class T>
    void ReadNumber(std::string_view name, T& field);

    const Json* _object;
    const Json* _element = nullptr;  // the list element in hand, visited under the name ""
    std::string _source;
    std::string _where;
    Assets* _assets;
    ObjectResolver _resolve;
    bool _strict;
    std::vector<std::string> _visited;
};

// Writes the visited fields as the members of a JSON object, in visiting order.
class JsonFieldWriter : public FieldVisitor {
public:
    using ObjectNamer = std::function<Json(const GameObject* object)>;

    explicit JsonFieldWriter(ObjectNamer nameObject = {});
    Json Take() { return std::move(_object); }

    void Visit(std::string_view name, bool& field) override { Put(name, field); }
    void Visit(std::string_view name, std::int32_t& field) override { Put(name, field); }
    void Visit(std::string_view name, std::int64_t& field) override { Put(name, field); }
    void Visit(std::string_view name, std::uint64_t& field) override { Put(name, field); }
    void Visit(std::string_view name, float& field) override;
    void Visit(std::string_view name, double& field) override { Put(name, field); }
    void Visit(std::string_view name, std::string& field) override { Put(name, field); }
    void Visit(std::string_view name, Value& field) override { Put(name, ToJsonValue(field)); }
    void VisitEnum(std::string_view name, const EnumSlot& slot) override;
    void VisitObject(std::string_view name, GameObject*& field) override;
    void VisitComponent(std::string_view name, const ComponentSlot& slot) override;
    void VisitAsset(std::string_view name, const AssetSlot& slot) override;
    void VisitRecord(std::string_view name, const RecordSlot& slot) override;
    void VisitList(std::string_view name, const ListSlot& slot) override;

private:
    void Put(std::string_view name, Json value);

    Json _object = Json::object();
    Json _element;
    bool _inElement = false;
    ObjectNamer _nameObject;
};

}  // namespace Engine
