#pragma once
// The quality drop-down's companion: restores the stored level when it is created, stores
// every level the player picks, and announces the level either way. The performance
// controller applies it; it wakes before this one within a scene (its execution order), so
// the stored level, or Mid on a fresh install, is in force before the first frame.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "services/GraphicQuality.h"

namespace Platform {
class Dropdown;
}

namespace Game {

class GraphicQualityController : public Platform::Component {
public:
    // The preference that keeps the level; Mid (1) when missing.
    static constexpr const char* QualityKey = "Quality";

    // The three options, in the order of GraphicQuality; default none.
    Platform::Ref<Platform::Dropdown> dropdown;

    // Raised whenever a level is chosen or restored.
    static inline Platform::Event<GraphicQuality> OnGraphicQualitySet;
    // The level in force.
    static inline GraphicQuality graphicQuality = GraphicQuality::Mid;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // Restores the stored level: shows it in the drop-down (quietly) and announces it.
    void SetPerformance();
    // Stores, announces and records a level (the drop-down's choice).
    void UpdateQuality(int qualityLevel);
    void UpdateQuality(GraphicQuality qualityLevel);
};
SR_DECLARE_COMPONENT(GraphicQualityController);

}  // namespace Game
