/*
 * Shows one row's rank, points and identity, and animates the row. The fields rank and score hold
 * what is on screen, so a count-up changes score step by step until it ends. Moves and wraps share
 * one sequence, _move; starting either replaces the other, and _wrapPending tells whether the
 * replaced one still owed its jump to the top.
 */
#include "ranking/LeaderboardItem.h"

#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/Tweens.h"
#include "ranking/LeaderboardData.h"

#include <algorithm>
#include <charconv>

namespace UI::Leaderboard {

namespace {
// Portraits from the second pool for draws above this, out of 0..10.
constexpr int kRealIconAbove = 7;

void SetNumber(Platform::TextLabel* label, int value) {
    if (!label) return;
    // An int needs at most 11 characters with its sign, so to_chars cannot run out of room. It
    // writes no closing zero, hence the explicit length.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    label->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
}
}  // namespace

void LeaderboardItem::Reflect(Platform::FieldVisitor& v) {
    v("leaderboardData", leaderboardData);
    v("rankText", rankText);
    v("pointText", pointText);
    v("nameText", nameText);
    v("playerIcon", playerIcon);
    v("countryFlag", countryFlag);
    v("rankImage", rankImage);
    v("background", background);
    v("rectTransform", rectTransform);
    v("score", score);
    v("rank", rank);
}

void LeaderboardItem::Awake() {
    if (rankImage) rankImage->preserveAspect = true;
    // Kept before ShowRank first shrinks the label; later sizes are worked out from this one, so
    // shrinking never adds up.
    if (rankText) _rankFontSize = rankText->fontSize;
    if (!rectTransform) rectTransform = GetComponent<Platform::UiRect>();
}

// ShowRank is called directly because SetRank would clamp the number. The points lose their
// fraction.
void LeaderboardItem::SetRandomItem(Platform::Vec2 scoreRange, int newRank) {
    SetRandomNameIcon();
    rank = newRank;
    ShowRank(rank);
    SetScore(static_cast<int>(Platform::Random::Range(scoreRange.x, scoreRange.y)));
}

void LeaderboardItem::SetRandomNameIcon() {
    // Draws 0 to 10: 8, 9 and 10 take playerIcons, 0 to 7 take playerFakeIcons.
    const int draw = Platform::Random::Range(0, 11);
    if (!leaderboardData) return;
    SetIcon(LeaderboardData::RandomFrom(draw > kRealIconAbove ? leaderboardData->playerIcons
                                                              : leaderboardData->playerFakeIcons));
    SetFlag(LeaderboardData::RandomFrom(leaderboardData->countryFlags));
    SetPlayerName(LeaderboardData::RandomFrom(leaderboardData->names));
}

void LeaderboardItem::SetScore(int newScore) {
    // A count still running would write over the new points on its next update.
    _scoreTween.Kill();
    ShowScore(newScore);
}

// Counts from the number now on screen, so a count that replaces another goes on from where that
// one stopped. Until the delay is over, score keeps its old value.
void LeaderboardItem::SetScore(int newScore, float duration) {
    _scoreTween.Kill();
    Platform::Ref<LeaderboardItem> self(this);
    _scoreTween = Platform::Tweens::FromTo(
                      [self](float value) {
                          if (LeaderboardItem* row = self.Get()) row->ShowScore(static_cast<int>(value));
                      },
                      static_cast<float>(score), static_cast<float>(newScore), duration)
                      .SetDelay(kCountDelay)
                      .SetLink(&Node());
}

// During a count this adds to the number reached so far, not to the count's target, and ends the
// count.
void LeaderboardItem::UpdateScore(int increase) {
    SetScore(score + increase);
}

void LeaderboardItem::SetRank(int newRank) {
    rank = newRank;
    UpdateRankDisplay();
}

void LeaderboardItem::UpdateRank(int change) {
    rank += change;
    UpdateRankDisplay();
}

void LeaderboardItem::UpdateRankDisplay() {
    // Clamps the field itself, not just the text: rank 3 changed by -6 is stored as 1, and later
    // changes start from there.
    rank = std::clamp(rank, 1, kHighestShownRank);
    ShowRank(rank);
}

// With 3 badges, ranks 1 to 3 show a badge and hide the number, while rank 4 shows the number.
// Without pools there are no badges, so the number is shown.
void LeaderboardItem::ShowRank(int shownRank) {
    const int badges = leaderboardData ? static_cast<int>(leaderboardData->rankIcons.size()) : 0;
    const bool badge = shownRank >= 1 && shownRank <= badges;
    if (rankText) {
        rankText->Node().SetActive(!badge);
        SetNumber(rankText.Get(), shownRank);
        // Long numbers get smaller, so even six digits stay in the rank's place.
        if (_rankFontSize <= 0) _rankFontSize = rankText->fontSize;
        // Scales by 4 / digits: an authored size of 36 becomes 24 for a six-digit rank.
        const int digits = static_cast<int>(rankText->text.size());
        rankText->fontSize = digits > kFullSizeDigits
                                 ? _rankFontSize * kFullSizeDigits / static_cast<float>(digits)
                                 : _rankFontSize;
    }
    if (rankImage) {
        rankImage->Node().SetActive(badge);
        if (badge) rankImage->sprite = leaderboardData->rankIcons[static_cast<size_t>(shownRank - 1)];
    }
}

void LeaderboardItem::ShowScore(int shownScore) {
    score = shownScore;
    SetNumber(pointText.Get(), shownScore);
}

void LeaderboardItem::HighlightItem() {
    Platform::Tweens::Scale(&Node(), kHighlightScale, 0.25f).SetEase(Platform::Ease::OutBack);
}

void LeaderboardItem::StopHighlightItem(Platform::SceneNode* content) {
    Platform::Tweens::Scale(&Node(), 1.0f, 0.4f);
    if (content) Platform::Tweens::ShakeScale(content, 0.3f, 0.05f, 30, 90, true);
}

void LeaderboardItem::MoveTo(Platform::Vec3 local, float duration) {
    _move.Kill();
    // The killed sequence can no longer make its jump. Without this call the row would slide up
    // from below the list and keep its old identity.
    if (_wrapPending) Reenter();
    _move = Platform::Tweens::Sequence()
                .Append(Platform::Tweens::LocalMove(&Node(), local, duration))
                .SetLink(&Node());
}

void LeaderboardItem::WrapTo(Platform::Vec3 exit, Platform::Vec3 enter, Platform::Vec3 slot, float duration,
                             bool newIdentity) {
    _move.Kill();
    if (_wrapPending) Reenter();
    _wrapPending = true;
    _newIdentity = newIdentity;
    // Kept in fields rather than in the callback, because a later MoveTo or WrapTo may have to
    // finish this wrap early. The flag is raised only after the previous wrap has been settled.
    _enterAt = enter;
    _move = Platform::Tweens::Sequence()
                .Append(Platform::Tweens::LocalMove(&Node(), exit, duration * 0.5f))
                .AppendCallback([this] { Reenter(); })
                .Append(Platform::Tweens::LocalMove(&Node(), slot, duration * 0.5f))
                .SetLink(&Node());
}

// Runs once for each wrap, from the sequence's midpoint or from the move that cuts it short;
// clearing the flag prevents a second jump.
void LeaderboardItem::Reenter() {
    _wrapPending = false;
    Node().SetLocalPosition(_enterAt);
    if (_newIdentity) SetRandomNameIcon();
}

void LeaderboardItem::SetIcon(Platform::Sprite* sprite) {
    if (playerIcon) playerIcon->sprite = sprite;
}

void LeaderboardItem::SetFlag(Platform::Sprite* sprite) {
    if (countryFlag) countryFlag->sprite = sprite;
}

void LeaderboardItem::SetPlayerName(const std::string& playerName) {
    if (nameText) nameText->SetText(playerName);
}

}  // namespace UI::Leaderboard
