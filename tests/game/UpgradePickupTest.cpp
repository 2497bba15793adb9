// Attachment pickups, group sweepers and the attach animations of the shoe's base.
#include "game/ShoeFixture.h"
#include "game/UpgradeAnimBack.h"
#include "game/UpgradeAnimFront.h"
#include "game/UpgradePickup.h"
#include "game/UpgradePosition.h"

namespace ShoeTests {
namespace {

using Platform::Quat;

// Gives the difference as one angle, which suits a tolerance; Euler triples compare badly because
// different triples can describe the same rotation.
float AngleTo(const Quat& q, const Vec3& euler) {
    return Platform::Angle(q, Platform::Euler(euler));
}

class UpgradePickupTest : public ShoeFixture {
protected:
    // The name must be that of a child in the group, since the result of Find is used unchecked.
    UpgradePickup* Pickup(SceneNode* group, const char* name) {
        return group->Find(name)->GetComponent<UpgradePickup>();
    }
};

TEST_F(UpgradePickupTest, APickupPutsACopyInItsSlotPaysAndVanishesWithItsTwin) {
    // Left is the pickup that meets the shoe; Right is its twin and should vanish without being
    // taken.
    SceneNode* pair = PlaceOnShoe("PickupPair", "Left");
    Frames(1);

    ASSERT_EQ(upgrades_->upgrades.size(), 1u);
    UpgradeObject* copy = upgrades_->upgrades[0].Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, Attachment("TankFront")) << "the shoe lists the copy, not the template";
    EXPECT_EQ(copy->upgradeType, UpgradeObject::UpgradeType::Tank);
    EXPECT_EQ(copy->Node().Parent(), base_->Find("Front"));
    EXPECT_EQ(copy->Node().LocalPosition(), Vec3(0, 0.1f, 0.4f)) << "the template's local placement is kept";
    EXPECT_LT(AngleTo(copy->Node().LocalRotation(), Vec3(0, 30, 0)), 1e-3f);

    EXPECT_EQ(RunMoney(), 20);
    EXPECT_EQ(PriceText(), "20");
    EXPECT_TRUE(Pickup(pair, "Left")->isTriggered);
    EXPECT_FALSE(pair->Find("Left")->ActiveSelf());
    EXPECT_FALSE(pair->Find("Right")->ActiveSelf());
    EXPECT_FALSE(Pickup(pair, "Right")->isTriggered) << "a twin hidden untaken stays untaken";
    // Compares pointers, so it relies on the cache returning the same clip object for the same
    // path.
    EXPECT_EQ(BaseClip(), Platform::AssetCache::Load<Platform::AnimationClip>("clips/attach_front"));

    SceneNode* effect = shoeNode_->Find("Sparkle");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->LocalPosition(), Vec3(0));
    // The effect sits at the shoe's origin, but its rotation is checked in world space, so it must
    // stay upright whichever way the shoe is turned.
    EXPECT_LT(Platform::Angle(effect->Rotation(), Quat(1, 0, 0, 0)), 1e-3f);
}

TEST_F(UpgradePickupTest, TwoAttachmentsForOneSlotAreBothListedAndOverlap) {
    PlaceOnShoe("PickupPair", "Right");
    Frames(1);
    // A second pair is needed because taking a pickup hides both members of its own pair.
    PlaceOnShoe("PickupPair", "Right");
    Frames(1);

    ASSERT_EQ(upgrades_->upgrades.size(), 2u);
    for (const auto& u : upgrades_->upgrades) {
        EXPECT_EQ(u->Node().Parent(), base_->Find("Side"));
        EXPECT_EQ(u->Node().LocalPosition(), Vec3(0.3f, 0.1f, 0));
    }
    // Two charges of 20 take the shown price to -40, while the run money stays at 0.
    EXPECT_EQ(PriceText(), "-40") << "Pikachu is not a target: each one charges";
    EXPECT_EQ(RunMoney(), 0);
}

TEST_F(UpgradePickupTest, TheFirstSlotOfItsKindTakesItAndWithoutOneThePickupStays) {
    // A second front slot, listed first.
    SceneNode* extra = base_->CreateChild("FrontExtra");
    auto* slot = extra->AddComponent<UpgradePosition>();
    slot->upgradeLocation = UpgradePosition::UpgradeLocation::FrontUpgrade;
    slot->parent = extra;
    // Position in the list decides between slots of one kind, so the extra slot has to go in ahead
    // of the fixture's own front slot.
    upgrades_->upgradePositions.insert(upgrades_->upgradePositions.begin(), slot);
    // And no back slot at all.
    upgrades_->upgradePositions.pop_back();

    PlaceOnShoe("PickupTrio", "B");
    Frames(1);
    ASSERT_EQ(upgrades_->upgrades.size(), 1u);
    EXPECT_EQ(upgrades_->upgrades[0]->Node().Parent(), extra);

    // C needs a back slot. With none left it must stay visible and untaken, so that nothing is
    // used up or paid for.
    SceneNode* back = PlaceOnShoe("PickupTrio", "C");
    Frames(1);
    EXPECT_EQ(upgrades_->upgrades.size(), 1u);
    EXPECT_TRUE(back->Find("C")->ActiveSelf());
    EXPECT_FALSE(Pickup(back, "C")->isTriggered);
    EXPECT_EQ(PriceText(), "20") << "no reward without a slot";
}

