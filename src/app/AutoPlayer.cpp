#include "app/AutoPlayer.h"

#include "economy/CurrencyController.h"
#include "game/ColorGate.h"
#include "game/EventManager.h"
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "game/InputHandler.h"
#include "game/Obstacle.h"
#include "game/PlayerController.h"
#include "game/UpgradePickup.h"
#include "levels/LevelController.h"
#include "levels/LevelData.h"
#include "levels/LevelManager.h"
#include "levels/MovingPart.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedTouchSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "ranking/LeaderboardPanel.h"
#include "ranking/LeagueUpPanel.h"
#include "retention/RateUsPanel.h"
#include "save/LevelSaveData.h"
#include "ui/UIManager.h"
#include "ui/result/FinishFailPanel.h"
#include "ui/result/FinishSuccessPanel.h"
#include "ui/result/RewardMultiplier.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace App {

using Game::GameManager;
using Game::GameState;
using RunnerTools::Scripts::LevelManager;
using RunnerTools::Scripts::MovingPart;
using RunnerTools::Scripts::PlayerController;
using RunnerTools::Scripts::UpgradeObject;

namespace {
constexpr float kLookAhead = 16.0f;     // how far ahead choices are planned, world units
constexpr float kObstacleAhead = 9.0f;  // how far ahead obstacles are dodged
constexpr float kRowDepth = 3.0f;       // obstacles this close behind the nearest are dodged with it
constexpr float kShoeHalfWidth = 0.7f;
constexpr float kShoeHalfLength = 1.2f;  // an obstacle still touches the shoe until its heel is past
// Items further behind the shoe than this play no part in any choice (the farthest back one
// looks is a pickup of the group ahead, or an obstacle still under the heel, 1.2 units).
constexpr float kBehindShoe = 2.0f;
constexpr float kMaxDragPixels = 45.0f;  // a finger's fastest move in one frame
constexpr int kFramesOnResult = 45;      // a glance at the result screen before going on
constexpr int kFramesInMenu = 20;
constexpr int kFramesBetweenTaps = 30;  // a tap that did nothing is tried again after this
// Room kept for a level's scan: far more than the longest shipped level has.
constexpr size_t kReservedItems = 256;
constexpr size_t kReservedSplines = 64;
constexpr size_t kReservedSamples = 8192;
constexpr int kFramesWithoutButton = 600;  // a screen without its button is left this much later
constexpr float kSmallestButton = 8.0f;    // pixels: a button still popping in is not pressed yet
constexpr float kMaxAimError = 1.8f;       // world units beside the mark at skill 0
constexpr float kAimSpan = 5.0f;           // a mistake in aim lasts this far along the track

GameManager* Manager() {
    return GameManager::Instance();
}
RunnerTools::Scripts::LevelController* Levels() {
    GameManager* gm = Manager();
    return gm && gm->gameplayController ? gm->gameplayController->levelController.Get() : nullptr;
}
}  // namespace

AutoPlayer::AutoPlayer(Platform::Engine& engine) : engine_(engine) {
    touch_ = &engine.GetSystem<Platform::InputSystem>().SetSource(
        std::make_unique<Platform::ScriptedTouchSource>());
    // Room for the largest shipped level, so the scan at a level's start allocates nothing.
    items_.reserve(kReservedItems);
    gates_.reserve(kReservedItems);
    pickups_.reserve(kReservedItems);
    obstacles_.reserve(kReservedItems);
    splineStarts_.reserve(kReservedSplines);
    splineSamples_.reserve(kReservedSamples);
    Game::EventManager::UpdateComparisonPanel.Subscribe(
        this, [this](int value, bool, const std::string&) { lastScore_ = value; });
}

AutoPlayer::~AutoPlayer() {
    Game::EventManager::UpdateComparisonPanel.UnsubscribeAll(this);
}

std::string AutoPlayer::Describe(const RunResult& r) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "run %d: level %d (id %d) %s %d%% money %.0f time %.1fs", r.run, r.level,
                  r.levelId, r.success ? "success" : "fail", r.percent, static_cast<double>(r.money),
                  static_cast<double>(r.seconds));
    return buf;
}

