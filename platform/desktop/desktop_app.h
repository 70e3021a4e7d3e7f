#pragma once
// App services of a Linux desktop: the Linux player, the locale's language, xdg-open for
// addresses, SDL's clipboard.

#include <string>
#include <vector>

#include "platform/app.h"

namespace Engine {

class DesktopApp : public App {
public:
    ~DesktopApp() override;
    RuntimePlatform platform() const override { return RuntimePlatform::LinuxPlayer; }
    // The language of the message locale: the first set of LC_ALL, LC_MESSAGES and LANG, as
    // the C library reads them (see system_language.h for the mapping).
    std::string systemLanguage() const override;
    // Starts xdg-open with the address as its one argument; no shell is involved.
    bool OpenURL(const std::string& url) override;
    void SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() override;
    void Quit() override { _quit = true; }
    bool quitRequested() const override { return _quit; }

private:
    bool EnsureVideo();
    void ReapChildren();
    std::vector<int> _children;
    bool _quit = false;
    bool _videoStarted = false;
};

}  // namespace Engine
