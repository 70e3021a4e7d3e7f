#pragma once
// How wide a text is and how far apart its lines are, in pixels, at a font size in pixels.
// The layout of every label measures through it, so that what is drawn and what the pointer
// hits agree.

#include <string_view>

namespace Engine {

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // How far the pen moves over the UTF-8 text `utf8` at `size`.
    virtual float Advance(std::string_view utf8, int size) = 0;
    // From one line's top to the next line's top at `size`.
    virtual float LineHeight(int size) = 0;
};

}  // namespace Engine