void AutoPlayer::SetSkill(float skill, uint64_t seed) {
    skill_ = std::clamp(skill, 0.0f, 1.0f);
    mistakes_.seed(seed);
    wantedCount_ = 0;
    wantedNext_ = 0;
    aimUntil_ = -1e30f;
}

float AutoPlayer::WithMistakes(float desired, float shoe) {
    const float clumsiness = 1.0f - skill_;
    if (shoe >= aimUntil_ || shoe < aimUntil_ - 2 * kAimSpan) {  // also a new level
        // 24 bits give a uniform value in [-1, 1) that is the same on every standard library.
        const float unit = static_cast<float>(mistakes_() >> 40) / static_cast<float>(1u << 23) - 1.0f;
        aimError_ = unit * clumsiness * kMaxAimError;
        aimUntil_ = shoe + kAimSpan;
    }
    const int delay = static_cast<int>(std::lround(clumsiness * kMaxReactionFrames));
    wanted_[static_cast<size_t>(wantedNext_)] = desired + aimError_;
    wantedNext_ = (wantedNext_ + 1) % static_cast<int>(wanted_.size());
    wantedCount_ = std::min(wantedCount_ + 1, static_cast<int>(wanted_.size()));
    // Until `delay` frames have been seen, the first of them.
    const int back = std::min(delay, wantedCount_ - 1);
    const int size = static_cast<int>(wanted_.size());
    return wanted_[static_cast<size_t>((wantedNext_ - 1 - back + 2 * size) % size)];
}

void AutoPlayer::BeforeFrame() {
    GameManager* gm = Manager();
    if (!gm) return;
    const GameState state = gm->CurrentGameState();
    if (static_cast<int>(state) != lastState_) {
        lastState_ = static_cast<int>(state);
        OnStateChanged();
    }
    if (tapping_) {
        touch_->Release(0, finger_);
        tapping_ = false;
        return;
    }
    switch (state) {
        case GameState::Menu:
        case GameState::FinishSuccess:
        case GameState::FinishFail:
            if (--waitFrames_ > 0) break;
            if (ButtonToPress(state)) {
                Tap();
                waitFrames_ = kFramesBetweenTaps;
            } else if (leaveWithoutButtons && waitFrames_ < -kFramesWithoutButton) {
                LeaveWithoutButton(*gm, state);
                waitFrames_ = kFramesBetweenTaps;
            }
            break;
        case GameState::Gameplay: {
            auto* levels = Levels();
            PlayerController* player = levels ? levels->playerController.Get() : nullptr;
            if (player) Steer(*player);
            break;
        }
        default:
            break;
    }
}

bool AutoPlayer::MenuTakesTap() {
    GameManager* gm = Manager();
    if (!gm || gm->CurrentGameState() != GameState::Menu) return false;
    if (!ui_) ui_ = engine_.MainScene().Container().GetComponentInChildren<UI::Panels::UIManager>();
    return ButtonToPress(GameState::Menu) != nullptr;
}

void AutoPlayer::LeaveWithoutButton(GameManager& gm, GameState state) {
    if (state == GameState::Menu) {
        gm.CheckConnectionAndStartGameplay();
        return;
    }
    if (state == GameState::FinishFail && PassesThisLevel() && gm.gameplayController)
        gm.gameplayController->SkipLevel();
    gm.ReturnMenu();
}

