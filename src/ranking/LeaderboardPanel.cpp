/*
 * Runs the simulated board: fixed slots, a ring of invented rows resting on them, and the player's
 * own row laid over slot playerIndex. Awake checks the wiring and fills the rows, and the first
 * OnShowPanel builds the board from the stored rank and points. StartLeaderboard sets points and
 * ranks, then starts MoveItems, which for each rank gained either scrolls the ring down or moves
 * the player up, and ends in CheckRank. Row i of leaderboardItems must belong to slot i, so every
 * scroll step also rotates the vector.
 */
#include "ranking/LeaderboardPanel.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/Tweens.h"
#include "ranking/PlayerRankSystem.h"
#include "ranking/RankPrefKeys.h"
#include "ui/ExtensionMethod.h"

#include <algorithm>

namespace UI::Leaderboard {

namespace {
// The point list's margins below the player's start and above its end.
constexpr int kMarginMin = 10;
constexpr int kMarginMax = 15;  // excluded
constexpr float kPlainScrollDistance = 200;
}  // namespace

void LeaderboardPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("playerRankSystem", playerRankSystem);
    v("leagueUpPanel", leagueUpPanel);
    v("content", content);
    v("player", player);
    v("leaderboardItems", leaderboardItems);
    v("leaderboardItemData", leaderboardItemData);
    v("continueButton", continueButton);
    v("showButton", showButton);
    v("closeButton", closeButton);
    v("customizationButton", customizationButton);
    v("customizationPanel", customizationPanel);
    v("_increase", _increase);
    v("playerIndex", playerIndex);
}

void LeaderboardPanel::Awake() {
    if (continueButton) {
        continueButton->onClick.Subscribe(this, &LeaderboardPanel::OnContinue);
        UI::Panels::ExtensionMethod::PlayButtonClickSound(continueButton.Get());
    }
    if (showButton) {
        showButton->onClick.Subscribe(this, &LeaderboardPanel::ShowFromMenu);
        UI::Panels::ExtensionMethod::PlayButtonClickSound(showButton.Get());
    }
    if (customizationButton) {
        customizationButton->onClick.Subscribe(this, &LeaderboardPanel::OpenCustomization);
        UI::Panels::ExtensionMethod::PlayButtonClickSound(customizationButton.Get());
    }
    Platform::ReportUnsetFields(*this, {{"playerRankSystem", static_cast<bool>(playerRankSystem)},
                                        {"content", static_cast<bool>(content)},
                                        {"player", static_cast<bool>(player)},
                                        {"continueButton", static_cast<bool>(continueButton)}});
    // playerIndex moves up during a climb near the top; this keeps the authored slot for the next
    // set-up.
    _defaultPlayerIndex = playerIndex;
    _usable = IsUsable();
    if (!_usable) return;

    // The first fill, bottom up, with placeholder ranks until the first set-up.
    float value = kFirstFillStart;
    const Platform::Vec2 range(static_cast<float>(_increase.x), static_cast<float>(_increase.y));
    for (int i = RowCount() - 1; i >= 0; --i) {
        LeaderboardItem& row = *leaderboardItems[static_cast<size_t>(i)];
        row.Node().SetLocalPosition(SlotPosition(i));
        row.SetRandomItem(range, i + kPlaceholderRank);
        row.SetScore(static_cast<int>(value));
        value += static_cast<float>(Platform::Random::Range(_increase.x, _increase.y));
    }
    // Row 0 must be the highest. The fill already ensures that unless a draw from _increase was
    // negative; after the sort, positions are given out again by index.
    std::stable_sort(leaderboardItems.begin(), leaderboardItems.end(),
                     [](const auto& a, const auto& b) { return a->score > b->score; });
    for (int i = 0; i < RowCount(); ++i)
        leaderboardItems[static_cast<size_t>(i)]->Node().SetLocalPosition(SlotPosition(i));
}

