#pragma once
// The string-to-string form of SerializableDictionary, for authored name-to-id tables.

#include <string>

#include "framework/collections/serializable_dictionary.h"

namespace Vorn::UI {

using StringStringDictionary = SerializableDictionary<std::string, std::string>;

}  // namespace Vorn::UI