Platform::Button* AutoPlayer::ButtonToPress(GameState state) {
    UI::Panels::UIManager* ui = ui_.Get();
    if (!ui) return nullptr;
    Platform::Button* button = nullptr;
    if (state == GameState::Menu) {
        // A rating request over the menu is closed with its own button, without a rating.
        Game::RateUsPanel* rating = RatingPanel();
        button = rating && rating->IsShown() ? rating->backButton.Get() : ui->startButton.Get();
    } else if (state == GameState::FinishSuccess) {
        bool boardUp = false;
        button = ClimbButton(boardUp);
        auto* panel = dynamic_cast<UI::Panels::FinishSuccessPanel*>(ui->finishSuccessPanel.Get());
        if (!boardUp && panel) {
            auto* multiplier = panel->rewardMultiplier.Get();
            button = panel->rewardPanelActive && multiplier ? multiplier->claimButton.Get()
                                                            : panel->continueButton.Get();
        }
    } else if (state == GameState::FinishFail) {
        if (auto* panel = dynamic_cast<UI::Panels::FinishFailPanel*>(ui->finishFailPanel.Get())) {
            button = PassesThisLevel() ? panel->passButton.Get() : panel->retryButton.Get();
            // Giving up is only a wish: without the pass button it tries again.
            if (onFail == OnFail::Retry && (!button || !button->IsActiveAndEnabled()))
                button = panel->retryButton.Get();
        }
    }
    if (!button || !button->IsActiveAndEnabled() || !button->IsInteractable()) return nullptr;
    // Only once it has popped in and nothing covers its middle, as a player would wait.
    auto* rect = button->Node().GetComponent<Platform::UiRect>();
    if (!rect) return nullptr;
    const Platform::Rect bounds = rect->WorldBounds();
    if (bounds.width < kSmallestButton || bounds.height < kSmallestButton) return nullptr;
    if (!IsFullSize(*rect)) return nullptr;
    // A point of the button that nothing covers: the middle first, then a grid over it.
    auto& ui_system = engine_.GetSystem<Platform::UiSystem>();
    auto reaches = [&](Platform::Vec2 at) {
        for (Platform::SceneNode* n = ui_system.Raycast(at); n; n = n->Parent())
            if (n == &button->Node()) return true;
        return false;
    };
    if (reaches(bounds.Center())) {
        tapAt_ = bounds.Center();
        return button;
    }
    for (int row = 1; row < 6; ++row)
        for (int column = 1; column < 6; ++column) {
            const Platform::Vec2 at{bounds.x + bounds.width * static_cast<float>(column) / 6.0f,
                                    bounds.y + bounds.height * static_cast<float>(row) / 6.0f};
            if (reaches(at)) {
                tapAt_ = at;
                return button;
            }
        }
    return nullptr;
}

Game::RateUsPanel* AutoPlayer::RatingPanel() {
    if (!ratingPanel_)
        ratingPanel_ = engine_.MainScene().Container().GetComponentInChildren<Game::RateUsPanel>(true);
    return ratingPanel_.Get();
}

Platform::Button* AutoPlayer::ClimbButton(bool& boardUp) {
    if (!board_)
        board_ =
            engine_.MainScene().Container().GetComponentInChildren<UI::Leaderboard::LeaderboardPanel>(true);
    UI::Leaderboard::LeaderboardPanel* board = board_.Get();
    boardUp = board && board->Node().ActiveInHierarchy();
    if (!boardUp) return nullptr;
    // The promotion lies over the finished board; after it, the board's own continue button.
    auto* promotion = dynamic_cast<UI::Leaderboard::LeagueUpPanel*>(board->leagueUpPanel.Get());
    if (promotion && promotion->IsShown()) return promotion->continueButton.Get();
    return board->IsFinished() ? board->continueButton.Get() : nullptr;
}

bool AutoPlayer::PassesThisLevel() const {
    return onFail == OnFail::Pass || (skill_ < 1.0f && lossesInARow_ >= kLossesBeforePassing);
}

bool AutoPlayer::IsFullSize(const Platform::UiRect& rect) {
    // Up to the canvas, whose own scale fits the reference layout to the screen.
    for (const Platform::SceneNode* n = &rect.Node(); n && !n->GetComponent<Platform::Canvas>();
         n = n->Parent()) {
        const Platform::Vec3 scale = n->LocalScale();
        if (std::fabs(scale.x) < 0.98f || std::fabs(scale.y) < 0.98f) return false;
    }
    return true;
}

void AutoPlayer::Tap() {
    finger_ = tapAt_;
    touch_->Press(0, finger_);
    tapping_ = true;
}

