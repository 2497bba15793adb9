/*
 * Answers touch and mouse-style queries from the current engine's InputSystem, looked up anew on
 * each call. The mouse-style helpers read the front touch through First(). Without an engine or
 * input system they fall back to an empty list, false or a zero position.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"

#include <string>

namespace Platform {

namespace {
// Touches() returns a reference, so its empty answer must outlive the call.
const std::vector<Touch> kNoTouches;

const InputSystem* System() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<InputSystem>() : nullptr;
}

// Points into the system's own list, which ProcessFrame erases from and appends to, so don't keep
// it across frames.
const Touch* First() {
    const InputSystem* s = System();
    return s && !s->Touches().empty() ? &s->Touches().front() : nullptr;
}
}  // namespace

const std::vector<Touch>& Input::Touches() {
    const InputSystem* s = System();
    return s ? s->Touches() : kNoTouches;
}

int Input::TouchCount() {
    return static_cast<int>(Touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = Touches();
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch(" + std::to_string(index) + "): only " + std::to_string(touches.size()) +
                   " touch(es) this frame");
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

bool Input::GetMouseButtonDown() {
    const Touch* t = First();
    return t && t->phase == TouchPhase::Began;
}

bool Input::GetMouseButton() {
    const Touch* t = First();
    return t && (t->phase == TouchPhase::Began || t->phase == TouchPhase::Moved ||
                 t->phase == TouchPhase::Stationary);
}

// An ended touch stays listed until the next ProcessFrame, so this holds for one frame.
bool Input::GetMouseButtonUp() {
    const Touch* t = First();
    return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

Vec2 Input::MousePosition() {
    if (const Touch* t = First()) return t->position;
    const InputSystem* s = System();
    return s ? s->LastPosition() : Vec2(0);
}

}  // namespace Platform
