/*
 * Passes each read and write straight to the current preference store and keeps no copy. No range
 * is checked here, so a caller has to guard what it reads, as PlayerRankSystem::Init does.
 */
#include "ranking/RankPrefKeys.h"

#include "platform/store/PrefStore.h"

namespace UI::Leaderboard {

int RankPrefKeys::GetPlayerRank(int defaultRank) {
    return Platform::PrefStore::Current().GetInt(PlayerRank, defaultRank);
}
void RankPrefKeys::SetPlayerRank(int rank) {
    Platform::PrefStore::Current().SetInt(PlayerRank, rank);
}
// A player with no stored points starts from 50, not 0.
int RankPrefKeys::GetPlayerScore() {
    return Platform::PrefStore::Current().GetInt(PlayerScore, kDefaultScore);
}
void RankPrefKeys::SetPlayerScore(int score) {
    Platform::PrefStore::Current().SetInt(PlayerScore, score);
}
int RankPrefKeys::GetLeague() {
    return Platform::PrefStore::Current().GetInt(League, 0);
}
void RankPrefKeys::SetLeague(int league) {
    Platform::PrefStore::Current().SetInt(League, league);
}

}  // namespace UI::Leaderboard
