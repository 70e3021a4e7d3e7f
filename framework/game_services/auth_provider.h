#pragma once
// What a game service offers for signing the player in.

#include <optional>
#include <string>

#include "engine/task.h"

namespace Vorn::Game {

class IAuthProvider {
public:
    virtual ~IAuthProvider() = default;

    // True when the player is signed in.
    virtual Engine::Task<bool> Authenticate() = 0;
    // The signed-in player's id and display name; none when not signed in.
    virtual std::optional<std::string> UserId() const = 0;
    virtual std::optional<std::string> UserName() const = 0;
    // The player's picture, as the path an image draws (Engine::Image::sprite); empty when there is none.
    virtual Engine::Task<std::string> GetUserAvatar() = 0;
};

}  // namespace Vorn::Game
