// The game as a package plays it, from the pack the build makes, against the game from
// the assets folder: the game scene and every level built from them give the same nodes,
// in the same places, with the same components.
#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "levels/LevelController.h"
#include "levels/LevelManager.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "save/LevelSaveData.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace LevelTests {
namespace {

void Describe(const Platform::SceneNode& node, int depth, std::string& out) {
    const Platform::Vec3 p = node.LocalPosition();
    const Platform::Quat r = node.LocalRotation();
    const Platform::Vec3 s = node.LocalScale();
    char place[200];
    std::snprintf(place, sizeof place, " (%.4f %.4f %.4f) (%.4f %.4f %.4f %.4f) (%.4f %.4f %.4f)", p.x, p.y,
                  p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z);
    out += std::string(static_cast<size_t>(depth) * 2, ' ') + node.Name() + " [" + node.Tag() + "]" +
           (node.ActiveSelf() ? "" : " inactive") + place;
    for (const auto& c : node.Components()) out += " " + c->TypeName();
    out += "\n";
    for (size_t i = 0; i < node.ChildCount(); ++i) Describe(*node.Child(i), depth + 1, out);
}

// One game from one source of assets, described node by node: the scene after its first
// frames, then each level of the catalogue as it is built in play order.
class Session : public TestSupport::GameFixture {
public:
    void TestBody() override {}

    std::string Describe(const std::string& assets) {
        std::string out;
        EXPECT_TRUE(Platform::AssetCache::SetRoot(assets)) << assets;
        internet_->SetOnline(true);
        if (!Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene())) return "no scene";
        Frames(2);
        auto* gameplay = Game::GameManager::Instance()->gameplayController.Get();
        auto* levels = gameplay ? gameplay->levelController.Get() : nullptr;
        if (!levels) return "no level controller";
        for (size_t i = 0; i < engine_.MainScene().RootCount(); ++i)
            LevelTests::Describe(*engine_.MainScene().Root(i), 0, out);

        Save::LevelSaveData::SetLevel(1);
        levels->CalculateCurrentLevelIndex();
        for (size_t i = 0; i < levels->levelData.size(); ++i) {
            if (i > 0) levels->IncreaseLevel();
            gameplay->NextLevel();
            Frames(2);
            out += "level " + std::to_string(i + 1) + "\n";
            if (auto* level = levels->activeLevel.Get()) LevelTests::Describe(level->Node(), 1, out);
        }
        for (const auto& e : Platform::Log::Errors()) out += "error: " + e + "\n";
        return out;
    }
};

TEST(AssetPackContentTest, TheGameSceneAndEveryLevelAreTheSameFromTheFolderAndFromThePack) {
    const std::string previous = Platform::AssetCache::Root();
    std::string fromFolder, fromPack;
    {
        Session session;
        fromFolder = session.Describe(SR_SOURCE_ASSETS);
    }
    {
        Session session;
        fromPack = session.Describe(SR_ASSET_PACK);
    }
    Platform::AssetCache::SetRoot(previous);
    EXPECT_NE(fromFolder.find("level 10\n"), std::string::npos) << fromFolder.substr(0, 2000);
    EXPECT_GT(fromFolder.size(), 10000u);
    EXPECT_TRUE(fromFolder == fromPack) << "the folder gives\n"
                                        << fromFolder.substr(0, 3000) << "\nthe pack\n"
                                        << fromPack.substr(0, 3000);
}

}  // namespace
}  // namespace LevelTests
