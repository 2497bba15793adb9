#pragma once
// One row of the board: rank (a badge for the first ranks, a number below them), portrait,
// flag, name and points. Invented rows draw their identity from the pools; the player's
// row and the profile's preview are set directly. Moves and scales act on the row's own
// node; the count-up of the points is a tween linked to the row, so it ends with it.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSequence.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

#include <cstdint>
#include <string>

namespace UI::Leaderboard {

class LeaderboardData;

class LeaderboardItem : public Platform::Component {
public:
    static constexpr int kHighestShownRank = 999999;
    static constexpr float kHighlightScale = 1.175f;
    static constexpr float kCountDelay = 0.25f;
    static constexpr int kFullSizeDigits = 4;  // ranks longer than this are drawn smaller

    LeaderboardData* leaderboardData = nullptr;     // the pools; none (a random identity stays empty)
    Platform::Ref<Platform::TextLabel> rankText;    // the rank as a number; none
    Platform::Ref<Platform::TextLabel> pointText;   // the points; none
    Platform::Ref<Platform::TextLabel> nameText;    // the name; none
    Platform::Ref<Platform::UiImage> playerIcon;    // the portrait; none
    Platform::Ref<Platform::UiImage> countryFlag;   // the flag; none
    Platform::Ref<Platform::UiImage> rankImage;     // the badge of the first ranks; none
    Platform::Ref<Platform::UiImage> background;    // the row's background; none
    Platform::Ref<Platform::UiRect> rectTransform;  // the row's rectangle; none (its own node's)
    int32_t score = 0;                              // the points shown; 0
    int32_t rank = 0;                               // the rank shown; 0

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

    // A random identity, `rank` shown unclamped and points drawn from [x, y].
    void SetRandomItem(Platform::Vec2 scoreRange, int rank);
    void SetRandomNameIcon();
    void SetScore(int newScore);
    // Counts the shown points up (or down) to `newScore` over `duration`, after a short delay.
    void SetScore(int newScore, float duration);
    void UpdateScore(int increase);
    void SetRank(int newRank);
    void UpdateRank(int change);
    void UpdateRankDisplay();
    void HighlightItem();
    // Back to the normal size; with `content`, that node's scale gives a short shake.
    void StopHighlightItem(Platform::SceneNode* content = nullptr);
    void SetIcon(Platform::Sprite* sprite);
    void SetFlag(Platform::Sprite* sprite);
    void SetPlayerName(const std::string& playerName);

    bool IsCounting() const { return _scoreTween.IsActive(); }

    // Moves the row to `local` (in its parent) over `duration`, from wherever it is; a move
    // still running is replaced, and a wrap still below the list is finished first.
    void MoveTo(Platform::Vec3 local, float duration);
    // Slides out to `exit`, reappears at `enter` (with a new identity when asked) and slides
    // to `slot`, half the duration each way.
    void WrapTo(Platform::Vec3 exit, Platform::Vec3 enter, Platform::Vec3 slot, float duration,
                bool newIdentity = true);

private:
    void Reenter();

    void ShowRank(int shownRank);
    void ShowScore(int shownScore);

    Platform::Tween _scoreTween;
    Platform::TweenSequence _move;
    float _rankFontSize = 0;  // the authored size of the rank number
    Platform::Vec3 _enterAt{0, 0, 0};
    bool _wrapPending = false;  // slid out but not yet back at the top
    bool _newIdentity = true;
};
SR_DECLARE_COMPONENT(LeaderboardItem);

}  // namespace UI::Leaderboard
