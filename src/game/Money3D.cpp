#include "game/Money3D.h"

#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

namespace RunnerTools::Scripts {

using namespace Platform;

namespace {
constexpr float kRiseStagger = 0.01f;    // seconds per index before the rise
constexpr float kFlightStagger = 0.05f;  // seconds per index before the flight
constexpr float kMinRise = 0.1f;         // shortest rise, as a share of the spawn range
constexpr float kArrivalScale = 0.2f;    // size on arrival, as a share of the coin's own
}  // namespace

void Money3D::Reflect(FieldVisitor& v) {
    v("rotateSpeed", rotateSpeed);
    v("_isActive", _isActive, FieldFlags::NotSaved);
}

void Money3D::Update() {
    if (!_isActive) return;
    SceneNode& node = Node();
    node.SetLocalRotation(node.LocalRotation() * AngleAxis(rotateSpeed * Time::DeltaTime(), Axis::Right));
}

void Money3D::StartAnimation(Vec3 startPosition, Vec3 endPosition, int i, float spawnRange,
                             float spawnDuration, float scaleDuration, float UIMoveDuration,
                             std::function<void()> completeCallback) {
    SceneNode* node = &Node();
    node->SetLocalPosition(startPosition);
    _isActive = true;
    const Vec3 size = node->LocalScale();
    node->SetLocalScale(Vec3(0));

    // Up as the coin's parent sees it, since the rise is a move in the parent's space.
    const Vec3 up = node->LocalRotation() * Axis::Up;
    const float rise = Random::Range(kMinRise * spawnRange, spawnRange);
    const float index = static_cast<float>(i);

    Tween arrive = Tweens::Scale(node, size * kArrivalScale, UIMoveDuration).SetEase(Ease::InBack);
    if (completeCallback) arrive.OnComplete(std::move(completeCallback));
    Tweens::Sequence()
        .AppendInterval(index * kRiseStagger)
        .Append(Tweens::LocalMove(node, startPosition + up * rise, spawnDuration).SetEase(Ease::OutCirc))
        .Join(Tweens::Scale(node, size, scaleDuration))
        .AppendInterval(index * kFlightStagger)
        .Append(Tweens::LocalMove(node, endPosition, UIMoveDuration).SetEase(Ease::InBack))
        .Join(arrive)
        .SetLink(node);
}

}  // namespace RunnerTools::Scripts
