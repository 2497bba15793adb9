#include "game/InputHandler.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace RunnerTools::Scripts {

using Platform::Touch;
using Platform::TouchPhase;

namespace {
const Touch* FirstTouch() {
    if (!Platform::Engine::HasCurrent()) return nullptr;
    const auto& touches = Platform::Engine::Current().GetSystem<Platform::InputSystem>().Touches();
    return touches.empty() ? nullptr : &touches.front();
}
}  // namespace

bool InputHandler::GetMouseButtonDown() {
    const Touch* t = FirstTouch();
    return t && t->phase == TouchPhase::Began;
}

bool InputHandler::GetMouseButton() {
    const Touch* t = FirstTouch();
    return t && (t->phase == TouchPhase::Began || t->phase == TouchPhase::Moved ||
                 t->phase == TouchPhase::Stationary);
}

bool InputHandler::GetMouseButtonUp() {
    const Touch* t = FirstTouch();
    return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

Platform::Vec3 InputHandler::GetMousePosition() {
    // Any phase counts: down, held or just lifted.
    const Touch* t = FirstTouch();
    return t ? Platform::Vec3(t->position.x, t->position.y, 0) : Platform::Vec3(0);
}

float InputHandler::GetScreenDPI() const {
    const float dpi = Platform::Screen::Dpi();
    if (std::isfinite(dpi) && dpi > 0) return dpi;
    Platform::Log::Error("InputHandler: the screen reports no pixel density; steering as on a " +
                         std::to_string(static_cast<int>(kFallbackDpi)) + " dpi screen");
    return kFallbackDpi;
}

void InputHandler::Awake() {
    screenDPI_ = GetScreenDPI();
    gameCamera_ = Platform::Camera::main();
    deltaMousePosition_ = Platform::Vec2(0);
    _firstMousePosition = _lastMousePosition = Platform::Vec3(0);
    _fingerId = -1;
}

void InputHandler::Update() {
    // When the first finger lifts, a second one still down becomes the first touch without
    // beginning; measuring it against the first finger's last position would jerk the shoe
    // sideways, so it starts afresh like a new touch.
    const Touch* first = FirstTouch();
    const bool otherFinger = first && first->fingerId != _fingerId;
    _fingerId = first ? first->fingerId : -1;
    if (GetMouseButtonDown() || otherFinger) {
        _firstMousePosition = _lastMousePosition = GetMousePosition();
        deltaMousePosition_ = Platform::Vec2(0);
    } else if (GetMouseButton() || GetMouseButtonUp()) {
        // The frame the finger lifts still brings its last movement.
        const Platform::Vec3 p = GetMousePosition();
        deltaMousePosition_ = Platform::Vec2(p.x - _lastMousePosition.x, p.y - _lastMousePosition.y);
        _lastMousePosition = p;
    } else {
        deltaMousePosition_ = Platform::Vec2(0);
    }
}

void InputHandler::OnDestroy() {
    // Nothing steers with the drag of a handler that is gone.
    deltaMousePosition_ = Platform::Vec2(0);
}

}  // namespace RunnerTools::Scripts
