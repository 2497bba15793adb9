// On the shipped game scene: the menu takes a tap on the start button from the first frame
// it is open, before its components have had their first update.
#include "game/GameManager.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Screen.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "ui/UIManager.h"

namespace {

class MenuOpeningTest : public TestSupport::ShippedGameFixture {};

TEST_F(MenuOpeningTest, TheStartButtonIsWhatATapHitsAsSoonAsTheMenuIsOpen) {
    ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
    ASSERT_TRUE(StepUntilMenu());
    auto* ui = engine_.MainScene().Container().GetComponentInChildren<UI::Panels::UIManager>();
    ASSERT_TRUE(ui && ui->startButton);
    auto* rect = ui->startButton->Node().GetComponent<Platform::UiRect>();
    ASSERT_NE(rect, nullptr);
    // The menu's pages other than its main one were laid over it until their first update.
    const Platform::SceneNode* hit =
        engine_.GetSystem<Platform::UiSystem>().Raycast(rect->WorldBounds().Center());
    while (hit && hit != &ui->startButton->Node()) hit = hit->Parent();
    EXPECT_EQ(hit, &ui->startButton->Node());
}

}  // namespace
