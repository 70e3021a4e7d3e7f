#pragma once

#include <string_view>

#include "engine/utf8.h"
#include "platform/text_metrics.h"

namespace Engine {

// Text measured without a font: every code point advances half the size and a line is 1.2
// sizes tall, so layouts are the same on every machine. The world uses it when it is given
// no other metrics, and the simulated backends always.
class FixedTextMetrics : public TextMetrics {
public:
    static constexpr float kAdvance = 0.5f;
    static constexpr float kLineHeight = 1.2f;

    float Advance(std::string_view utf8, int size) override {
        return kAdvance * static_cast<float>(size) * static_cast<float>(CodePoints(utf8));
    }
    float LineHeight(int size) override { return kLineHeight * static_cast<float>(size); }
};

}  // namespace Engine
