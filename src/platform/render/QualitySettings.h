#pragma once
// The engine's quality levels. Their contents are project configuration: what one level
// means for the shadow map lives in the table, not in the game's code. Values are kept per
// engine, so tests start from defaults.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Platform {

enum class ShadowQuality : int32_t { Disable, HardOnly, All };

struct QualityLevel {
    std::string name;
    int shadowResolution = 1024;                 // shadow map size in texels
    float shadowDistance = 60;                   // how far from the camera shadows are drawn, world units
    ShadowQuality shadows = ShadowQuality::All;  // the most a light may ask for
    // The share of the screen's width and height the 3D scene is drawn at (0.25..1), then
    // stretched; the UI is always drawn at the screen's own pixels. 1 by default.
    float renderScale = 1;
};

class QualitySettings {
public:
    // Index into Levels(); out-of-range indexes are clamped. Expensive changes (ones that
    // would rebuild the window's surface) are not part of any level here, so the flag only
    // records the caller's wish.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static int GetQualityLevel();
    static const QualityLevel& Current();
    static std::span<const QualityLevel> Levels();
    static void SetLevels(std::vector<QualityLevel> levels);
    static std::vector<QualityLevel> DefaultLevels();
};

}  // namespace Platform
