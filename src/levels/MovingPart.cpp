/*
 * Swings a node about its authored place by rewriting its local position on each update. Awake
 * records the rest point, Update advances a clock kept within one period, and WaveAfter turns that
 * clock into a sine value which OffsetAfter scales. The drawn position and a prediction thus come
 * from the same formula.
 */
#include "levels/MovingPart.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"

#include <cmath>
#include <numbers>

namespace RunnerTools::Scripts {

void MovingPart::Reflect(Platform::FieldVisitor& v) {
    v("amplitude", amplitude);
    v("period", period);
    v("phase", phase);
}

void MovingPart::Awake() {
    // Must be read before the first Update moves the node, or the swing would centre on a
    // displaced point.
    restPosition_ = Node().LocalPosition();
}

void MovingPart::Start() {
    if (!CanSwing()) ErrorOn(*this, "'period' must be above 0; the part stands still");
}

void MovingPart::Update() {
    if (!CanSwing()) return;
    elapsed_ += Platform::Time::DeltaTime();
    // Whole swings are dropped so the clock keeps its precision on a long stay in the menu.
    if (elapsed_ >= period) elapsed_ = std::fmod(elapsed_, period);
    Node().SetLocalPosition(restPosition_ + OffsetAfter(0.0f));
}

float MovingPart::WaveAfter(float seconds) const {
    if (!CanSwing()) return 0.0f;
    // With period 2, phase 0.25 and the clock at 0, turns is 0.25 and the sine is 1: the part
    // starts at full amplitude.
    const double turns =
        static_cast<double>(elapsed_ + seconds) / static_cast<double>(period) + static_cast<double>(phase);
    return static_cast<float>(std::sin(2.0 * std::numbers::pi * turns));
}

Platform::Vec3 MovingPart::OffsetAfter(float seconds) const {
    return amplitude * WaveAfter(seconds);
}

}  // namespace RunnerTools::Scripts
