#pragma once
// Replacing every occurrence of one piece of text by another.

#include <string>
#include <string_view>

namespace Vorn {

// Replaces the occurrences of `from` in `text` by `to`, left to right; the search goes on after
// each replacement, so what a replacement brings in is never replaced again. An empty `from`
// leaves the text as it is.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

}  // namespace Vorn
