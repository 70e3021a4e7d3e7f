/*
 * Drains SDL's event queue and passes pointer, wheel, text and key events to EventSystem, and a
 * quit to the app. Positions are flipped to the UI's bottom-left origin with the world's current
 * screen size, so at height 720 a mouse y of 20 becomes 700. Text entry is matched to the editing
 * state before and after the queue is read.
 */
#include "platform/desktop/sdl/sdl_events.h"

#include <SDL.h>

#include "engine/ui/input.h"
#include "engine/world.h"
#include "platform/app.h"

namespace Engine {
namespace {

// SDL counts from the top left; the UI from the bottom left.
Vector2 ToScreen(World& world, float x, float y) { return {x, world.screenSize().y - y}; }

// Letters and other unlisted keys give Other, which the pump drops; their text arrives as
// SDL_TEXTINPUT instead.
Key KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_TAB: return Key::Tab;
        default: return Key::Other;
    }
}

// SDL's text entry (and the input method's window) is open only while a field is editing.
void FollowEditing() {
    const bool editing = EventSystem::editing();
    // Acts only on a change, so text entry isn't restarted every frame.
    if (editing == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (editing) SDL_StartTextInput();
    else SDL_StopTextInput();
}

}  // namespace

void PumpSdlEvents(World& world) {
    // Before, for what the last frame focused; after, for what these events focus.
    FollowEditing();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: world.app().Quit(); break;
            case SDL_MOUSEMOTION: EventSystem::PointerMove(ToScreen(world, float(event.motion.x), float(event.motion.y))); break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) EventSystem::PointerDown(ToScreen(world, float(event.button.x), float(event.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) EventSystem::PointerUp(ToScreen(world, float(event.button.x), float(event.button.y)));
                break;
            case SDL_MOUSEWHEEL: {
                // The wheel event's x and y are scroll amounts, so the pointer's position is asked
                // for separately.
                int x = 0, y = 0;
                SDL_GetMouseState(&x, &y);
                // A flipped wheel reports opposite signs; the factor turns a y of -1 into 1, as an
                // ordinary wheel would give.
                const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                EventSystem::Scroll(ToScreen(world, float(x), float(y)), {flip * float(event.wheel.x), flip * float(event.wheel.y)});
                break;
            }
            case SDL_TEXTINPUT: EventSystem::TextInput(event.text.text); break;
            case SDL_KEYDOWN:
                // Repeats of a held key are not filtered, so holding Backspace keeps sending it.
                if (auto key = KeyOf(event.key.keysym.sym); key != Key::Other) EventSystem::KeyDown(key);
                break;
            default: break;
        }
    }
    FollowEditing();
}

}  // namespace Engine