bool LeaderboardPanel::IsUsable() const {
    const int rows = RowCount();
    for (const auto& row : leaderboardItems)
        if (!row) {
            Platform::ErrorOn(*this, "leaderboardItems has an empty entry; the board stays empty");
            return false;
        }
    if (rows < 2) {
        Platform::ErrorOn(*this, "needs at least two rows in leaderboardItems; the board stays empty");
        return false;
    }
    if (static_cast<int>(leaderboardItemData.size()) < rows) {
        Platform::ErrorOn(*this, "has fewer slots than rows; the board stays empty");
        return false;
    }
    // The last slot is excluded because CreateLeaderboard writes to the row at playerIndex + 1.
    if (playerIndex < 0 || playerIndex > rows - 2) {
        Platform::ErrorOn(*this, "playerIndex is outside 0 .. rows - 2; the board stays empty");
        return false;
    }
    // No message of its own: Awake has already passed both fields to ReportUnsetFields.
    return content && player;
}

void LeaderboardPanel::Start() {
    if (_usable) SetPlayerPosition(playerIndex);
    // After first place CheckRank leaves the board unfinished, so hiding the league-up panel is
    // what ends it.
    if (leagueUpPanel) leagueUpPanel->OnPanelHidden.Subscribe(this, &LeaderboardPanel::FinishLeaderboard);
    Node().SetActive(false);
}

void LeaderboardPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (closeButton) closeButton->SetActive(false);
    if (_isInit || !_usable) return;
    PlayerRankSystem* ranks = playerRankSystem.Get();
    // Init comes before playerStartRank is read, since that value is the fallback when no rank is
    // stored.
    if (ranks) ranks->Init();
    const int startRank = ranks ? ranks->playerStartRank : 1;
    const int rank = std::max(1, RankPrefKeys::GetPlayerRank(startRank));
    const int points = RankPrefKeys::GetPlayerScore();
    _isInit = true;
    CreateLeaderboard(rank, points);
}

// Start and end rank are equal, so nothing climbs. For 500 points the list is built from 480 to
// 500, which leaves the player at 480; the two calls after it put the row below at 499 and the
// player at 500.
void LeaderboardPanel::CreateLeaderboard(int playerRank, int playerScore) {
    if (!_usable) return;
    StartLeaderboard(PlayerRankData{playerRank, playerRank, playerScore - 20, 20});
    leaderboardItems[static_cast<size_t>(playerIndex + 1)]->SetScore(playerScore - 1);
    player->SetScore(playerScore);
}

std::vector<int> LeaderboardPanel::StartLeaderboard(const PlayerRankData& data,
                                                    std::function<void()> onFinishCallback) {
    if (!_usable) {
        // Called at once, so a caller waiting for the end of the climb is not held up by an
        // unusable board.
        if (onFinishCallback) onFinishCallback();
        return {};
    }
    const int rows = RowCount();
    OnComplete = std::move(onFinishCallback);
    _isFinished = false;
    player->SetRank(data.startRank);

    // Near the top the player must sit higher, or the rows above would need ranks below 1. With
    // default slot 3, rank 2 goes to slot 1 and rank 1 fits slot 0; rank 4 and beyond use slot 3.
    if (data.startRank < _defaultPlayerIndex + 1)
        playerIndex = std::clamp(data.startRank - 1, 0, rows - 1);
    else
        playerIndex = _defaultPlayerIndex;
    // A move left over from an earlier climb would drag the player away from the slot set next.
    _playerMove.Kill();
    SetPlayerPosition(playerIndex);

    player->SetScore(data.startPoint);
    // A fall in rank counts as 0 and is not animated. endRank must be at least 1, or MoveItems
    // would take playerIndex below 0.
    const int climb = std::max(0, data.startRank - data.endRank);
    const int endPoints = data.startPoint + data.scoreIncrease;
    if (climb != 0) {
        player->HighlightItem();
        player->SetScore(endPoints, kCountUpDuration);
    }
    const int below = Platform::Random::Range(kMarginMin, kMarginMax);
    const int above = Platform::Random::Range(kMarginMin, kMarginMax);
    const int low = std::max(0, data.startPoint - below);
    const int high = endPoints + above;
    // One entry for each row except the last, plus one for each rank climbed: 6 rows and a climb
    // of 10 need 15. The margins are 10 to 14 points.
    std::vector<int> points =
        CreateRandomPointList(low, high, climb + rows - 1, playerIndex, data.startPoint, endPoints, rows);
    SetStartPoints(points);
    SetStartRanks(data.startRank);

    // A set-up while another climb runs (the first showing is itself one) replaces it.
    if (_climb) StopCoroutine(_climb);
    // The plain scroll moves the same rows and also changes the player's rank, so the two must not
    // run together.
    if (_scroll) StopCoroutine(_scroll);
    _climbing = true;
    _climb = StartCoroutine(MoveItems(climb, points, kStepInterval, kStepMoveDuration, kStartDelay));
    return points;
}

