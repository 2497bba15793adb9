/*
 * Names the asset's fields for loading and picks entries from its pools, by chance or by index,
 * with an empty result where there is no entry to give.
 */
#include "ranking/LeaderboardData.h"

#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"

namespace UI::Leaderboard {

void LeaderboardData::Reflect(Platform::FieldVisitor& v) {
    v("countryFlags", countryFlags);
    v("playerIcons", playerIcons);
    v("playerFakeIcons", playerFakeIcons);
    v("rankIcons", rankIcons);
    v("names", names);
    v("defaultBG", defaultBG);
    v("highightBG", highightBG);
}

Platform::Sprite* LeaderboardData::RandomFrom(const std::vector<Platform::Sprite*>& pool) {
    if (pool.empty()) return nullptr;
    // The integer Range leaves out its upper end, so the size can serve as the bound: a pool of 3
    // gives index 0, 1 or 2.
    return pool[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(pool.size())))];
}

std::string LeaderboardData::RandomFrom(const std::vector<std::string>& pool) {
    if (pool.empty()) return {};
    return pool[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(pool.size())))];
}

Platform::Sprite* LeaderboardData::At(const std::vector<Platform::Sprite*>& pool, int index) {
    if (index < 0 || index >= static_cast<int>(pool.size())) return nullptr;
    return pool[static_cast<size_t>(index)];
}

}  // namespace UI::Leaderboard
