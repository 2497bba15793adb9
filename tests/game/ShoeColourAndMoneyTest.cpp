// Colour gates, the price label and money items on the shoe.
#include "game/MoneyCollector.h"
#include "game/ShoeFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/KinematicBody.h"

namespace ShoeTests {
namespace {

using Platform::Material;

class ShoeColourTest : public ShoeFixture {};

TEST_F(ShoeColourTest, TheTargetGateRecoloursTheShoeWithACrossFadeAndPaysTwenty) {
    Material* before = MainMesh()->sharedMaterial();
    SceneNode* gates = PlaceOnShoe("GatePair", "Left");
    Frames(1);

    EXPECT_EQ(RunMoney(), 20);
    EXPECT_EQ(money_->totalPrice, 20);
    EXPECT_EQ(PriceText(), "20");
    EXPECT_FALSE(gates->Find("Left")->ActiveSelf());
    EXPECT_FALSE(gates->Find("Right")->ActiveSelf()) << "taking one gate removes its twin";
    EXPECT_EQ(BaseClip(), Platform::AssetCache::Load<Platform::AnimationClip>("clips/gate_pop"));

    // The main mesh shows the gate's own material; the sub-mesh the old colour, as a copy.
    EXPECT_EQ(shoe_->pickedShoeMaterial, red_);
    EXPECT_EQ(MainMesh()->sharedMaterial(), red_);
    Material* old = SubMesh()->sharedMaterial();
    ASSERT_NE(old, nullptr);
    EXPECT_NE(old, before);
    EXPECT_TRUE(old->IsInstance());
    EXPECT_EQ(old->color(), before->color());

    Seconds(0.75f);  // half way; the default ease has covered three quarters
    EXPECT_NEAR(Dissolve(red_), 0.25f, 1e-3);
    EXPECT_NEAR(Dissolve(old), 0.75f, 1e-3);
    Seconds(0.75f);
    EXPECT_NEAR(Dissolve(red_), 0.0f, 1e-6);
    EXPECT_NEAR(Dissolve(old), 1.0f, 1e-6);
}

// A gate's material is shared with every later gate of its colour: a fade cut short by the
// next gate or by the level going away must still leave it whole.
TEST_F(ShoeColourTest, AGateMaterialEndsWholeWhenTheNextGateOrTheEndOfTheLevelCutsItsFadeShort) {
    PlaceOnShoe("GatePair", "Left");
    Frames(1);
    Seconds(0.5f);
    ASSERT_GT(Dissolve(red_), 0.0f);
    PlaceOnShoe("GatePair", "Right");
    Frames(1);
    EXPECT_EQ(MainMesh()->sharedMaterial(), blue_);
    EXPECT_NEAR(Dissolve(red_), 0.0f, 1e-6) << "the red gate's material ends whole at the next gate";
    EXPECT_EQ(SubMesh()->sharedMaterial()->color(), red_->color()) << "a copy of red fades out";

    Seconds(0.5f);
    ASSERT_GT(Dissolve(blue_), 0.0f);
    Platform::Destroy(player_);
    Seconds(Shoe::kDissolveDuration);
    EXPECT_NEAR(Dissolve(blue_), 0.0f, 1e-6) << "the blue gate's material ends whole without the shoe";
}

TEST_F(ShoeColourTest, AWrongGateThenTheTargetOneLeavesThePriceAtZeroAndTheRunMoneyAtTwenty) {
    PlaceOnShoe("GatePair", "Right");
    Frames(1);
    EXPECT_EQ(PriceText(), "-20");
    EXPECT_EQ(RunMoney(), 0) << "the run's counter ignores a loss while it stands at 0";
    EXPECT_EQ(MainMesh()->sharedMaterial(), blue_);

    PlaceOnShoe("GatePair", "Left");
    Frames(1);
    EXPECT_EQ(PriceText(), "0");
    EXPECT_EQ(RunMoney(), 20);
    EXPECT_EQ(shoe_->pickedShoeMaterial, shoe_->CorrectShoeMaterial());
    // The blue copy on the sub-mesh still fades out while red fades in.
    EXPECT_EQ(SubMesh()->sharedMaterial()->color(), blue_->color());
}

TEST_F(ShoeColourTest, EveryTargetGatePaysAgainAndALookAlikeMaterialDoesNotMatch) {
    PlaceOnShoe("GatePair", "Left");
    Frames(1);
    PlaceOnShoe("GatePair", "Left");
    Frames(1);
    EXPECT_EQ(RunMoney(), 40);
    EXPECT_EQ(PriceText(), "40");

    // Same colour, another object: wrong.
    shoe_->OnEnterColorGate(LoadMaterial("materials/red_twin"));
    EXPECT_EQ(PriceText(), "20");
    EXPECT_EQ(RunMoney(), 20);
}

TEST_F(ShoeColourTest, OnlyTheShoeTakesAGate) {
    allowErrors_ = true;
    struct Case {
        const char* tag;
        bool withShoe;
        bool reported;
    };
    for (const Case& c : {Case{"Untagged", true, false}, Case{"Shoe", false, true}}) {
        SCOPED_TRACE(c.tag);
        Platform::Log::ClearErrors();
        // Somewhere away from the real shoe, a moving body of its own.
        SceneNode* other = Node("Other");
        other->SetPosition(Vec3(0, 0, 50));
        other->SetTag(c.tag);
        other->AddComponent<Platform::BoxCollider>()->isTrigger = true;
        other->AddComponent<Platform::KinematicBody>();
        if (c.withShoe) other->AddComponent<Shoe>();
        Frames(1);
        auto* tpl = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/items/GatePair");
        SceneNode* gates = Platform::Instantiate(*tpl);
        gates->SetPosition(Vec3(1.6f, 0, 50));
        Frames(1);
        EXPECT_TRUE(gates->Find("Left")->ActiveSelf());
        EXPECT_EQ(ErrorMentions({"tagged Shoe but carries no Shoe"}), c.reported);
        Platform::Destroy(other);
        Platform::Destroy(gates);
        Frames(1);
    }
    EXPECT_EQ(RunMoney(), 0);
    EXPECT_EQ(shoe_->pickedShoeMaterial, nullptr);
}

class MoneyItemTest : public ShoeFixture {};

TEST_F(MoneyItemTest, AMoneyItemAddsItsPriceShowsItAndLeavesAnEffect) {
    EXPECT_EQ(PriceText(), "0") << "the label starts with the authored price";
    SceneNode* coin = PlaceOnShoe("Coin");
    Frames(1);

    EXPECT_EQ(money_->totalPrice, 10);
    EXPECT_EQ(PriceText(), "10");
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(RunMoney(), 10);
    SceneNode* effect = base_->Find("Coins");
    ASSERT_NE(effect, nullptr) << "the effect goes under the effect parent";
    EXPECT_EQ(effect->LocalPosition(), Vec3(0));
    EXPECT_LT(Platform::Angle(effect->Rotation(), Platform::Quat(1, 0, 0, 0)), 1e-3f);

    // Only items tagged Money count.
    SceneNode* plain = PlaceOnShoe("Coin");
    plain->SetTag("Untagged");
    Frames(1);
    EXPECT_TRUE(plain->ActiveSelf());
    EXPECT_EQ(money_->totalPrice, 10);
}

}  // namespace
}  // namespace ShoeTests
