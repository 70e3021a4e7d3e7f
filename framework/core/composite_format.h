#pragma once
// Composite formatting of texts: "{0}" is the first argument, "{1,5}" the second right-aligned
// in five characters, "{1,-5}" left-aligned; "{{" and "}}" are literal braces. A format part
// after ":" is not supported, since the arguments arrive as text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

// The formatted text, or none with `error` saying what is wrong with `format`.
std::optional<std::string> CompositeFormat(std::string_view format, const std::vector<std::string>& arguments, std::string& error);

}  // namespace Vorn
