#pragma once
// The simulated leaderboard: a short window of invented rows around the player's own row,
// which lies over one slot of the list. A climb scrolls the invented rows down past the
// player one slot per step (slow at the end), recycling the row that leaves at the bottom
// as a new one at the top; near the top of the board the player's row moves up instead.
//
// The same N rows live for the whole game: a climb set-up re-generates their points and
// ranks but keeps who they are. Only the newest climb's end counts, so a set-up made while
// another climb still runs never raises first place twice. When a climb ends on rank 1,
// OnReachFirstPlace is raised and the board waits for the league-up panel to be hidden;
// otherwise its continue button appears and leaves the board. Opened from the menu it shows
// the stored rank and points (set up again if a first place reset them since).
//
// Authoring: leaderboardItems and leaderboardItemData hold the same number N of rows and
// slots, top first, with playerIndex between 0 and N - 2. A board authored otherwise is
// reported and stays empty instead of failing.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiRect.h"
#include "ranking/LeaderboardItem.h"
#include "ranking/LeaderboardItemData.h"
#include "ranking/PlayerRankData.h"
#include "ui/UIPanel.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace UI::Leaderboard {

class PlayerRankSystem;

class LeaderboardPanel : public UI::Panels::UIPanel {
public:
    static constexpr float kStepInterval = 0.1f;
    static constexpr float kStepMoveDuration = 0.2f;
    static constexpr float kStartDelay = 0.95f;
    static constexpr float kPauseBeforeCheck = 1.0f;
    static constexpr float kCountUpDuration = 0.65f;
    static constexpr float kFirstFillStart = 125;
    static constexpr float kWrapDistance = 160;
    static constexpr int kPlaceholderRank = 900;

    Platform::Event<> OnReachFirstPlace;

    Platform::Ref<PlayerRankSystem> playerRankSystem;              // the stored rank and points; none
    Platform::Ref<UI::Panels::UIPanel> leagueUpPanel;              // hiding it finishes the board; none
    Platform::Ref<Platform::UiRect> content;                       // the list; slots are local to it; none
    Platform::Ref<LeaderboardItem> player;                         // the player's own row; none
    std::vector<Platform::Ref<LeaderboardItem>> leaderboardItems;  // the invented rows, top first; empty
    std::vector<LeaderboardItemData> leaderboardItemData;          // the slots, top first; empty
    Platform::Ref<Platform::Button> continueButton;                // leaves a finished board; none
    Platform::Ref<Platform::Button> showButton;                    // opens the board from the menu; none
    Platform::Ref<Platform::SceneNode> closeButton;                // shown while the board may be left; none
    Platform::Ref<Platform::Button> customizationButton;           // opens the profile; none
    Platform::Ref<Platform::SceneNode> customizationPanel;         // the profile; none
    Platform::Vec2i _increase{7, 15};  // point gap between rows of the first fill; (7, 15)
    int32_t playerIndex = 1;           // the player's slot from the top; 1

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void CreateLeaderboard(int playerRank, int playerScore);
    // Sets the board up for a climb from data.startRank to data.endRank and starts it;
    // returns the generated column of points, bottom up.
    std::vector<int> StartLeaderboard(const PlayerRankData& data,
                                      std::function<void()> onFinishCallback = {});
    void SetPlayerPosition(int index);
    void CheckRank();
    void FinishLeaderboard();
    // Closes the board at once without its completion callback (the screen under it went).
    void Abandon();
    // A plain scroll for controls: `count` steps with points made up from the row below.
    void MoveDownItemsRandomPoint(int count, float interval = 0.2f, float moveDuration = 0.1f);

    // `count` points from startPoint to endPoint, bottom up, with the player's start value
    // at pIndex + 1 from the bottom and its end value at pIndex from the top.
    static std::vector<int> CreateRandomPointList(int startPoint, int endPoint, int count, int pIndex,
                                                  int playerStartScore, int playerEndScore, int rowCount);

    bool IsFinished() const { return _isFinished; }
    bool IsInit() const { return _isInit; }
    // Whether a climb's routine is still running.
    bool IsClimbing() const { return _climbing; }
    int RowCount() const { return static_cast<int>(leaderboardItems.size()); }

protected:
    void OnShowPanel() override;

private:
    bool IsUsable() const;
    void ShowFromMenu();
    void OpenCustomization();
    void OnContinue();
    void SetStartPoints(const std::vector<int>& pointList);
    void SetStartRanks(int startRank);
    Platform::Vec3 SlotPosition(int index) const;
    Platform::Vec3 SlotWorldPosition(int index) const;
    Platform::Routine MoveItems(int count, std::vector<int> pointList, float interval, float moveDuration,
                                float delay);
    void MoveDownItems(const std::vector<int>& pointList, int iteration, float duration);
    Platform::Routine MoveDownItemsRandomPointRoutine(int count, float interval, float moveDuration);
    void MoveDownItemsRandomPointStep(float duration);
    void RotateRows();

    int32_t _defaultPlayerIndex = 1;
    bool _isFinished = false;
    bool _isInit = false;
    bool _usable = false;
    std::function<void()> OnComplete;
    // The newest climb; a set-up stops the one before, so only the newest one's end counts.
    Platform::RoutineId _climb;
    bool _climbing = false;
    Platform::RoutineId _scroll;
    Platform::Tween _playerMove;
};
SR_DECLARE_COMPONENT(LeaderboardPanel);

}  // namespace UI::Leaderboard