void AutoPlayer::OnStateChanged() {
    const auto state = static_cast<GameState>(lastState_);
    auto* levels = Levels();
    if (state == GameState::Gameplay) {
        runStart_ = engine_.Time().time;
        lastScore_ = 0;
        levelSeen_ = {};
    } else if (state == GameState::Menu) {
        if (!ui_) ui_ = engine_.MainScene().Container().GetComponentInChildren<UI::Panels::UIManager>();
        waitFrames_ = kFramesInMenu;
        runLevel_ = Save::LevelSaveData::GetLevel();
    } else if (state == GameState::FinishSuccess || state == GameState::FinishFail) {
        waitFrames_ = kFramesOnResult;
        if (fingerDown_) {
            touch_->Release(0, finger_);
            fingerDown_ = false;
        }
        RunResult r;
        r.run = static_cast<int>(results_.size()) + 1;
        r.level = runLevel_;
        r.levelId = levels && levels->activeLevelData ? levels->activeLevelData->levelID : 0;
        r.success = state == GameState::FinishSuccess;
        r.percent = lastScore_;
        GameManager* gm = Manager();
        if (gm && gm->gameplayController && gm->gameplayController->currencyController)
            r.money = gm->gameplayController->currencyController->GetCurrentAmount();
        r.seconds = static_cast<float>(engine_.Time().time - runStart_);
        const bool sameLevel = !results_.empty() && results_.back().level == r.level;
        lossesInARow_ = r.success ? 0 : (sameLevel ? lossesInARow_ + 1 : 1);
        results_.push_back(r);
        if (onRunFinished) onRunFinished(r);
    }
}

float AutoPlayer::Item::LateralAfter(float seconds) const {
    const MovingPart* part = mover.Get();
    return part ? lateral + sway * part->WaveAfter(seconds) : lateral;
}

float AutoPlayer::SecondsTo(float distance, float shoe) const {
    return std::max(distance - shoe, 0.0f) / speed_;
}

float AutoPlayer::TrackDistance(const PlayerController& player) const {
    const int i = player.SplineIndex();
    if (i < 0 || i >= static_cast<int>(splineStarts_.size())) return 0;
    return splineStarts_[static_cast<size_t>(i)] +
           static_cast<float>(player.Percent()) * player.SplineLength();
}

