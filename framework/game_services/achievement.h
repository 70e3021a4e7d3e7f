#pragma once
// The game-side description of one achievement and its completion test. Derived kinds set the
// test: either `_check`, which then decides alone, or a progress value `_current` and its `_target`.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace Vorn::Game {

class Achievement {
public:
    explicit Achievement(std::string name) : Name(std::move(name)) {}
    virtual ~Achievement() = default;

    // Done by `_check` when it is set, otherwise when `_current()` has reached `_target`; an
    // achievement without either test is never done.
    bool IsDone() const;

    // The id reported to the service and the key of the local record.
    std::string Name;
    // The picture's path, as an image draws it.
    std::string icon;
    std::uint8_t rank = 0;
    std::int32_t bonus = 0;

protected:
    std::function<bool()> _check;
    std::function<std::int32_t()> _current;
    std::int32_t _target = 0;
    bool _hide = false;
};

}  // namespace Vorn::Game
