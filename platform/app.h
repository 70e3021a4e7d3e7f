#pragma once
// Application services: the running platform, the device language, the launch address and
// deep links, opening addresses, the clipboard, quitting.

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/enum_names.h"
#include "engine/event.h"

namespace Engine {

// The run-time platform identifiers the framework's platform tests compare against.
enum class RuntimePlatform {
    OSXPlayer,
    WindowsPlayer,
    LinuxPlayer,
    IPhonePlayer,
    Android,
    WebGLPlayer,
    tvOS,
    LinuxEditor,
};

template <>
struct EnumNames<RuntimePlatform> {
    using P = RuntimePlatform;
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

class App {
public:
    virtual ~App() = default;
    virtual RuntimePlatform platform() const = 0;
    // The device's language by its English name as the framework's languages are named
    // ("Russian", "ChineseSimplified"); "Unknown" when the platform can't tell.
    virtual std::string systemLanguage() const = 0;
    // The full address the application was opened with (a deep link on a phone, the page
    // address in a web build); empty when there is none. Outside input: it may be malformed.
    virtual std::string absoluteURL() const = 0;
    // Raised on the main thread with a link's full address when it opens the running application.
    virtual Event<const std::string&>& deepLinkActivated() = 0;
    // Opens the address in the system's browser or store application. Returns false when that
    // could not be started.
    virtual bool OpenURL(const std::string& url) = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string GetClipboardText() = 0;
    // Asks the main loop to end after this frame.
    virtual void Quit() = 0;
    virtual bool quitRequested() const = 0;
};

}  // namespace Engine
