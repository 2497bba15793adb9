// Model measuring: which renderers count, and the scale that fits a footprint.
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "support/EngineFixture.h"
#include "ui/result/BoundCalculator.h"

namespace ResultTests {
namespace {

using Platform::SceneNode;
using Platform::Vec3;
using UI::Panels::BoundCalculator;

class BoundCalculatorTest : public TestSupport::EngineFixture {
protected:
    SceneNode* Box(SceneNode* parent, const char* name, Vec3 size, Vec3 position) {
        SceneNode* node = parent ? parent->CreateChild(name) : Node(name);
        node->SetLocalPosition(position);
        Platform::PrimitiveMesh shape;
        shape.size = size;
        node->AddComponent<Platform::MeshRenderer>()->SetMesh(shape.Get());
        return node;
    }
};

TEST_F(BoundCalculatorTest, SetUnitScaleFitsTheFootprintAndKeepsProportionsOnTheTighterSide) {
    SceneNode* model = Box(nullptr, "Model", {2, 1, 4}, {0, 0, 0});
    const Vec3 scale = BoundCalculator::SetUnitScale(model);
    EXPECT_NEAR(scale.x, 0.5f, 1e-5f);
    EXPECT_NEAR(scale.y, 0.25f, 1e-5f);
    EXPECT_NEAR(scale.z, 0.25f, 1e-5f);
    EXPECT_EQ(model->LocalScale(), Vec3(1));  // returned, not applied
    // A given height factor is used as it is.
    model->SetLocalScale({2, 2, 2});
    EXPECT_NEAR(BoundCalculator::SetUnitScale(model, 1, 3, 1).y, 6, 1e-5f);
}

TEST_F(BoundCalculatorTest, OnlyActiveRenderersBelowTheChildrenCount) {
    SceneNode* empty = Node("Empty");
    empty->SetLocalPosition({5, 5, 5});
    empty->CreateChild("Child")->CreateChild("Grandchild");
    const Platform::Bounds none = BoundCalculator::GetBounds(empty);
    EXPECT_EQ(none.center, Vec3(0));
    EXPECT_EQ(none.Size(), Vec3(0));

    // The listed node's own renderer is left out of the list form, and so are inactive subtrees.
    SceneNode* root = Box(nullptr, "Root", {1, 1, 1}, {100, 0, 0});
    Box(root, "Body", {2, 2, 2}, {-100, 0, 0});
    Box(root->Find("Body"), "Heel", {2, 2, 2}, {0, 0, 4});
    Box(root, "Hidden", {50, 50, 50}, {-100, 0, 0})->SetActive(false);
    const Platform::Bounds listed = BoundCalculator::GetBounds(std::vector<SceneNode*>{root});
    EXPECT_NEAR(listed.center.x, 0, 1e-4f);
    EXPECT_NEAR(listed.center.z, 2, 1e-4f);
    EXPECT_NEAR(listed.Size().z, 6, 1e-4f);
    EXPECT_NEAR(listed.Size().x, 2, 1e-4f);
    // The single form takes the node's own renderer first.
    EXPECT_NEAR(BoundCalculator::GetBounds(root).Size().x, 101.5f, 1e-3f);

    // Nothing to measure: reported, and the scale stays.
    Platform::Log::ClearErrors();
    EXPECT_EQ(BoundCalculator::SetUnitScale(empty), Vec3(1));
    EXPECT_EQ(Platform::Log::Errors().size(), 1u);
}

}  // namespace
}  // namespace ResultTests
