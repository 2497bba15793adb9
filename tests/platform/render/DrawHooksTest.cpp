// What other areas hand the renderer belongs to one engine: a second engine (a test's, a
// tool's) neither sees nor draws the first one's sources, and each list ends with its engine.
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneNode.h"
#include "platform/render/DrawHooks.h"
#include "platform/render/RenderSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Platform {
namespace {

class Dots : public BillboardSource {
public:
    const Material* BillboardMaterial() const override { return nullptr; }
    std::span<const Billboard> Billboards() const override { return {}; }
};

class Pass : public OverlayPass {
public:
    explicit Pass(int order) : order_(order) {}
    int OverlayOrder() const override { return order_; }
    void DrawOverlay(int, int) override {}

private:
    int order_;
};

// Made and enabled inside a given engine, as a component would be.
class OwnDots : public Component, public BillboardSource {
public:
    void OnEnable() override { RenderSystem::Get().AddBillboardSource(this); }
    void OnDisable() override {
        if (auto* system = Engine::Current().FindSystem<RenderSystem>()) system->RemoveBillboardSource(this);
    }
    const Material* BillboardMaterial() const override { return nullptr; }
    std::span<const Billboard> Billboards() const override { return {}; }
};

bool Holds(const std::vector<BillboardSource*>& list, const BillboardSource* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(DrawHooksTest, EachEngineDrawsOnlyWhatWasHandedToIt) {
    Engine first;
    auto* own = first.MainScene().CreateNode("Sparks")->AddComponent<OwnDots>();
    RenderSystem& firstSystem = first.GetSystem<RenderSystem>();
    {
        Engine second;
        auto* other = second.MainScene().CreateNode("Sparks")->AddComponent<OwnDots>();
        RenderSystem& secondSystem = second.GetSystem<RenderSystem>();
        EXPECT_TRUE(Holds(secondSystem.BillboardSources(), other));
        EXPECT_FALSE(Holds(secondSystem.BillboardSources(), own));
        EXPECT_FALSE(Holds(firstSystem.BillboardSources(), other));
    }
    // The second engine went with its sources; the first one's are as they were.
    EXPECT_EQ(firstSystem.BillboardSources().size(), 1u);
    EXPECT_TRUE(Holds(firstSystem.BillboardSources(), own));
    own->Node().SetActive(false);
    EXPECT_TRUE(firstSystem.BillboardSources().empty());
}

TEST(DrawHooksTest, SourcesAreListedOnceAndOverlaysByOrderThenArrival) {
    Engine engine;
    RenderSystem& system = engine.GetSystem<RenderSystem>();
    Dots dots;
    system.AddBillboardSource(&dots);
    system.AddBillboardSource(&dots);
    EXPECT_EQ(system.BillboardSources().size(), 1u);
    system.RemoveBillboardSource(&dots);
    EXPECT_TRUE(system.BillboardSources().empty());

    Pass tools(200), ui(100), game(0), laterUi(100);
    for (Pass* p : {&tools, &ui, &game, &laterUi, &ui}) system.AddOverlay(p);
    const std::vector<OverlayPass*> expected{&game, &ui, &laterUi, &tools};
    EXPECT_EQ(system.Overlays(), expected);
    system.RemoveOverlay(&ui);
    EXPECT_EQ(system.Overlays(), (std::vector<OverlayPass*>{&game, &laterUi, &tools}));
}

}  // namespace
}  // namespace Platform
