/*
 * Works out completion afresh on each call from functions held by the achievement.
 */
#include "framework/game_services/achievement.h"

namespace Vorn::Game {

bool Achievement::IsDone() const {
    if (_check) return _check();
    return _current && _current() >= _target;
}

}  // namespace Vorn::Game
