/*
 * Rewrites addresses in a text as links before it reaches the label, and on a click asks the label
 * which link lies under the pointer. Both paths get the label from Label, which caches it, and do
 * nothing when there is none.
 */
#include "framework/ui/text_with_urls.h"

#include <regex>

#include "engine/ui/text_layout.h"
#include "framework/core/composite_format.h"
#include "framework/core/log.h"
#include "framework/ui/helpers.h"
#include "framework/ui/utils_ui.h"

namespace Vorn::UI {

std::string TextWithUrls::WithLinks(const std::string& text) const {
    // Static, so the pattern is compiled on the first call and then shared by every instance.
    static const std::regex pattern(SEARCH_PATTERN, std::regex::ECMAScript | std::regex::icase);
    // Each match is replaced where it stands, so an address seen twice is wrapped once at each
    // place and the markup already written is never searched again.
    std::string out;
    auto last = text.cbegin();
    for (auto it = std::sregex_iterator(text.cbegin(), text.cend(), pattern); it != std::sregex_iterator(); ++it) {
        // last marks the end of the previous match, so this copies the plain text between two
        // addresses; the append after the loop adds the tail, or the whole text when nothing
        // matched.
        out.append(last, (*it)[0].first);
        const std::string address = it->str();
        std::string error;
        auto link = CompositeFormat(HyperlinkFormat, {address, address}, error);
        // If the authored format cannot be applied, the address stays in the text as plain
        // characters.
        if (!link) Log::Error("TextWithUrls - HyperlinkFormat: " + error);
        out += link ? *link : address;
        last = (*it)[0].second;
    }
    out.append(last, text.cend());
    return out;
}

void TextWithUrls::SetTextAndActivate(const std::string& text) {
    auto* label = Label();
    if (!label) return;
    Utils::SetTextAndActivate(label, text.empty() ? text : WithLinks(text));
}

void TextWithUrls::OnPointerClick(const Engine::PointerEventData& data) {
    auto* label = Label();
    if (!label) return;
    if (auto link = Engine::FindLink(*label, data.position); link && !link->empty()) Helpers::OpenLink(*link);
}

Engine::Text* TextWithUrls::Label() {
    if (!_label) _label = GetComponent<Engine::Text>();
    if (!_label) Log::Error("TextWithUrls - Can't find Text component");
    return _label;
}

}  // namespace Vorn::UI
