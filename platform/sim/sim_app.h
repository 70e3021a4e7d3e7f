/*
 * Replaces the platform's app services with plain fields. Setters supply what the App getters
 * return, and requests made through App stay readable afterwards. Changing the platform, language
 * or launch address notifies nobody; a deep link has its own event.
 */
#pragma once
// App services that record what they were asked to do; tests set the launch address and
// activate deep links.

#include <string>
#include <utility>
#include <vector>

#include "platform/app.h"

namespace Engine {

class SimApp : public App {
public:
    explicit SimApp(RuntimePlatform platform = RuntimePlatform::LinuxPlayer) : _platform(platform) {}

    RuntimePlatform platform() const override { return _platform; }
    void SetPlatform(RuntimePlatform platform) { _platform = platform; }
    std::string systemLanguage() const override { return _systemLanguage; }
    void SetSystemLanguage(std::string language) { _systemLanguage = std::move(language); }
    std::string absoluteURL() const override { return _absoluteURL; }
    void SetAbsoluteURL(std::string url) { _absoluteURL = std::move(url); }
    // Handed out by reference so that subscribers attach to the very event ActivateDeepLink
    // raises. That raise leaves absoluteURL as it was.
    Event<const std::string&>& deepLinkActivated() override { return _deepLinkActivated; }
    // As when a link opens the running application.
    void ActivateDeepLink(const std::string& url) { _deepLinkActivated.Raise(url); }
    bool OpenURL(const std::string& url) override {
        // Keeps request order and duplicates; the answer is success whatever the address.
        openedUrls.push_back(url);
        return true;
    }
    void SetClipboardText(const std::string& text) override { _clipboard = text; }
    std::string GetClipboardText() override { return _clipboard; }
    // Nothing stops here and nothing clears the flag again, so the caller has to look at
    // quitRequested.
    void Quit() override { _quit = true; }
    bool quitRequested() const override { return _quit; }

    std::vector<std::string> openedUrls;

private:
    RuntimePlatform _platform;
    std::string _systemLanguage = "English";
    std::string _absoluteURL;
    Event<const std::string&> _deepLinkActivated;
    std::string _clipboard;
    bool _quit = false;
};

}  // namespace Engine
