#pragma once
#include "platform/core/FieldVisitor.h"

#include <cstdint>

namespace Game {

// Where the game is; GameManager is its only writer.
enum class GameState : int32_t {
    None = 0,
    Loading = 1,
    Menu = 2,
    Gameplay = 3,
    FinishSuccess = 4,
    FinishFail = 5,
    NoConnection = 6,
    Intro = 7,
};

}  // namespace Game

SR_ENUM(Game::GameState, None, Loading, Menu, Gameplay, FinishSuccess, FinishFail, NoConnection, Intro);
