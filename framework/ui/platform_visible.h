#pragma once
// Keeps its object only on the chosen run-time platforms.

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/app.h"
#include "platform/scene.h"

template <>
struct Engine::EnumNames<Engine::RuntimePlatform> {
    using P = Engine::RuntimePlatform;
    static constexpr std::array<std::pair<P, std::string_view>, 8> values{{
        {P::OSXPlayer, "OSXPlayer"},
        {P::WindowsPlayer, "WindowsPlayer"},
        {P::LinuxPlayer, "LinuxPlayer"},
        {P::IPhonePlayer, "IPhonePlayer"},
        {P::Android, "Android"},
        {P::WebGLPlayer, "WebGLPlayer"},
        {P::tvOS, "tvOS"},
        {P::LinuxEditor, "LinuxEditor"},
    }};
};

namespace Vorn::UI {

class PlatformVisible : public Engine::Component {
public:
    std::vector<Engine::RuntimePlatform> platforms;

    void Fields(Engine::FieldVisitor& v) override { v("platforms", platforms); }

protected:
    void Start() override;
};

}  // namespace Vorn::UI
