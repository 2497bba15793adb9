#pragma once
// The pools the simulated board draws its invented players from: flags, two portrait pools,
// the rank badges and the names (assets/data/LeaderboardData.json). The flag pool and the
// second portrait pool are also the profile's choices. An empty pool never crashes a
// draw: RandomFrom gives none (or an empty name) instead.
#include "platform/core/Asset.h"
#include "platform/core/FieldVisitor.h"

#include <string>
#include <vector>

namespace Platform {
class Sprite;
}

namespace UI::Leaderboard {

class LeaderboardData : public Platform::Asset {
public:
    std::vector<Platform::Sprite*> countryFlags;     // the flags; also the country picker's; empty
    std::vector<Platform::Sprite*> playerIcons;      // portraits for 3 in 11 invented rows; empty
    std::vector<Platform::Sprite*> playerFakeIcons;  // portraits for the rest; also the player's; empty
    std::vector<Platform::Sprite*> rankIcons;        // badge of rank r at r - 1; empty
    std::vector<std::string> names;                  // names of invented players; empty
    Platform::Sprite* defaultBG = nullptr;           // row background; none
    Platform::Sprite* highightBG = nullptr;          // the player's row background; none

    void Reflect(Platform::FieldVisitor& v) override;

    // An entry drawn uniformly; none for an empty pool.
    static Platform::Sprite* RandomFrom(const std::vector<Platform::Sprite*>& pool);
    static std::string RandomFrom(const std::vector<std::string>& pool);
    // The entry at `index`, or none outside the pool.
    static Platform::Sprite* At(const std::vector<Platform::Sprite*>& pool, int index);
};

}  // namespace UI::Leaderboard
