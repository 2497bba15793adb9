/*
 * Builds a small scene with a settings handler, its feature nodes and the sound objects, and
 * checks which of them the handler switches off. The handler acts once, while the scene wakes, so
 * the settings must be complete before the tree is handed over. The feature nodes count their own
 * wake-ups, which tells a feature switched off in time from one that had already started work.
 * Sound and localization are checked through their own controllers and services.
 */
#include "game/GameSettingsHandler.h"
#include "platform/core/SceneNode.h"
#include "platform/services/FakeLocalizationService.h"
#include "services/AudioController.h"
#include "services/AudioInfoData.h"
#include "services/BGMController.h"
#include "support/GameFixture.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

using Audio::AudioInfoData;
using Game::GameSettings;
using Game::GameSettingsHandler;

namespace {

// A feature that does its work as soon as it wakes, like the notification manager.
class EagerFeature : public Platform::Component {
public:
    // Writes through the pointer without a check, so woke has to be set before the node enters the
    // scene.
    void Awake() override { ++*woke; }
    int* woke = nullptr;
};

class GameSettingsHandlerTest : public TestSupport::GameFixture {
protected:
    // The handler sits after the features in the scene; its execution order puts it first.
    void Build() {
        // Built outside the scene so that nothing wakes until Adopt at the end, when all
        // references are set.
        auto tree = std::make_unique<Platform::SceneNode>("Game");
        for (const char* name : {"Leaderboard", "LeaderboardButton", "NotificationManager", "Wheel",
                                 "WheelButton", "DailyReward", "DailyRewardButton", "LoginReward",
                                 "LoginRewardButton", "GemPanel", "RateUsPanel", "BottomMenu"}) {
            Platform::SceneNode* n = tree->CreateChild(name);
            // Creates the counter at 0. A std::map keeps its elements in place as more names are
            // added, so the address stays good through the loop.
            n->AddComponent<EagerFeature>()->woke = &woke[name];
            nodes[name] = n;
        }
        audio = tree->CreateChild("Audio")->AddComponent<Audio::AudioController>();
        audio->audioInfoData = &table;
        music = tree->CreateChild("Music")->AddComponent<Audio::BGMController>();
        audio->bgmController = music;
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
    // The map is sorted by name, so the result is alphabetical. Expected lists have to be written
    // in that order too.
    std::vector<std::string> Inactive() {
        std::vector<std::string> off;
        for (auto& [name, node] : nodes)
            if (!node->ActiveSelf()) off.push_back(name);
        return off;
    }

    // A fresh asset per scene: assets are not copied.
    std::unique_ptr<GameSettings> settings = std::make_unique<GameSettings>();
    GameSettingsHandler* handler = nullptr;
    AudioInfoData table;
    Audio::AudioController* audio = nullptr;
    Audio::BGMController* music = nullptr;
    std::map<std::string, Platform::SceneNode*> nodes;
    std::map<std::string, int> woke;
};

TEST_F(GameSettingsHandlerTest, WithEveryFeatureOnNothingChanges) {
    Build();
    EXPECT_TRUE(Inactive().empty());
    EXPECT_TRUE(audio->CanPlay());
    EXPECT_TRUE(audio->Node().ActiveSelf());
    EXPECT_TRUE(music->IsActived());
    // Exactly one wake-up each: the handler neither blocks a feature that is on nor wakes it a
    // second time.
    for (auto& [name, count] : woke) EXPECT_EQ(count, 1) << name;
    EXPECT_EQ(Platform::Log::ErrorCount(), 0u);
}

TEST_F(GameSettingsHandlerTest, EachSwitchTurnsOffOnlyItsOwnObjectsBeforeTheyWake) {
    const struct {
        // A pointer to member lets one loop flip a different switch in each row.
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
        // Each row builds another tree in the same scene. Clearing the maps keeps the checks to
        // the nodes of this row.
        nodes.clear();
        woke.clear();
        Build();
        EXPECT_EQ(Inactive(), row.off);
        for (const std::string& name : row.off) EXPECT_EQ(woke[name], 0) << name << " woke up";
        EXPECT_TRUE(audio->CanPlay());
        EXPECT_TRUE(music->IsActived());
    }
}

TEST_F(GameSettingsHandlerTest, WithLocalizationOffTextsStayInEnglish) {
    auto tables = std::make_unique<Platform::FakeLocalizationService>();
    // A translation that would show if the switch had no effect: German would give Nochmal, so
    // getting Retry back proves that the text was left alone.
    tables->SetTranslation("de", "Retry", "Nochmal");
    tables->SetLanguage("de");
    Platform::Services::SetLocalization(std::move(tables));
    settings->isLocalizationActive = false;
    Build();
    EXPECT_EQ(Platform::Services::Localization().TranslateOr("Retry"), "Retry");
    EXPECT_EQ(Platform::Services::Localization().Language(), "en");
}

TEST_F(GameSettingsHandlerTest, TheSoundSwitchesSilenceEffectsAndMusicSeparately) {
    // All combinations with at least one switch off; both on is covered by the first test.
    const struct { bool effects, music; } rows[] = {{false, true}, {true, false}, {false, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.effects ? "effects on" : "effects off") +
                     (row.music ? ", music on" : ", music off"));
        settings = std::make_unique<GameSettings>();
        settings->isAudioServiceActive = row.effects;
        settings->isBGMEnabled = row.music;
        nodes.clear();
        Build();
        EXPECT_EQ(audio->CanPlay(), row.effects);
        // Switched off before it woke: the sound controller never set itself up.
        EXPECT_EQ(audio->Node().ActiveSelf(), row.effects);
        // Music is independent of the effects node: in the first row that node is inactive while
        // the music stays on.
        EXPECT_EQ(music->IsActived(), row.music);
        // The sound switches must not touch the feature nodes.
        EXPECT_TRUE(Inactive().empty());
    }
}

TEST_F(GameSettingsHandlerTest, MissingSettingsOrObjectsAreReportedAndLeaveThingsOn) {
    settings->isGemActive = false;
    auto* lone = Node("Lone");
    // Inactive while it is put together, so the handler wakes with its settings present and only
    // the objects missing.
    lone->SetActive(false);
    auto* h = lone->AddComponent<GameSettingsHandler>();
    h->gameSettings = settings.get();
    lone->SetActive(true);
    // The gem switch is off, but there is no panel to turn off, and the error names the empty
    // field.
    EXPECT_TRUE(ErrorMentions({"gemPanel", "not set"}));

    // This node is active, so the handler wakes as it is added, before any settings could be
    // given. The error names the node, which tells where in the scene the reference is missing.
    auto* bare = Node("Bare")->AddComponent<GameSettingsHandler>();
    (void)bare;
    EXPECT_TRUE(ErrorMentions({"Bare", "gameSettings"}));
}

}  // namespace
