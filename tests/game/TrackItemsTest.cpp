// Obstacles, the random loss of an attachment, decorative triggers and the flying coin.
#include "game/Money3D.h"
#include "game/ShoeFixture.h"
#include "platform/core/Random.h"

#include <filesystem>
#include <set>

namespace ShoeTests {
namespace {

// Holds what the obstacle tests share: a log of the results sent when a run ends, and a way to
// drive into one obstacle. The attachment lost to a hit is drawn at random, so the tests first
// work out which one is leaving and then assert on it.
class ObstacleTest : public ShoeFixture {
protected:
    ObstacleTest() {
        // The handler captures its own shared pointer to the vector, so an event delivered late
        // still writes to live memory even if the fixture's member is gone.
        finished_ = std::make_shared<std::vector<bool>>();
        Game::EventManager::GameplayFinished.Subscribe(this, [f = finished_](bool s) { f->push_back(s); });
    }
    // The shoe runs into a fresh obstacle; it is switched off after the entry so that the
    // shoe, pushed back and driving on again, does not meet it a second time.
    SceneNode* Hit() {
        // One frame is enough for the contact to be handled, so on return the immediate effects of
        // the hit can be checked and the delayed ones have hardly begun.
        SceneNode* obstacle = PlaceOnShoe("Obstacle");
        Frames(1);
        obstacle->SetActive(false);
        return obstacle;
    }
    // Gets one entry for each GameplayFinished event; false stands for a failed run, and an empty
    // vector means that no run has ended.
    std::shared_ptr<std::vector<bool>> finished_;
};

TEST_F(ObstacleTest, AHitStripsOneAttachmentShakesKnocksBackSpinsAndRecovers) {
    UpgradeObject* tank = Give("TankFront", "Front");
    UpgradeObject* shark = Give("SharkSide", "Side");
    gameplay_->StartGameplay();
    Seconds(0.5f);
    const float zBefore = shoeNode_->Position().z;
    Hit();

    EXPECT_TRUE(cameras_->IsShaking());
    EXPECT_EQ(noise_->amplitudeGain, 1);
    EXPECT_EQ(mover_->speedMultiplier, -1.5f);
    EXPECT_EQ(mover_->horizontalMoveLerpSpeed, 0);

    // One of the two shrinks while it rises; it stays listed until it has shrunk.
    Seconds(0.35f);
    ASSERT_EQ(upgrades_->upgrades.size(), 2u);
    // Either attachment may have been drawn. Only the one being lost shrinks, so a scale below 1
    // tells the two apart.
    UpgradeObject* going = tank->Node().LocalScale().x < 1 ? tank : shark;
    UpgradeObject* staying = going == tank ? shark : tank;
    EXPECT_GT(going->Node().LocalPosition().y, 0.2f);
    EXPECT_EQ(staying->Node().LocalScale(), Vec3(1));
    EXPECT_LT(shoeNode_->Position().z, zBefore) << "pushed back";
    EXPECT_EQ(mover_->horizontalMoveLerpSpeed, 0) << "no steering while knocked back";
    EXPECT_GT(Platform::Angle(shoeNode_->LocalRotation(), Platform::Quat(1, 0, 0, 0)), 10.0f) << "spinning";

    // Brings the time since the hit to about 0.7 s, by when the shrinking has ended and the
    // attachment has left the list.
    Seconds(0.35f);
    Frames(1);
    ASSERT_EQ(upgrades_->upgrades.size(), 1u);
    EXPECT_EQ(upgrades_->upgrades[0].Get(), staying);
    // The spin (505 degrees) is over, the shoe drives on and steering is coming back.
    EXPECT_NEAR(shoeNode_->LocalEulerAngles().y, 145.0f, 0.5f);
    EXPECT_EQ(mover_->speedMultiplier, 1);

    Seconds(0.3f);  // one second after the hit
    EXPECT_FALSE(cameras_->IsShaking());
    EXPECT_EQ(noise_->amplitudeGain, 0);
    EXPECT_GT(mover_->horizontalMoveLerpSpeed, 0);
    // Steering is caught partway up its climb from 0 to 8, which shows that it returns gradually
    // and not in one jump.
    EXPECT_LT(mover_->horizontalMoveLerpSpeed, 8);

    // About 4.4 s after the hit, both the steering and the forward speed must be back at their
    // full values.
    Seconds(3.4f);
    EXPECT_FLOAT_EQ(mover_->horizontalMoveLerpSpeed, 8);
    EXPECT_FLOAT_EQ(mover_->_currentSpeed, mover_->moveSpeed);
    EXPECT_TRUE(finished_->empty()) << "an attachment was left to lose";
}

TEST_F(ObstacleTest, WithNoAttachmentTheRunFailsAtOnceAndTheKnockBackStillPlays) {
    gameplay_->StartGameplay();
    Seconds(0.5f);
    Hit();
    EXPECT_FALSE(gameplay_->IsActive()) << "the failure is requested on contact, without delay";
    EXPECT_EQ(mover_->speedMultiplier, -1.5f);
    EXPECT_TRUE(cameras_->IsShaking());
    // The run is already inactive after the contact; the extra frame leaves time for the finish
    // event to reach the subscriber.
    Frames(1);
    EXPECT_EQ(*finished_, std::vector<bool>{false});
    Seconds(0.7f);
    EXPECT_NEAR(shoeNode_->LocalEulerAngles().y, 145.0f, 0.5f) << "the spin plays out";
}

TEST_F(ObstacleTest, ASecondHitBeforeRecoveryGivesBackTheSteeringFromBeforeTheFirst) {
    Give("TankFront", "Front");
    Give("SharkSide", "Side");
    Give("ScorpionBack", "Back");
    gameplay_->StartGameplay();
    Seconds(0.5f);
    Hit();
    Seconds(1.5f);  // the first recovery is under way
    const float partial = mover_->horizontalMoveLerpSpeed;
    // Both bounds must hold, or the second hit would not fall within a recovery and the checks
    // below would prove nothing.
    ASSERT_GT(partial, 0);
    ASSERT_LT(partial, 8);

    Hit();
    // A first recovery still running would have raised the value above 0 by now, so the second hit
    // must have stopped it.
    Seconds(0.5f);
    EXPECT_EQ(mover_->horizontalMoveLerpSpeed, 0) << "the first recovery no longer lifts it";
    // With the 0.5 s above this makes 4.4 s after the second hit, the same span that brings full
    // steering back after a single hit.
    Seconds(0.3f + 3.6f);
    // The goal is 8 and not the value in partial: remembering the steering as it stood at the
    // second hit would leave the shoe sluggish for good.
    EXPECT_FLOAT_EQ(mover_->horizontalMoveLerpSpeed, 8);
    EXPECT_EQ(upgrades_->upgrades.size(), 1u);
}

// Checks that each of the three kinds is lost at least once in 30 rounds; it does not measure how
// often. With an even draw, one given kind is missed throughout with a chance of (2/3)^30, so a
// false failure comes about 1.6 times in 100,000 runs.
TEST_F(ObstacleTest, TheLostAttachmentIsDrawnUniformly) {
    std::set<UpgradeObject::UpgradeType> lost;
    for (int round = 0; round < 30; ++round) {
        Give("TankFront", "Front");
        Give("SharkSide", "Side");
        Give("ScorpionBack", "Back");
        upgrades_->DestroyUpgradeFromList();
        Seconds(0.7f);
        Frames(1);
        ASSERT_EQ(upgrades_->upgrades.size(), 2u);
        std::set<UpgradeObject::UpgradeType> left;
        for (const auto& u : upgrades_->upgrades) left.insert(u->upgradeType);
        // The kind missing from the survivors is the one that was lost in this round.
        for (auto t : {UpgradeObject::UpgradeType::Tank, UpgradeObject::UpgradeType::Shark,
                       UpgradeObject::UpgradeType::Scorpion})
            if (!left.count(t)) lost.insert(t);
        // The two survivors must go before the next round, which adds three more; otherwise the
        // list would hold 2 + 3 - 1 = 4 and the size check would fail.
        for (const auto& u : upgrades_->upgrades) Platform::Destroy(&u->Node());
        upgrades_->upgrades.clear();
        Frames(1);
    }
    EXPECT_EQ(lost.size(), 3u) << "every attachment is sometimes the one lost";
}

class TrackDecorTest : public ShoeFixture {};

TEST_F(TrackDecorTest, AParticleTriggerSwitchesItselfAndItsPartnerOff) {
    // Only Near is placed on the shoe, so Far going dark is the work of Near's trigger.
    SceneNode* sparks = PlaceOnShoe("Sparks", "Near");
    Frames(1);
    EXPECT_FALSE(sparks->Find("Near")->ActiveSelf());
    EXPECT_FALSE(sparks->Find("Far")->ActiveSelf());
}

TEST_F(TrackDecorTest, ACoinOfABurstWaitsItsTurnRisesWaitsAgainAndFliesShrinking) {
    SceneNode* coin = Node("Coin");
    // A size other than 1 shows that the coin grows back to its own scale, 2, and ends at a fifth
    // of it, 0.4.
    coin->SetLocalScale(Vec3(2));
    auto* money = coin->AddComponent<Money3D>();
    money->rotateSpeed = 90;
    Frames(10);
    EXPECT_EQ(Platform::Angle(coin->LocalRotation(), Platform::Quat(1, 0, 0, 0)), 0) << "idle until it flies";

    int arrived = 0;
    const Vec3 start(0, 0, 5), end(0, 10, 5);
    // For this coin the flight runs as 0.04 s of waiting, 0.5 s of rising, 0.2 s of waiting and
    // 1.2 s of flying, 1.94 s in all. The steps below add up to the same total.
    money->StartAnimation(start, end, 4, 1.0f, 0.5f, 0.5f, 1.2f, [&arrived] { ++arrived; });
    EXPECT_TRUE(money->IsActive());
    EXPECT_EQ(coin->LocalScale(), Vec3(0));

    Frames(2);  // inside the first 0.04 s
    EXPECT_EQ(coin->LocalPosition(), start);
    // Takes off the two frames already run, so that the clock stands at 0.54 s, the end of the
    // rise.
    Seconds(0.04f + 0.5f - 2.0f / 60.0f);
    const float risen = coin->LocalPosition().y - start.y;
    // The height of the rise is not fixed, so the test accepts 0.1 to 1 and keeps the actual value
    // for the check that the coin then hangs still.
    EXPECT_GE(risen, 0.1f - 1e-4f);
    EXPECT_LE(risen, 1.0f + 1e-4f);
    EXPECT_NEAR(coin->LocalScale().x, 2.0f, 1e-3);
    Seconds(0.15f);  // still within the second wait of 0.2 s
    EXPECT_NEAR(coin->LocalPosition().y - start.y, risen, 1e-4);
    Seconds(0.05f + 1.2f);
    Frames(1);
    EXPECT_NEAR(glm::distance(coin->LocalPosition(), end), 0.0f, 1e-3);
    EXPECT_NEAR(coin->LocalScale().x, 0.4f, 1e-4);
    EXPECT_EQ(arrived, 1);

    // It spins about its own x axis from the start of the flight on.
    Platform::Quat before = coin->LocalRotation();
    Seconds(1);
    // At 90 degrees per second one second gives a quarter turn. The coin has already arrived, so
    // this also shows that the spin outlasts the flight.
    EXPECT_NEAR(Platform::Angle(before, coin->LocalRotation()), 90.0f, 0.5f);
    // A turn about the x axis leaves that axis where it was, hence a dot product of 1.
    EXPECT_NEAR(glm::dot(coin->LocalRotation() * Platform::Axis::Right, Platform::Axis::Right), 1.0f, 1e-4);
}

// Dozens of coins spin in view, and each is drawn into the shadow map every frame: the shipped
// coin casts a plain disc of its own size instead of its stepped faces.
class ShippedCoinTest : public TestSupport::EngineFixture {
protected:
    // The asset root is shared by the whole process, so the old one is saved before the body
    // replaces it, and the destructor puts it back even when an assertion ends the test early.
    ShippedCoinTest() : previousRoot_(Platform::AssetCache::Root()) {
        Platform::AssetCache::SetRoot(std::filesystem::weakly_canonical(
                                          std::filesystem::path(SR_TEST_FIXTURES) / ".." / ".." / "assets")
                                          .string());
    }
    ~ShippedCoinTest() override { Platform::AssetCache::SetRoot(previousRoot_); }
    std::string previousRoot_;
};

TEST_F(ShippedCoinTest, ItCastsAPlainDiscOfItsOwnOutline) {
    auto* coin = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/items/Coin");
    ASSERT_NE(coin, nullptr);
    auto* renderer = coin->Root()->GetComponent<Platform::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->mesh());
    ASSERT_TRUE(renderer->castShadows);
    const Platform::Mesh& mesh = *renderer->mesh();
    const Platform::Mesh& caster = mesh.ShadowCaster();
    // The caster must have fewer than a third of the indices: for a mesh of 900, at most 299.
    EXPECT_LT(caster.Indices().size() * 3, mesh.Indices().size());
    // Comparing both ends of the box on each axis catches a caster that is shifted as well as one
    // of the wrong size.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(caster.bounds().Min()[axis], mesh.bounds().Min()[axis], 0.03f) << "axis " << axis;
        EXPECT_NEAR(caster.bounds().Max()[axis], mesh.bounds().Max()[axis], 0.03f) << "axis " << axis;
    }
}

}  // namespace
}  // namespace ShoeTests
