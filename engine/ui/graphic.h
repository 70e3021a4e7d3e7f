#pragma once
// What the UI draws: a colour on every graphic, images and text labels. A graphic is drawn
// while its component is enabled and its object active.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene.h"

namespace Engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    bool operator==(const Color&) const = default;
    void Fields(FieldVisitor& v) {
        v("r", r);
        v("g", g);
        v("b", b);
        v("a", a);
    }
};

class Graphic : public Component {
public:
    Color color;
    // Whether the pointer can hit it.
    bool raycastTarget = true;

    void Fields(FieldVisitor& v) override {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }
};

// A quad of its colour, or its sprite tinted by the colour.
class Image : public Graphic {
public:
    // A PNG's path in the resources folder; empty for a plain quad.
    std::string sprite;

    void Fields(FieldVisitor& v) override {
        Graphic::Fields(v);
        v("sprite", sprite);
    }
};

// Where a text sits in its rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::array<std::pair<TextAnchor, std::string_view>, 9> values{{
        {TextAnchor::UpperLeft, "UpperLeft"},
        {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},
        {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"},
        {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},
        {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"},
    }};
};

// A label, wrapped to its rectangle's width, with rich-text markup.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Colour and link markup in `text` is styled rather than shown (platform/text_layout.h).
    bool richText = true;

    void Fields(FieldVisitor& v) override {
        Graphic::Fields(v);
        v("text", text);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("richText", richText);
    }
};

}  // namespace Engine