// Works in passes: upwards from startPoint, then downwards from endPoint, where the later pass
// overwrites entries both reach. From 100 to 190 with 10 entries the step is 10 and the jitter 1
// to 9, so entry 1 is 101 to 109 and entry 8 is 181 to 189, unless one is a player entry. A climb
// of 3 or less lets the downward pass rewrite everything between the two ends.
std::vector<int> LeaderboardPanel::CreateRandomPointList(int startPoint, int endPoint, int count, int pIndex,
                                                         int playerStartScore, int playerEndScore,
                                                         int rowCount) {
    if (count < 1) return {};
    std::vector<int> list(static_cast<size_t>(count), 0);
    const int climb = count - (rowCount - 1);
    const int step = count == 1 ? 0 : (endPoint - startPoint) / (count - 1);
    // Range(1, 1) would have nothing to draw from, so a step of 1 or less gives a fixed 1.
    const auto jitter = [step] { return step <= 1 ? 1 : Platform::Random::Range(1, step); };
    const auto at = [&list](int k) -> int& { return list[static_cast<size_t>(k)]; };

    int a = startPoint;
    for (int k = 1; k <= rowCount - 2 && k < count; ++k) {
        if (k == pIndex + 1) {
            // The player's exact points replace the running base, and the entries after it build
            // on them.
            at(k) = playerStartScore;
            a = playerStartScore;
        } else {
            at(k) = a + jitter();
            a += step;
        }
    }
    if (rowCount - 1 < climb + 2)
        for (int k = rowCount - 1; k <= climb + 1 && k < count; ++k) {
            at(k) = a + jitter();
            a += step;
        }
    if (count - 2 >= climb - 2 && count - 2 >= 1) {
        int b = endPoint;
        for (int k = count - 2; k >= std::max(climb - 2, 1); --k) {
            jitter();
            const int j = jitter();
            if (k == count - 1 - pIndex) {
                at(k) = playerEndScore - j;
                b = playerEndScore;
            } else {
                at(k) = b - j;
                b -= step;
            }
        }
    }
    // The ends are written last so that they are exact. A list of one entry ends up holding
    // endPoint.
    at(0) = startPoint;
    at(count - 1) = endPoint;
    return list;
}

void LeaderboardPanel::SetStartPoints(const std::vector<int>& pointList) {
    const int rows = RowCount();
    // The list runs upwards and the rows downwards: with 6 rows, entry 0 goes to row 4 and entry 4
    // to row 0. The last row keeps the points it had.
    for (int i = 0; i <= rows - 2 && i < static_cast<int>(pointList.size()); ++i)
        leaderboardItems[static_cast<size_t>(rows - 2 - i)]->SetScore(pointList[static_cast<size_t>(i)]);
}

void LeaderboardPanel::SetStartRanks(int startRank) {
    // With startRank 50 and playerIndex 3, row 0 gets 47, row 3 gets 50 like the player lying over
    // it, and row 4 gets 51.
    for (int i = 0; i < RowCount(); ++i)
        leaderboardItems[static_cast<size_t>(i)]->SetRank(startRank + i - playerIndex);
}

