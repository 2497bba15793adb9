/*
 * Keeps the chosen quality level in the preferences and passes it on through a static event. Awake
 * restores the stored level, and later drop-down choices arrive through the int overload of
 * UpdateQuality, which casts and forwards to the enum overload.
 */
#include "services/GraphicQualityController.h"

#include "platform/core/Reflection.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Dropdown.h"

namespace Game {

namespace {
using IntHandler = void (GraphicQualityController::*)(int);
// The typed pointer picks the int overload of UpdateQuality; subscribing and unsubscribing share
// it so that both name the same handler.
constexpr IntHandler kFromDropdown = &GraphicQualityController::UpdateQuality;
}  // namespace

void GraphicQualityController::Reflect(Platform::FieldVisitor& v) {
    v("dropdown", dropdown);
}

void GraphicQualityController::Awake() {
    SetPerformance();
}

void GraphicQualityController::OnDestroy() {
    if (auto* d = dropdown.Get()) d->onValueChanged.Unsubscribe(this, kFromDropdown);
}

void GraphicQualityController::SetPerformance() {
    if (auto* d = dropdown.Get()) d->onValueChanged.Subscribe(this, kFromDropdown);
    const int stored =
        Platform::PrefStore::Current().GetInt(QualityKey, static_cast<int>(GraphicQuality::Mid));
    // Set without notifying, because the handler is already subscribed and would store and
    // announce the level once more.
    if (auto* d = dropdown.Get()) d->SetValueWithoutNotify(stored);
    // A stored value outside the three levels is announced as it is; the performance
    // controller leaves everything as it was for it.
    graphicQuality = static_cast<GraphicQuality>(stored);
    OnGraphicQualitySet.Raise(graphicQuality);
}

void GraphicQualityController::UpdateQuality(int qualityLevel) {
    UpdateQuality(static_cast<GraphicQuality>(qualityLevel));
}

void GraphicQualityController::UpdateQuality(GraphicQuality qualityLevel) {
    Platform::PrefStore::Current().SetInt(QualityKey, static_cast<int>(qualityLevel));
    OnGraphicQualitySet.Raise(qualityLevel);
    graphicQuality = qualityLevel;
}

}  // namespace Game