void AutoPlayer::CollectItems(LevelManager& level, PlayerController& player) {
    items_.clear();
    splineStarts_.clear();
    splineSamples_.clear();
    // The track is sampled once per level; every item is then matched against the samples.
    float start = 0;
    for (auto& ref : player.splineList) {
        splineStarts_.push_back(start);
        Platform::SplinePath* spline = ref.Get();
        if (!spline) continue;
        const float length = spline->CalculateLength();
        const int samples = std::max(8, static_cast<int>(length * 2));
        for (int k = 0; k <= samples; ++k) {
            const double p = static_cast<double>(k) / samples;
            const Platform::SplineSample sample = spline->Evaluate(p);
            splineSamples_.push_back({sample.position, glm::normalize(glm::cross(sample.up, sample.forward)),
                                      start + static_cast<float>(p) * length});
        }
        start += length;
    }
    auto* levels = Levels();
    const auto* target = levels ? levels->activeLevelData : nullptr;

    Platform::Vec3 right{1, 0, 0};
    auto project = [&](const Platform::Vec3& pos, float& distance, float& lateral) {
        float best = 1e30f;
        for (const TrackSample& sample : splineSamples_) {
            const float d = glm::length(pos - sample.position);
            if (d < best) {
                best = d;
                distance = sample.distance;
                right = sample.right;
                lateral = glm::dot(pos - sample.position, right);
            }
        }
    };

    // A swinging item is placed where it rests, with the sideways reach of its swing.
    auto place = [&](Item& item, const Platform::SceneNode& node) {
        project(node.Position(), item.distance, item.lateral);
        MovingPart* part = node.GetComponentInParent<MovingPart>();
        if (!part) return;
        const Platform::SceneNode* parent = part->Node().Parent();
        const Platform::Vec3 reach = parent ? parent->TransformDirection(part->amplitude) : part->amplitude;
        item.mover = part;
        item.sway = glm::dot(reach, right);
        item.lateral -= item.sway * part->WaveAfter(0);
    };

    gates_.clear();
    level.Node().GetComponentsInChildren(gates_);
    for (auto* gate : gates_) {
        Item item{Item::Kind::Gate, 0, 0, 1.4f, false};
        place(item, gate->Node());
        if (auto** material = Platform::FindField<Platform::Material*>(*gate, "_colorMaterial"))
            item.wanted = target && *material && *material == target->correctColor;
        items_.push_back(item);
    }
    pickups_.clear();
    level.Node().GetComponentsInChildren(pickups_);
    for (auto* pickup : pickups_) {
        Item item{Item::Kind::Pickup, 0, 0, 1.2f, false};
        place(item, pickup->Node());
        if (auto** upgrade = Platform::FindField<UpgradeObject*>(*pickup, "_upgradeComponentToInstantiate");
            upgrade && *upgrade && target) {
            for (const UpgradeObject* wanted : target->correctUpgrades)
                item.wanted = item.wanted || wanted == *upgrade ||
                              (wanted && wanted->upgradeType == (*upgrade)->upgradeType &&
                               wanted->upgradeLocation == (*upgrade)->upgradeLocation);
        }
        items_.push_back(item);
    }
    obstacles_.clear();
    level.Node().GetComponentsInChildren(obstacles_);
    for (auto* obstacle : obstacles_) {
        Item item{Item::Kind::Obstacle, 0, 0, 0.8f, false};
        place(item, obstacle->Node());
        if (auto* box = obstacle->Node().GetComponent<Platform::BoxCollider>())
            item.halfWidth = 0.5f * box->size.x * obstacle->Node().LossyScale().x;
        items_.push_back(item);
    }
    std::sort(items_.begin(), items_.end(),
              [](const Item& a, const Item& b) { return a.distance < b.distance; });
    nearFrom_ = 0;
}

void AutoPlayer::SkipItemsBehind(float shoe) {
    // Both ways, so a shoe set back along the track sees again what it had passed.
    while (nearFrom_ > 0 && items_[nearFrom_ - 1].distance > shoe - kBehindShoe) --nearFrom_;
    while (nearFrom_ < items_.size() && items_[nearFrom_].distance <= shoe - kBehindShoe) ++nearFrom_;
}

