#include "game/GameSettingsHandler.h"
#include "platform/core/SceneNode.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

using Game::GameSettings;
using Game::GameSettingsHandler;

namespace {

// The sound controller as the handler sees it, recording what it was told.
class RecordingAudio : public Game::SwitchableAudio {
public:
    void Disable() override { calls.push_back(awake ? "Disable" : "Disable before wake"); }
    void DisableBGM() override { calls.push_back(awake ? "DisableBGM" : "DisableBGM before wake"); }
    void Awake() override { awake = true; }
    std::vector<std::string> calls;
    bool awake = false;
};

// A feature that does its work as soon as it wakes, like the notification manager.
class EagerFeature : public Platform::Component {
public:
    void Awake() override { ++*woke; }
    int* woke = nullptr;
};

class GameSettingsHandlerTest : public TestSupport::GameFixture {
protected:
    // The handler sits after the features in the scene; its execution order puts it first.
    void Build() {
        auto tree = std::make_unique<Platform::SceneNode>("Game");
        for (const char* name : {"Leaderboard", "LeaderboardButton", "NotificationManager", "Wheel",
                                 "WheelButton", "DailyReward", "DailyRewardButton", "LoginReward",
                                 "LoginRewardButton", "GemPanel", "RateUsPanel", "BottomMenu"}) {
            Platform::SceneNode* n = tree->CreateChild(name);
            n->AddComponent<EagerFeature>()->woke = &woke[name];
            nodes[name] = n;
        }
        audio = tree->CreateChild("Audio")->AddComponent<RecordingAudio>();
        handler = tree->CreateChild("Settings")->AddComponent<GameSettingsHandler>();
        handler->gameSettings = settings.get();
        handler->leaderboard = nodes["Leaderboard"];
        handler->leaderboardButton = nodes["LeaderboardButton"];
        handler->notificationManager = nodes["NotificationManager"];
        handler->wheelOfFortune = nodes["Wheel"];
        handler->wheelOfFortuneButton = nodes["WheelButton"];
        handler->dailyReward = nodes["DailyReward"];
        handler->dailyRewardButton = nodes["DailyRewardButton"];
        handler->loginReward = nodes["LoginReward"];
        handler->loginRewardButton = nodes["LoginRewardButton"];
        handler->gemPanel = nodes["GemPanel"];
        handler->rateUsPanel = nodes["RateUsPanel"];
        handler->bottomMenu = nodes["BottomMenu"];
        handler->audioController = audio;
        engine_.MainScene().Adopt(std::move(tree));
    }
    std::vector<std::string> Inactive() {
        std::vector<std::string> off;
        for (auto& [name, node] : nodes)
            if (!node->ActiveSelf()) off.push_back(name);
        return off;
    }

    // A fresh asset per scene: assets are not copied.
    std::unique_ptr<GameSettings> settings = std::make_unique<GameSettings>();
    GameSettingsHandler* handler = nullptr;
    RecordingAudio* audio = nullptr;
    std::map<std::string, Platform::SceneNode*> nodes;
    std::map<std::string, int> woke;
};

TEST_F(GameSettingsHandlerTest, WithEveryFeatureOnNothingChanges) {
    Build();
    EXPECT_TRUE(Inactive().empty());
    EXPECT_TRUE(audio->calls.empty());
    for (auto& [name, count] : woke) EXPECT_EQ(count, 1) << name;
    EXPECT_EQ(Platform::Log::ErrorCount(), 0u);
}

TEST_F(GameSettingsHandlerTest, EachSwitchTurnsOffOnlyItsOwnObjectsBeforeTheyWake) {
    const struct {
        bool GameSettings::*flag;
        std::vector<std::string> off;
    } rows[] = {
        {&GameSettings::isLeaderboardActive, {"LeaderboardButton"}},
        {&GameSettings::isNotificationActive, {"NotificationManager"}},
        {&GameSettings::isWheelOfFortuneActive, {"Wheel", "WheelButton"}},
        {&GameSettings::isDailyRewardActive, {"DailyReward", "DailyRewardButton"}},
        {&GameSettings::isLoginRewardActive, {"LoginReward", "LoginRewardButton"}},
        {&GameSettings::isGemActive, {"GemPanel"}},
        {&GameSettings::isRatingActive, {"RateUsPanel"}},
        {&GameSettings::isBottomMenuActive, {"BottomMenu"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.off.front());
        settings = std::make_unique<GameSettings>();
        (*settings).*row.flag = false;
        nodes.clear();
        woke.clear();
        Build();
        EXPECT_EQ(Inactive(), row.off);
        for (const std::string& name : row.off) EXPECT_EQ(woke[name], 0) << name << " woke up";
        EXPECT_TRUE(audio->calls.empty());
    }
}

TEST_F(GameSettingsHandlerTest, TheSoundSwitchesSilenceEffectsAndMusicSeparately) {
    const struct {
        bool effects, music;
        std::vector<std::string> calls;
    } rows[] = {
        {false, true, {"Disable before wake"}},
        {true, false, {"DisableBGM before wake"}},
        {false, false, {"Disable before wake", "DisableBGM before wake"}},
    };
    for (const auto& row : rows) {
        settings = std::make_unique<GameSettings>();
        settings->isAudioServiceActive = row.effects;
        settings->isBGMEnabled = row.music;
        nodes.clear();
        Build();
        EXPECT_EQ(audio->calls, row.calls);
        EXPECT_TRUE(Inactive().empty());
    }
}

TEST_F(GameSettingsHandlerTest, MissingSettingsOrObjectsAreReportedAndLeaveThingsOn) {
    settings->isGemActive = false;
    auto* lone = Node("Lone");
    lone->SetActive(false);
    auto* h = lone->AddComponent<GameSettingsHandler>();
    h->gameSettings = settings.get();
    lone->SetActive(true);
    EXPECT_TRUE(ErrorMentions({"gemPanel", "not set"}));

    auto* bare = Node("Bare")->AddComponent<GameSettingsHandler>();
    (void)bare;
    EXPECT_TRUE(ErrorMentions({"Bare", "gameSettings"}));
}

}  // namespace
