/*
 * Loads level assets through the cache and checks what their references turn into: a target
 * attachment is named by its template but held as a pointer to the UpgradeObject on that
 * template's root. One asset resolves fully; the other names a template without that component.
 */
#include "levels/LevelData.h"
#include "levels/LevelFixture.h"
#include "levels/UpgradeObject.h"
#include "platform/core/AssetCache.h"
#include "platform/core/NodeTemplate.h"
#include "platform/render/Material.h"

#include <gtest/gtest.h>

namespace LevelTests {
namespace {

using RunnerTools::Scripts::LevelData;
using RunnerTools::Scripts::UpgradeObject;

using LevelDataTest = LevelFixture;

TEST_F(LevelDataTest, TargetAttachmentsAreTheTemplatesOwnMarkers) {
    auto* level = Platform::AssetCache::Load<LevelData>("levels/Level1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelID, 1);
    EXPECT_TRUE(level->isTutorial);
    ASSERT_EQ(level->correctUpgrades.size(), 2u);
    EXPECT_EQ(level->correctUpgrades[0]->upgradeType, UpgradeObject::UpgradeType::Tank);
    EXPECT_EQ(level->correctUpgrades[0]->upgradeLocation, UpgradeObject::UpgradeLocation::Front);
    EXPECT_EQ(level->correctUpgrades[1]->upgradeType, UpgradeObject::UpgradeType::Shark);
    EXPECT_EQ(level->correctUpgrades[1]->upgradeLocation, UpgradeObject::UpgradeLocation::Side);

    // Identity: the marker is the one on the cached template, whoever names it.
    auto* tank = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/upgrades/TankFront");
    // The pointers must be equal, not just the type and slot, because a pickup is matched to a
    // target by comparing pointers; a copy of the marker would match no pickup.
    EXPECT_EQ(level->correctUpgrades[0], tank->Root()->GetComponent<UpgradeObject>());
    EXPECT_EQ(level->correctColor, Platform::AssetCache::Load<Platform::Material>("materials/shoe_red"));
    EXPECT_EQ(Platform::Log::ErrorCount(), 0u);
}

TEST_F(LevelDataTest, TemplatesWithoutAMarkerAreReportedAndLeftOut) {
    auto* level = Platform::AssetCache::Load<LevelData>("levels/Broken");
    ASSERT_NE(level, nullptr);
    // The bad entry leaves no null behind: the list closes up, so the tank stands at index 0. The
    // index in the error below is the authored one.
    ASSERT_EQ(level->correctUpgrades.size(), 1u);
    EXPECT_EQ(level->correctUpgrades[0]->upgradeType, UpgradeObject::UpgradeType::Tank);
    EXPECT_TRUE(
        ErrorMentions({"Broken", "correctUpgrades[0]", "templates/upgrades/Plain", "no UpgradeObject"}));
}

}  // namespace
}  // namespace LevelTests
