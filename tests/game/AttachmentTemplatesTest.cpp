// The shipped attachment templates: each of the five kinds has a look of its own at every
// slot, stays close to the slot it is made for and costs only a few draws.
#include "levels/UpgradeObject.h"
#include "platform/core/AssetCache.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ShoeTests {
namespace {

using RunnerTools::Scripts::UpgradeObject;

class AttachmentTemplatesTest : public TestSupport::EngineFixture {
protected:
    AttachmentTemplatesTest() : previousRoot_(Platform::AssetCache::Root()) {
        const auto assets = std::filesystem::weakly_canonical(std::filesystem::path(SR_TEST_FIXTURES) / ".." /
                                                              ".." / "assets");
        Platform::AssetCache::SetRoot(assets.string());
    }
    ~AttachmentTemplatesTest() override { Platform::AssetCache::SetRoot(previousRoot_); }
    std::string previousRoot_;
};

TEST_F(AttachmentTemplatesTest, EachKindHasItsOwnColoursAndEveryOneSitsAtItsSlot) {
    // The file names the levels and stage parts use, by kind.
    const std::map<std::string, UpgradeObject::UpgradeType> kinds{
        {"Star", UpgradeObject::UpgradeType::Charizard},
        {"Wings", UpgradeObject::UpgradeType::Pikachu},
        {"Rocket", UpgradeObject::UpgradeType::Tank},
        {"Spoiler", UpgradeObject::UpgradeType::Shark},
        {"Visor", UpgradeObject::UpgradeType::Scorpion}};
    const std::map<std::string, UpgradeObject::UpgradeLocation> slots{
        {"Front", UpgradeObject::UpgradeLocation::Front},
        {"Side", UpgradeObject::UpgradeLocation::Side},
        {"Back", UpgradeObject::UpgradeLocation::Back}};

    // The material that covers the most of a kind, at each slot.
    std::map<std::string, std::set<const Platform::Material*>> mainColours;
    for (const auto& [kind, type] : kinds)
        for (const auto& [slot, location] : slots) {
            const std::string name = kind + slot;
            SCOPED_TRACE(name);
            auto* tpl = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/upgrades/" + name);
            ASSERT_TRUE(tpl && tpl->Root());
            auto* marker = tpl->Root()->GetComponent<UpgradeObject>();
            ASSERT_NE(marker, nullptr);
            EXPECT_EQ(marker->upgradeType, type);
            EXPECT_EQ(marker->upgradeLocation, location);

            std::vector<Platform::MeshRenderer*> renderers;
            tpl->Root()->GetComponentsInChildren(renderers, true);
            ASSERT_FALSE(renderers.empty());
            EXPECT_LE(renderers.size(), 3u) << "one mesh per material";
            const Platform::Material* main = nullptr;
            float largest = 0;
            Platform::Bounds all;
            bool first = true;
            for (auto* r : renderers) {
                ASSERT_TRUE(r->mesh() && r->sharedMaterial());
                const Platform::Bounds b = r->mesh()->bounds();
                const float volume = b.Size().x * b.Size().y * b.Size().z;
                if (volume > largest) {
                    largest = volume;
                    main = r->sharedMaterial();
                }
                if (first)
                    all = b;
                else
                    all.Encapsulate(b);
                first = false;
            }
            mainColours[kind].insert(main);
            // Within reach of the slot's point on the shoe, and big enough to see from the run camera.
            EXPECT_LT(glm::length(all.center), 0.6f);
            EXPECT_LT(all.Size().x, 2.0f);
            EXPECT_GT(std::max({all.Size().x, all.Size().y, all.Size().z}), 0.5f);
            // What sits on both flanks is the same on each side.
            if (location == UpgradeObject::UpgradeLocation::Side) {
                EXPECT_NEAR(all.center.x, 0.0f, 0.02f);
                EXPECT_GT(all.Size().x, 0.9f) << "reaches out past both flanks";
            }
        }
    // No two kinds share their main colour, so a glance tells them apart.
    for (auto a = mainColours.begin(); a != mainColours.end(); ++a)
        for (auto b = std::next(a); b != mainColours.end(); ++b)
            for (const auto* colour : a->second)
                EXPECT_EQ(b->second.count(colour), 0u)
                    << a->first << " and " << b->first << " share " << (colour ? colour->name() : "none");
}

}  // namespace
}  // namespace ShoeTests
