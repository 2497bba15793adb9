/*
 * Answers key queries through the current engine's KeyboardSystem, and gives false when there is
 * no engine or no such system.
 */
#include "platform/input/Keyboard.h"

#include "platform/core/Engine.h"
#include "platform/input/KeyboardSystem.h"

namespace Platform {

bool Keyboard::WasPressed(Key key) {
    if (!Engine::HasCurrent()) return false;
    const KeyboardSystem* keys = Engine::Current().FindSystem<KeyboardSystem>();
    return keys && keys->WasPressed(key);
}

}  // namespace Platform
