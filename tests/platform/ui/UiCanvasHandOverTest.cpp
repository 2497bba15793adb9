// What the UI hands the renderer: every canvas in drawing order as plain quads and batches,
// each batch with the atlas of the fonts it shows and the clip of the mask it is under, and
// the canvases following the drawable size. No GL is needed to check it.
#include "UiTestScene.h"
#include "platform/ui/Font.h"
#include "platform/ui/Mask.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRenderer.h"

#include <algorithm>

namespace Platform::Testing {
namespace {

class UiCanvasHandOverTest : public UiTestScene {};

TEST_F(UiCanvasHandOverTest, EachCanvasIsHandedOverInOrderWithItsFontsAndClips) {
    SceneNode* window = Add(root, "Window", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(300, 300), Vec2(0)});
    window->AddComponent<UiImage>();
    window->AddComponent<Mask>();
    SceneNode* labelNode = Add(window, "Label", {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
    auto* label = labelNode->AddComponent<TextLabel>();
    label->text = "GO";
    label->fontSize = 90;
    SceneNode* badge = Add(root, "Badge", {Vec2(0), Vec2(0), Vec2(0), Vec2(120, 120), Vec2(40, 40)});
    badge->AddComponent<UiImage>();
    // A second canvas made first but drawn above the first one.
    SceneNode* topRoot = engine.MainScene().CreateNode("Top");
    topRoot->AddComponent<Canvas>()->sortingOrder = 5;
    SceneNode* top = Add(topRoot, "Cover", {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
    top->AddComponent<UiImage>();

    UiRenderer& source = UiSystem::Get().Renderer();
    ASSERT_EQ(source.PrepareCanvases({540, 960}), 2u);
    EXPECT_EQ(UiSystem::Get().ScreenSize(), Vec2(540, 960));

    const CanvasQuads first = source.BuildCanvas(0);
    ASSERT_FALSE(first.batches.empty());
    const Rect clip = Bounds(window);
    const Font* font = label->ResolvedFont();
    ASSERT_NE(font, nullptr);
    bool sawText = false, sawBadge = false;
    for (const CanvasBatch& b : first.batches) {
        ASSERT_LE((b.firstQuad + b.quadCount) * 4u, first.vertices.size());
        const bool text = std::any_of(first.vertices.begin() + b.firstQuad * 4,
                                      first.vertices.begin() + (b.firstQuad + b.quadCount) * 4,
                                      [](const CanvasVertex& v) { return v.params[0] >= 2; });
        if (text) {
            // The atlas as it is once the label is laid out: its glyphs are in it.
            sawText = true;
            EXPECT_EQ(b.fonts[0].key, font->Serial());
            EXPECT_EQ(b.fonts[0].pixels, font->AtlasPixels().data());
            EXPECT_EQ(b.fonts[0].width, font->AtlasWidth());
            EXPECT_EQ(b.fonts[0].version, font->AtlasVersion());
            EXPECT_TRUE(b.clipped);
            EXPECT_NEAR(b.clipMin.x, clip.xMin(), 0.01f);
            EXPECT_NEAR(b.clipMax.y, clip.yMax(), 0.01f);
        } else if (!b.clipped) {
            sawBadge = true;
            EXPECT_EQ(b.fonts[0].pixels, nullptr);
        }
    }
    EXPECT_TRUE(sawText);
    EXPECT_TRUE(sawBadge);
    EXPECT_EQ(source.LastQuads(), first.vertices.size() / 4);

    // The top canvas comes second: one quad over the whole screen.
    const CanvasQuads second = source.BuildCanvas(1);
    ASSERT_EQ(second.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(second.vertices[2].position.x, 540);
    EXPECT_FLOAT_EQ(second.vertices[2].position.y, 960);
    EXPECT_TRUE(source.BuildCanvas(2).vertices.empty());
}

}  // namespace
}  // namespace Platform::Testing
