#pragma once
// What the UI draws: a colour on every graphic, images and text labels. A graphic is drawn
// while its component is enabled and its object active.

#include <string>

#include "platform/scene.h"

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

    void Fields(FieldVisitor& v) override { v("color", color); }
};

class Image : public Graphic {};

class Text : public Graphic {
public:
    std::string text;

    void Fields(FieldVisitor& v) override {
        Graphic::Fields(v);
        v("text", text);
    }
};

}  // namespace Engine
