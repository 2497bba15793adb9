/*
 * Keeps the level table and the chosen index in the current engine's QualityState, so each call
 * needs a current engine. Both setters clamp the index against the table, and Current() checks it
 * again before indexing.
 */
#include "platform/render/QualitySettings.h"

#include "platform/render/RenderSystem.h"

#include <algorithm>

namespace Platform {

std::vector<QualityLevel> QualitySettings::DefaultLevels() {
    return {
        // The lowest levels trade the scene's sharpness for fill: nearly half the pixels.
        {"Fastest", 512, 30, ShadowQuality::HardOnly, 0.75f},
        {"Low", 512, 35, ShadowQuality::All, 0.75f},
        {"Medium", 1024, 50, ShadowQuality::All},
        {"High", 1024, 60, ShadowQuality::All},
    };
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges) {
    auto& q = RenderSystem::Get().Quality();
    // With four levels, 9 becomes 3 and -1 becomes 0. An empty table is handled apart because
    // clamp needs a lower bound no greater than the upper.
    q.level = q.levels.empty() ? 0 : std::clamp(index, 0, static_cast<int>(q.levels.size()) - 1);
    q.lastApplyExpensive = applyExpensiveChanges;
}

int QualitySettings::GetQualityLevel() {
    return RenderSystem::Get().Quality().level;
}

const QualityLevel& QualitySettings::Current() {
    // Static because a reference to it is returned; it serves while the table is empty.
    static const QualityLevel fallback{"Default", 1024, 60, ShadowQuality::All};
    auto& q = RenderSystem::Get().Quality();
    if (q.level < 0 || q.level >= static_cast<int>(q.levels.size())) return fallback;
    return q.levels[static_cast<size_t>(q.level)];
}

// The span views the stored table, so it must not be used after SetLevels replaces that.
std::span<const QualityLevel> QualitySettings::Levels() {
    return RenderSystem::Get().Quality().levels;
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
    auto& q = RenderSystem::Get().Quality();
    q.levels = std::move(levels);
    // Going from four levels to two turns level 3 into 1.
    if (!q.levels.empty()) q.level = std::clamp(q.level, 0, static_cast<int>(q.levels.size()) - 1);
}

}  // namespace Platform
