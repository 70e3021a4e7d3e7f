/*
 * Serves the app's requests to the desktop by starting xdg-open for addresses and using SDL for
 * the clipboard. Each started process is remembered by its id and collected without blocking, by
 * OpenURL or at destruction. SDL's video subsystem starts only at the first clipboard call and is
 * given back by the destructor if it was started.
 */
#include "platform/desktop/sdl/desktop_app.h"

#include <spawn.h>
#include <sys/wait.h>

#include <SDL.h>

#include "engine/log.h"
#include "platform/desktop/posix/system_language.h"

extern char** environ;

namespace Engine {

DesktopApp::~DesktopApp() {
    ReapChildren();
    if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// waitpid gives 0 while a child still runs, so only those stay listed; a finished child or an
// error (-1) drops the entry.
void DesktopApp::ReapChildren() {
    std::erase_if(_children, [](int pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

std::string DesktopApp::systemLanguage() const {
    return LanguageOfLocale(MessageLocale());
}

bool DesktopApp::OpenURL(const std::string& url) {
    // xdg-open would read a leading dash as one of its own options.
    if (url.empty() || url.front() == '-') {
        PlatformLog::Error("Not an address to open: '" + url + "'");
        return false;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Success means the process started, not that the address opened.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        PlatformLog::Error("Can't start xdg-open to open " + url);
        return false;
    }
    // xdg-open hands the address over and exits; it is reaped later rather than waited for.
    _children.push_back(pid);
    ReapChildren();
    return true;
}

bool DesktopApp::EnsureVideo() {
    if (_videoStarted) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        PlatformLog::Error(std::string("Clipboard unavailable: ") + SDL_GetError());
        return false;
    }
    _videoStarted = true;
    return true;
}

void DesktopApp::SetClipboardText(const std::string& text) {
    if (EnsureVideo() && SDL_SetClipboardText(text.c_str()) != 0) PlatformLog::Error(std::string("Can't set the clipboard: ") + SDL_GetError());
}

std::string DesktopApp::GetClipboardText() {
    if (!EnsureVideo()) return "";
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL allocated the string, so it is copied before SDL_free.
    SDL_free(text);
    return result;
}

}  // namespace Engine
