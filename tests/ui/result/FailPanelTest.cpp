// The fail screen as authored: retry keeps the level, pass skips it as if it had been won and
// reports the skip once, and the pass button can be switched off.
#include "ResultFixture.h"
#include "game/LevelTextSetter.h"
#include "platform/ui/TextLabel.h"
#include "save/LevelSaveData.h"
#include "ui/result/FinishFailPanel.h"

namespace ResultTests {
namespace {

using Game::GameState;
using UI::Panels::FinishFailPanel;

class FailPanelTest : public ResultFixture {
protected:
    void SetUp() override {
        WithGame();
        // The menu's level label, as the menu has it.
        Platform::SceneNode* label = Node("LevelText");
        levelText = label->AddComponent<Platform::TextLabel>();
        label->AddComponent<Game::LevelTextSetter>()->text = levelText;
        UI::Panels::ExtensionMethod::OnButtonClicked.Subscribe(this, [this] { ++clicks; });
    }
    FinishFailPanel* Open(bool skipButtonActive = true) {
        auto* tpl = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/ui/FinishFailPanel");
        if (!tpl) return nullptr;
        std::unique_ptr<Platform::SceneNode> copy = Platform::CopyNodeTree(*tpl->Root());
        copy->GetComponent<FinishFailPanel>()->skipButtonActive = skipButtonActive;
        auto* panel = canvasNode_->AddChild(std::move(copy))->GetComponent<FinishFailPanel>();
        Frames(1);
        // Level 7 was just lost.
        Save::LevelSaveData::SetLevel(7);
        manager_->ChangeCurrentGameState(GameState::FinishFail);
        panel->ShowPanel();
        return panel;
    }

    Platform::TextLabel* levelText = nullptr;
    int clicks = 0;
};

TEST_F(FailPanelTest, RetryGoesBackToTheMenuWithTheSameLevel) {
    FinishFailPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    Press(panel->retryButton.Get());
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 7);
    EXPECT_EQ(levelText->Text(), " 7");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(analytics_->Designs().empty());
}

TEST_F(FailPanelTest, PassSkipsToTheNextLevelReportsItOnceAndShowsTheMenuTwoFramesLater) {
    FinishFailPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    int skips = 0;
    gameplay_->OnLevelSkipped.Subscribe(this, [&] { ++skips; });
    Press(panel->passButton.Get());
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 8);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(analytics_->DesignNames(), std::vector<std::string>{"FailRewarded"});
    // A second tap before the menu comes must not skip another level.
    Press(panel->passButton.Get());
    Frames(1);
    EXPECT_EQ(State(), GameState::FinishFail);
    Frames(1);
    EXPECT_EQ(State(), GameState::Menu);
    EXPECT_EQ(levelText->Text(), " 8");
    EXPECT_EQ(Save::LevelSaveData::GetLevel(), 8);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(analytics_->DesignNames(), std::vector<std::string>{"FailRewarded"});
    EXPECT_EQ(clicks, 2);
}

TEST_F(FailPanelTest, ThePassCanBeSwitchedOffLeavingOnlyRetry) {
    FinishFailPanel* panel = Open(false);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->passButton->Node().ActiveSelf());
    EXPECT_TRUE(panel->retryButton->Node().ActiveInHierarchy());
    EXPECT_THAT(PanelErrors(), testing::IsEmpty());
}

}  // namespace
}  // namespace ResultTests
