// The first level of the shipped game, played by the autoplayer: every coin, attachment and
// gate taken bursts on the scene's shared effects, and the run makes no effect of its own.
#include "app/AutoPlayer.h"
#include "game/EventManager.h"
#include "game/GameManager.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/SceneLoader.h"
#include "services/BurstEffects.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <memory>
#include <vector>

using Game::GameManager;
using Game::GameState;

namespace {

class TrackEffectsTest : public TestSupport::GameFixture {
protected:
    // The root has to be set before the test body runs, because the body loads the scene and the
    // effect templates by paths relative to it.
    TrackEffectsTest() { Platform::AssetCache::SetRoot(SR_SOURCE_ASSETS); }

    // Serves as the copy detector: a cloned effect would bring its own ParticleSystem into the
    // scene and raise this count.
    size_t SystemsInScene() {
        std::vector<Platform::ParticleSystem*> systems;
        engine_.MainScene().Container().GetComponentsInChildren(systems, true);
        return systems.size();
    }
};

TEST_F(TrackEffectsTest, EveryPickupAndGateBurstsOnTheSharedEffectsAndNoCopyIsMade) {
    App::AutoPlayer player(engine_);
    ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
    // Allows 360 frames, 6 seconds of game time, to get from the loaded scene into play. The
    // autoplayer acts before each step.
    for (int frame = 0; frame < 6 * 60 && GameManager::Instance()->CurrentGameState() != GameState::Gameplay;
         ++frame) {
        player.BeforeFrame();
        engine_.Step(1.0f / 60.0f);
    }
    ASSERT_EQ(GameManager::Instance()->CurrentGameState(), GameState::Gameplay);
    Game::BurstEffects* bursts = Game::BurstEffects::Instance();
    ASSERT_NE(bursts, nullptr) << "the game scene has no shared bursts";
    // Taken before SystemFor is called, so a system which that call added to the scene would also
    // be caught by the comparison in the loop below.
    const size_t systemsAtStart = SystemsInScene();

    const char* kinds[] = {"templates/effects/CoinBurst", "templates/effects/PickupSparkle",
                           "templates/effects/GateBurst"};
    std::vector<Platform::ParticleSystem*> shared;
    for (const char* kind : kinds) {
        auto* effect = Platform::AssetCache::Load<Platform::NodeTemplate>(kind);
        ASSERT_NE(effect, nullptr) << kind;
        shared.push_back(bursts->SystemFor(*effect));
        ASSERT_NE(shared.back(), nullptr) << kind;
    }
    // Keeps the highest particle count seen for each effect, in the order of kinds. Particles die
    // out, so a single reading at the finish could miss a burst from early in the run.
    std::vector<int> most(shared.size(), 0);
    int finishes = 0;
    Game::EventManager::FinishStage.Subscribe(&finishes, [&] { ++finishes; });
    // Ends at the first finish, or after 5400 frames, which is 90 seconds of game time, so a stuck
    // run fails instead of hanging.
    for (int frame = 0; frame < 90 * 60 && finishes == 0; ++frame) {
        player.BeforeFrame();
        engine_.Step(1.0f / 60.0f);
        for (size_t i = 0; i < shared.size(); ++i) most[i] = std::max(most[i], shared[i]->ParticleCount());
        ASSERT_EQ(SystemsInScene(), systemsAtStart) << "an effect was copied at frame " << frame;
    }
    ASSERT_EQ(finishes, 1) << "the run did not reach the finish";
    for (size_t i = 0; i < shared.size(); ++i) EXPECT_GT(most[i], 0) << kinds[i] << " never burst";
}

}  // namespace
