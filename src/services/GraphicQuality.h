#pragma once
// The three picture quality levels the player chooses from; the drop-down's option index.
#include "platform/core/FieldVisitor.h"

#include <cstdint>

namespace Game {

enum class GraphicQuality : int32_t { Low = 0, Mid = 1, High = 2 };

}  // namespace Game

SR_ENUM(Game::GraphicQuality, Low, Mid, High);
