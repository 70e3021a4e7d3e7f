#include "framework/core/text_replace.h"

namespace Vorn {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty `from` would be found again after every insertion.
    if (from.empty()) return;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

}  // namespace Vorn