Platform::Vec3 LeaderboardPanel::SlotPosition(int index) const {
    return leaderboardItemData[static_cast<size_t>(index)].position;
}

Platform::Vec3 LeaderboardPanel::SlotWorldPosition(int index) const {
    // Slots are local to content, while the player is placed in world space, so its row need not
    // be a child of content.
    return content->Node().TransformPoint(SlotPosition(index));
}

void LeaderboardPanel::SetPlayerPosition(int index) {
    if (!_usable) return;
    player->Node().SetPosition(SlotWorldPosition(index));
}

// The list is taken by value because the routine outlives the call that starts it. A count of 0
// skips the steps but still ends in CheckRank, which brings up the close button or reports first
// place.
Platform::Routine LeaderboardPanel::MoveItems(int count, std::vector<int> pointList, float interval,
                                              float moveDuration, float delay) {
    if (count != 0) player->HighlightItem();
    if (delay != 0) co_await Platform::Seconds(delay);
    float wait = interval * 0.25f;
    float waitMove = moveDuration * 0.25f;
    float increaseMove = count != 0 ? moveDuration * 1.5f / static_cast<float>(count) : 0;
    // The climb starts fast and slows down: with count 10 the waits are 0.25, 0.4, 0.55 and so on
    // of the interval.
    float intervalIncrease = count != 0 ? interval * 1.5f / static_cast<float>(count) : 0;
    for (int i = 0; i < count; ++i) {
        // rank - playerIndex is the rank in the top slot. While it is 2 or more, a better row can
        // scroll in; at 1 the list is at its top and the player moves instead. Rank 5 in slot 3
        // scrolls once, then rank 4 moves to slot 2.
        if (player->rank - playerIndex >= 2) {
            MoveDownItems(pointList, i, waitMove);
        } else {
            playerIndex -= 1;
            _playerMove.Kill();
            _playerMove = Platform::Tweens::Move(&player->Node(), SlotWorldPosition(playerIndex), waitMove);
        }
        co_await Platform::Seconds(wait);
        wait += intervalIncrease;
        waitMove += increaseMove;
        // From here the growth is a flat 0.12 seconds, felt in the last three steps. Climbs
        // shorter than 5 never get here.
        if (i + 5 == count) {
            increaseMove = 0.12f;
            intervalIncrease = 0.12f;
        }
        // Lowered only after the wait, so the number changes as the step ends; the next pass
        // chooses its kind of step by it.
        player->UpdateRank(-1);
    }
    player->StopHighlightItem();
    co_await Platform::Seconds(kPauseBeforeCheck);
    _climbing = false;
    CheckRank();
}

void LeaderboardPanel::MoveDownItems(const std::vector<int>& pointList, int iteration, float duration) {
    const int rows = RowCount();
    for (int k = 0; k <= rows - 2; ++k)
        leaderboardItems[static_cast<size_t>(k)]->MoveTo(SlotPosition(k + 1), duration);
    LeaderboardItem& last = *leaderboardItems.back();
    // SetStartPoints used entries 0 to rows - 2, so the first scroll step continues at rows - 1.
    // Past the end of the list the row keeps its points.
    const size_t entry = static_cast<size_t>(iteration + rows - 1);
    if (entry < pointList.size()) last.SetScore(pointList[entry]);
    // The bottom row becomes the one above the top: with 6 rows ranked 47 to 52, 52 - 6 gives 46.
    last.UpdateRank(-rows);
    const Platform::Vec3 exit = last.Node().LocalPosition() + Platform::Vec3(0, -kWrapDistance, 0);
    const Platform::Vec3 enter = SlotPosition(0) + Platform::Vec3(0, kWrapDistance, 0);
    last.WrapTo(exit, enter, SlotPosition(0), duration);
    // Comes after the moves, which rely on the old order.
    RotateRows();
}

