/*
 * Drains SDL's event queue and passes each event of interest straight to the engine, flipping
 * pointer positions to the UI's bottom-left origin on the way. Other events are dropped.
 */
#include "platform/desktop/sdl_events.h"

#include <SDL.h>

#include "platform/input.h"
#include "platform/world.h"

namespace Engine {
namespace {

// SDL counts from the top left; the UI from the bottom left.
Vector2 ToScreen(World& world, float x, float y) { return {x, world.screenSize().y - y}; }

}  // namespace

void PumpSdlEvents(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            // The loop goes on after this, so events queued behind the quit are still delivered.
            case SDL_QUIT: world.app().Quit(); break;
            // On a screen 720 high, an SDL y of 20 becomes 700.
            case SDL_MOUSEMOTION: EventSystem::PointerMove(ToScreen(world, float(event.motion.x), float(event.motion.y))); break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches need no case of their own: by default SDL also reports them as
                // left-button mouse events.
                if (event.button.button == SDL_BUTTON_LEFT) EventSystem::PointerDown(ToScreen(world, float(event.button.x), float(event.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) EventSystem::PointerUp(ToScreen(world, float(event.button.x), float(event.button.y)));
                break;
            case SDL_KEYDOWN:
                // SDL sends further key-down events while a key is held, and those raise the key
                // event again.
                switch (event.key.keysym.sym) {
                    case SDLK_ESCAPE: EventSystem::onKey().Raise(Key::Escape); break;
                    case SDLK_AC_BACK: EventSystem::onKey().Raise(Key::Back); break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER: EventSystem::onKey().Raise(Key::Enter); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

}  // namespace Engine
