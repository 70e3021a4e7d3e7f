#pragma once
// A rectangle that follows the size of other rectangles: the first one's width or height, or
// the sum over all of them, plus a margin, clamped.

#include <array>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/layout.h"

namespace Vorn::UI {

class CopySize : public Engine::Component {
public:
    enum class Mode { Width = 0, WidthSum = 1, Height = 2, HeightSum = 3, WidthHeight = 4 };

    Mode mode = Mode::Width;
    float min = 0;
    float max = std::numeric_limits<float>::max();
    float add = 0;
    std::vector<Engine::RectTransform*> targets;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    float SumOfWidths() const;
    float SumOfHeights() const;
    void ApplyWidth();
    void ApplyHeight();

    Engine::RectTransform* _rect = nullptr;
    bool _stopped = false;
    // The previous values start unset so that the first frame always applies.
    float widthTarget = 0;
    float widthPrevious = std::numeric_limits<float>::quiet_NaN();
    float heightTarget = 0;
    float heightPrevious = std::numeric_limits<float>::quiet_NaN();
};

}  // namespace Vorn::UI

template <>
struct Engine::EnumNames<Vorn::UI::CopySize::Mode> {
    using M = Vorn::UI::CopySize::Mode;
    static constexpr std::array<std::pair<M, std::string_view>, 5> values{{{M::Width, "Width"},
                                                                          {M::WidthSum, "WidthSum"},
                                                                          {M::Height, "Height"},
                                                                          {M::HeightSum, "HeightSum"},
                                                                          {M::WidthHeight, "WidthHeight"}}};
};
