#pragma once
// App services of a Linux desktop: the Linux player, the locale's language, the launch address
// from the command line (a desktop gets no deep links while running), xdg-open for addresses,
// SDL's clipboard.

#include <string>
#include <utility>
#include <vector>

#include "platform/app.h"

namespace Engine {

class DesktopApp : public App {
public:
    explicit DesktopApp(std::string launchURL = "") : _launchURL(std::move(launchURL)) {}
    ~DesktopApp() override;
    RuntimePlatform platform() const override { return RuntimePlatform::LinuxPlayer; }
    // The language of the message locale: the first set of LC_ALL, LC_MESSAGES and LANG, as
    // the C library reads them (see system_language.h for the mapping).
    std::string systemLanguage() const override;
    std::string absoluteURL() const override { return _launchURL; }
    Event<const std::string&>& deepLinkActivated() override { return _deepLinkActivated; }
    // Starts xdg-open with the address as its one argument; no shell is involved.
    bool OpenURL(const std::string& url) override;
    void SetClipboardText(const std::string& text) override;
    std::string GetClipboardText() override;
    void Quit() override { _quit = true; }
    bool quitRequested() const override { return _quit; }

private:
    bool EnsureVideo();
    void ReapChildren();
    std::string _launchURL;
    Event<const std::string&> _deepLinkActivated;
    std::vector<int> _children;
    bool _quit = false;
    bool _videoStarted = false;
};

}  // namespace Engine