TEST_F(UpgradePickupTest, AGroupWithoutTwinsLosesOnlyTheTakenOneUntilTheSweeperHidesTheRest) {
    SceneNode* trio = PlaceOnShoe("PickupTrio", "B");
    Frames(1);
    EXPECT_FALSE(trio->Find("B")->ActiveSelf());
    EXPECT_TRUE(trio->Find("A")->ActiveSelf());
    EXPECT_TRUE(trio->Find("C")->ActiveSelf());

    // The shoe reaches the sweeper behind the group.
    trio->SetPosition(trio->Position() + shoeNode_->Position() - trio->Find("Sweeper")->Position());
    // The group was moved by the gap between the sweeper and the shoe, which puts the sweeper
    // exactly on the shoe for this frame.
    Frames(1);
    EXPECT_FALSE(trio->Find("A")->ActiveSelf());
    EXPECT_FALSE(trio->Find("C")->ActiveSelf());
    // Being hidden and being taken are separate states: B keeps its mark, while A is swept away
    // without getting one.
    EXPECT_TRUE(Pickup(trio, "B")->isTriggered);
    EXPECT_FALSE(Pickup(trio, "A")->isTriggered);
    EXPECT_EQ(upgrades_->upgrades.size(), 1u) << "hidden pickups give nothing";
}

TEST_F(UpgradePickupTest, TheAttachClipStartsOnlyItsOwnVariant) {
    PlaceOnShoe("PickupPair", "Left");
    Frames(1);
    // Falls inside the front variant's hold, which lasts from 0.5 s to 1.5 s, so the pose is
    // steady when it is read.
    Seconds(0.6f);
    EXPECT_NEAR(base_->LocalPosition().y, 1.0f, 1e-4);
    EXPECT_LT(AngleTo(base_->LocalRotation(), Vec3(6, 140, 0)), 0.05f)
        << "only the front variant turned the base";
    // About 2.2 s have now passed, beyond the 2 s that the front variant needs to settle.
    Seconds(1.6f);
    EXPECT_NEAR(glm::distance(base_->LocalPosition(), UpgradeAnimVirtual::kRestPosition), 0.0f, 1e-4);
    EXPECT_LT(AngleTo(base_->LocalRotation(), Vec3(0)), 0.05f);
}

// Starts the variants directly on the base, without a pickup or clip, so that their timing can be
// checked from a known start.
class UpgradeAnimTest : public ShoeFixture {};

TEST_F(UpgradeAnimTest, FrontLiftsTurnsHoldsOneRealSecondAndSettlesAtTwoSeconds) {
    base_->GetComponent<UpgradeAnimFront>()->UpgradeAnim();
    Seconds(0.5f);
    EXPECT_NEAR(base_->LocalPosition().y, 1.0f, 1e-4);
    EXPECT_LT(AngleTo(base_->LocalRotation(), Vec3(6, 140, 0)), 0.05f);

    // A slowed game during the hold does not lengthen it: the hold counts real time.
    engine_.Time().timeScale = 0.5f;
    // At 1.4 s the hold has 0.1 s left. Counted in game time at half speed, it would have used
    // only 0.5 s of its second when the scale is restored, and the base would not be at rest by
    // the final checks.
    Seconds(0.9f);
    EXPECT_NEAR(base_->LocalPosition().y, 1.0f, 1e-4) << "still held";
    Seconds(0.1f);
    engine_.Time().timeScale = 1;
    Seconds(0.5f);
    // Two spare frames absorb the rounding of the separate phases to whole frames.
    Frames(2);
    EXPECT_NEAR(glm::distance(base_->LocalPosition(), UpgradeAnimVirtual::kRestPosition), 0.0f, 1e-4);
    EXPECT_LT(AngleTo(base_->LocalRotation(), Vec3(0)), 0.05f);
}

TEST_F(UpgradeAnimTest, BackSpinsOnceWhileItRisesAndDropsStraightBack) {
    const Quat start = base_->LocalRotation();
    base_->GetComponent<UpgradeAnimBack>()->UpgradeAnim();
    Seconds(0.25f);
    // Half the turn at half the time means an even spin of 360 degrees in 0.5 s, with no easing.
    EXPECT_LT(AngleTo(base_->LocalRotation(), Vec3(0, 180, 0)), 0.05f) << "half the spin at half the time";
    Seconds(0.25f);
    EXPECT_NEAR(base_->LocalPosition().y, 1.0f, 1e-4);
    // There is no hold here: the drop follows the rise at once, and the whole move takes 1 s
    // against 2 s for the front variant.
    Seconds(0.5f);
    Frames(2);
    EXPECT_NEAR(glm::distance(base_->LocalPosition(), UpgradeAnimVirtual::kRestPosition), 0.0f, 1e-4);
    // A full turn ends where it began, so the saved starting rotation is the one to expect.
    EXPECT_LT(Platform::Angle(base_->LocalRotation(), start), 0.05f);
}

}  // namespace
}  // namespace ShoeTests
