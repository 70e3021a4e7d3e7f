#pragma once
// A shared layer of the UI root that screens switch on and off, such as the blinds behind them.

namespace Vorn::UI {

class Overlay {
public:
    virtual ~Overlay() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

}  // namespace Vorn::UI
