#pragma once
// A label whose web addresses become links: SetTextAndActivate wraps each address in the
// authored link markup, and a click on the label opens the link under the pointer.

#include <string>

#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"

namespace Vorn::UI {

class TextWithUrls : public Engine::Component, public Engine::IPointerClickHandler {
public:
    // What an address becomes; {0} and {1} both receive it.
    std::string HyperlinkFormat = "<link=\"{0}\">{1}</link>";
    // A web address, matched case-insensitively.
    static constexpr const char* SEARCH_PATTERN = "((http://|https://|www\\.)([A-Z0-9.-:]{1,})\\.[0-9A-Z?;~&#=\\-_\\./]{2,})";

    // Shows `text` on the label, active, with every address in it formatted as a link.
    void SetTextAndActivate(const std::string& text);
    // Opens the link under the pointer when it has an identifier.
    void OnPointerClick(const Engine::PointerEventData& data) override;

    void Fields(Engine::FieldVisitor& v) override { v("HyperlinkFormat", HyperlinkFormat); }

private:
    // `text` with each address match replaced by HyperlinkFormat.
    std::string WithLinks(const std::string& text) const;
    // The label on this object, found on first use; logs an error when there is none.
    Engine::Text* Label();

    Engine::Text* _label = nullptr;
};

}  // namespace Vorn::UI