float AutoPlayer::DesiredOffset(float shoe, float minOffset, float maxOffset) const {
    if (hitObstacles) {
        float obstacle = 0;
        if (ObstacleAhead(shoe, obstacle)) return std::clamp(obstacle, minOffset, maxOffset);
    }
    float desired = 0;
    // The next choice: the first gate or pickup group ahead.
    const Item* first = nullptr;
    for (const Item& item : Near()) {
        if (item.distance >= shoe + kLookAhead) break;
        if (item.kind != Item::Kind::Obstacle && item.distance > shoe + 0.3f) {
            first = &item;
            break;
        }
    }
    if (first) {
        bool found = false;
        float avoid = 0;
        int count = 0;
        for (const Item& item : Near()) {
            if (item.distance - first->distance > 1.5f) break;
            if (item.kind != first->kind || std::fabs(item.distance - first->distance) > 1.5f) continue;
            const float lateral = item.LateralAfter(SecondsTo(item.distance, shoe));
            if (item.wanted && !hitObstacles) {
                desired = lateral;
                found = true;
                break;
            }
            avoid += lateral;
            ++count;
        }
        // Nothing of the target here: the far side from the group. A pair of gates across the
        // whole road is passed anyway; a lone gate or a pickup is better missed.
        if (!found && count > 0) {
            const float centre = avoid / static_cast<float>(count);
            desired = centre >= 0 ? minOffset : maxOffset;
        }
    }
    desired = std::clamp(desired, minOffset, maxOffset);
    if (hitObstacles) return desired;
    // Obstacles close ahead: the nearest free place to the wish.
    // Only the nearest row of obstacles counts: the row after it is dodged once this one is
    // passed (a slalom blocks every place if both rows are looked at together).
    float nearestRow = 1e30f;
    for (const Item& item : Near())
        if (item.kind == Item::Kind::Obstacle && item.distance > shoe - kShoeHalfLength) {
            nearestRow = item.distance;
            break;
        }
    const float rowEnd = std::min(nearestRow + kRowDepth, shoe + kObstacleAhead);
    // A swinging obstacle blocks a place if it is there at any moment the shoe passes it.
    auto blocked = [&](float x) {
        for (const Item& item : Near()) {
            if (item.distance >= rowEnd) break;
            if (item.kind != Item::Kind::Obstacle || item.distance <= shoe - kShoeHalfLength) continue;
            const float arrive = SecondsTo(item.distance - kShoeHalfLength, shoe);
            const float leave = SecondsTo(item.distance + kShoeHalfLength, shoe);
            const int looks = item.mover ? 4 : 0;
            for (int k = 0; k <= looks; ++k) {
                const float at = looks ? arrive + (leave - arrive) * static_cast<float>(k) / looks : 0;
                if (std::fabs(x - item.LateralAfter(at)) < item.halfWidth + kShoeHalfWidth) return true;
            }
        }
        return false;
    };
    if (!blocked(desired)) return desired;
    // Near the wish, and rather on the shoe's own side: an obstacle between two equally
    // good places (a wall down the middle) is not crossed for nothing.
    float best = desired;
    float bestCost = 1e30f;
    for (float x = minOffset; x <= maxOffset + 1e-3f; x += 0.2f) {
        const float cost = std::fabs(x - desired) + 0.5f * std::fabs(x - offsetNow_);
        if (!blocked(x) && cost < bestCost) {
            bestCost = cost;
            best = x;
        }
    }
    return best;
}

bool AutoPlayer::ObstacleAhead(float shoe, float& lateral) const {
    for (const Item& item : Near()) {
        if (item.distance >= shoe + kObstacleAhead) break;
        if (item.kind == Item::Kind::Obstacle && item.distance > shoe - kShoeHalfLength) {
            lateral = item.LateralAfter(SecondsTo(item.distance, shoe));
            return true;
        }
    }
    return false;
}

void AutoPlayer::Steer(PlayerController& player) {
    auto* levels = Levels();
    LevelManager* level = levels ? levels->activeLevel.Get() : nullptr;
    if (!level) return;
    if (level->Handle() != levelSeen_) {
        levelSeen_ = level->Handle();
        CollectItems(*level, player);
        wantedCount_ = 0;  // what it saw of the last track is no use on this one
    }
    const float width = static_cast<float>(Platform::Screen::Width());
    const float height = static_cast<float>(Platform::Screen::Height());
    if (!fingerDown_) {
        finger_ = {width * 0.5f, height * 0.3f};
        touch_->Press(0, finger_);
        fingerDown_ = true;
        return;
    }
    const float shoe = TrackDistance(player);
    SkipItemsBehind(shoe);
    speed_ = std::max(player.moveSpeed, 0.1f);
    offsetNow_ = player.TargetOffset();
    float desired = DesiredOffset(shoe, player.clampLimitMin, player.clampLimitMax);
    if (skill_ < 1.0f)
        desired = std::clamp(WithMistakes(desired, shoe), player.clampLimitMin, player.clampLimitMax);
    const float change = desired - player.TargetOffset();
    const float dpi = RunnerTools::Scripts::InputHandler::ScreenDPI();
    const float perInch = std::max(player.horizontalSpeed, 0.01f);
    float pixels = std::clamp(change / perInch * dpi, -kMaxDragPixels, kMaxDragPixels);
    if (std::fabs(pixels) < 0.5f) pixels = 0;
    const float next = finger_.x + pixels;
    if (next < width * 0.05f || next > width * 0.95f) {
        // The finger reached the edge of the screen: lift it and put it down in the middle.
        touch_->Release(0, finger_);
        fingerDown_ = false;
        return;
    }
    finger_.x = next;
    touch_->Move(0, finger_);
}

}  // namespace App