void LeaderboardPanel::RotateRows() {
    // Shifts right by one: A B C D becomes D A B C.
    std::rotate(leaderboardItems.rbegin(), leaderboardItems.rbegin() + 1, leaderboardItems.rend());
}

void LeaderboardPanel::CheckRank() {
    if (player && player->rank == 1) {
        // _isFinished stays false here, so OnContinue does not close the board over the
        // first-place sequence.
        OnReachFirstPlace.Raise();
        return;
    }
    if (closeButton) closeButton->SetActive(true);
    _isFinished = true;
}

void LeaderboardPanel::FinishLeaderboard() {
    _isFinished = false;
    // Taken out and cleared before the call, since the callback may start another climb and set a
    // new OnComplete.
    std::function<void()> done = std::move(OnComplete);
    OnComplete = nullptr;
    Node().SetActive(false);
    _climbing = false;
    if (done) done();
}

// Closes like FinishLeaderboard but drops the callback without calling it.
void LeaderboardPanel::Abandon() {
    OnComplete = nullptr;
    _isFinished = false;
    _climbing = false;
    Node().SetActive(false);
}

void LeaderboardPanel::OnContinue() {
    if (_isFinished) FinishLeaderboard();
}

void LeaderboardPanel::ShowFromMenu() {
    // Straight to the hook, not through ShowPanel: the menu's opening is not a climb.
    const bool built = _isInit;
    // Sets _isInit on the first opening, which is why built is read before it. A board built just
    // now already shows the stored values.
    OnShowPanel();
    // After first place the stored rank went back to the start; the board must not go on
    // showing the player first.
    if (built && _usable) {
        const int rank = std::max(
            1, RankPrefKeys::GetPlayerRank(playerRankSystem ? playerRankSystem->playerStartRank : 1));
        const int points = RankPrefKeys::GetPlayerScore();
        // Rebuilds only on a difference, so reopening an unchanged board keeps its rows.
        if (player->rank != rank || player->score != points) CreateLeaderboard(rank, points);
    }
    if (closeButton) closeButton->SetActive(true);
    _isFinished = true;
}

void LeaderboardPanel::OpenCustomization() {
    if (customizationPanel) customizationPanel->SetActive(true);
}

void LeaderboardPanel::MoveDownItemsRandomPoint(int count, float interval, float moveDuration) {
    if (!_usable) return;
    if (_scroll) StopCoroutine(_scroll);
    _scroll = StartCoroutine(MoveDownItemsRandomPointRoutine(count, interval, moveDuration));
}

Platform::Routine LeaderboardPanel::MoveDownItemsRandomPointRoutine(int count, float interval,
                                                                    float moveDuration) {
    player->HighlightItem();
    for (int i = 0; i < count; ++i) {
        MoveDownItemsRandomPointStep(moveDuration);
        co_await Platform::Seconds(interval);
        player->UpdateRank(-1);
    }
    player->StopHighlightItem();
}

void LeaderboardPanel::MoveDownItemsRandomPointStep(float duration) {
    const int rows = RowCount();
    for (int k = 0; k <= rows - 2; ++k)
        leaderboardItems[static_cast<size_t>(k)]->MoveTo(SlotPosition(k + 1), duration);
    LeaderboardItem& last = *leaderboardItems.back();
    // Rotated before the points are set, unlike in MoveDownItems: last is now row 0 and row 1 is
    // the former top, so the new points build on the old highest. The reference is to the row
    // itself and survives the rotation.
    RotateRows();
    last.UpdateRank(-rows);
    last.SetScore(leaderboardItems[1]->score + Platform::Random::Range(_increase.x, _increase.y));
    // The plain scroll keeps the row's identity: it slides out and back in as it is.
    const Platform::Vec3 exit = last.Node().LocalPosition() + Platform::Vec3(0, -kPlainScrollDistance, 0);
    const Platform::Vec3 enter = SlotPosition(0) + Platform::Vec3(0, kPlainScrollDistance, 0);
    last.WrapTo(exit, enter, SlotPosition(0), duration, false);
}

}  // namespace UI::Leaderboard
