#pragma once
// JSON text: errors that name where the text went wrong, and records (types with a
// Fields(visitor) list) to and from compact JSON objects with members in declaration order.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/fields.h"

namespace Engine {

// Malformed JSON, or JSON of the wrong shape; the message names the source, line and column
// where known (for example "Twists/Lighthouse.json:3:17: ...").
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "line:column" (1-based) of a byte offset in `text`.
std::string JsonPosition(std::string_view text, std::size_t offset);

// The record's authored fields as one compact JSON object. References to scene objects are
// written as null; asset references by the asset's name.
std::string ToJson(Record& record);

// Fills the record from a JSON object; absent members keep their values. Throws JsonError,
// naming `source`, when the text is malformed or a member has the wrong kind.
void FromJson(std::string_view text, Record& record, std::string_view source = "json");

}  // namespace Engine
