// Text in the scene shows the label on its node: what the renderer is handed, without a window.
#include "platform/app/WorldText.h"
#include "platform/core/SceneNode.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/TextLabel.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class WorldTextTest : public TestSupport::EngineFixture {};

TEST_F(WorldTextTest, HandsTheLabelsGlyphsToTheRendererAtTheNode) {
    SceneNode* n = Node("Price");
    n->SetPosition({1, 2, 3});
    n->SetLocalScale(Vec3(2));
    auto* label = n->AddComponent<TextLabel>();
    label->text = "$120";
    label->fontSize = 64;
    label->alignment = UiAlignment::MiddleCenter;
    label->color = {1, 1, 0, 1};
    auto* text = n->AddComponent<WorldText>();
    ASSERT_TRUE(std::find(RenderSystem::Get().WorldTexts().begin(), RenderSystem::Get().WorldTexts().end(),
                          text) != RenderSystem::Get().WorldTexts().end());

    WorldTextRun run;
    ASSERT_TRUE(text->GetWorldText(run));
    EXPECT_EQ(run.glyphs.size(), 4u);
    EXPECT_EQ(run.anchor, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(run.scale, 0.02f);  // 0.01 a canvas unit, times the node's scale
    EXPECT_EQ(run.color, ColorRGBA(1, 1, 0, 1));
    EXPECT_EQ(run.outlineSpread, 0.0f);
    ASSERT_NE(run.atlas.pixels, nullptr);
    // Centred round the node: as much of the text left of it as right.
    float lo = 1e9f, hi = -1e9f;
    for (const WorldGlyph& g : run.glyphs) lo = std::min(lo, g.lo.x), hi = std::max(hi, g.hi.x);
    EXPECT_NEAR(lo, -hi, 4.0f);

    // A new price is laid out again; an outline reaches out as far as the label's would.
    label->SetText("$1450");
    label->outlineWidth = 4;
    ASSERT_TRUE(text->GetWorldText(run));
    EXPECT_EQ(run.glyphs.size(), 5u);
    EXPECT_GT(run.outlineSpread, 0.0f);

    // Nothing to show: no text, or the label switched off.
    label->SetText("");
    EXPECT_FALSE(text->GetWorldText(run));
    label->SetText("9");
    label->SetEnabled(false);
    EXPECT_FALSE(text->GetWorldText(run));

    n->SetActive(false);
    EXPECT_TRUE(std::find(RenderSystem::Get().WorldTexts().begin(), RenderSystem::Get().WorldTexts().end(),
                          text) == RenderSystem::Get().WorldTexts().end());
    EXPECT_EQ(Log::ErrorCount(), 0u);
}

TEST_F(WorldTextTest, WithoutALabelItSaysSoOnceAndDrawsNothing) {
    SceneNode* n = Node("Lonely");
    auto* text = n->AddComponent<WorldText>();
    WorldTextRun run;
    EXPECT_FALSE(text->GetWorldText(run));
    EXPECT_FALSE(text->GetWorldText(run));
    EXPECT_EQ(Log::ErrorCount(), 1u);
    EXPECT_TRUE(ErrorMentions({"WorldText", "Lonely", "TextLabel"}));
}

}  // namespace
