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

// Text measured without a font: every code point advances half the size and a line is 1.2
// sizes tall, so layouts are the same on every machine. The world uses it when it is given
// no other metrics, and the simulated backends always.
class FixedTextMetrics : public TextMetrics {
public:
    static constexpr float kAdvance = 0.5f;
    static constexpr float kLineHeight = 1.2f;

    float Advance(std::string_view utf8, int size) override {
        int codePoints = 0;
        for (char c : utf8)
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++codePoints;
        return kAdvance * static_cast<float>(size) * static_cast<float>(codePoints);
    }
    float LineHeight(int size) override { return kLineHeight * static_cast<float>(size); }
};

}  // namespace Engine
