// What the canvas hands to the GPU: quads in drawing order with the fade groups' alpha,
// batched by texture and font, clipped by masks.
#include "UiTestScene.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiMesh.h"

#include <memory>

namespace Platform::Testing {
namespace {

class UiMeshTest : public UiTestScene {
protected:
    SceneNode* Picture(SceneNode* parent, Platform::Sprite* sprite = nullptr,
                       ColorRGBA color = ColorRGBA(1)) {
        SceneNode* n = Add(parent, "Picture");
        auto* image = n->AddComponent<UiImage>();
        image->sprite = sprite;
        image->color = color;
        return n;
    }
    const UiMesh& Build() {
        UiSystem::Get().BuildMesh(*canvas, mesh);
        return mesh;
    }
    std::unique_ptr<Platform::Sprite> MakeSprite() {
        return std::make_unique<Platform::Sprite>(std::make_unique<Texture>(Image(4, 4)));
    }
    UiMesh mesh;
};

TEST_F(UiMeshTest, FadeGroupsMultiplyAlphaDownTheTree) {
    SceneNode* panel = Add(root, "Panel");
    panel->AddComponent<FadeGroup>()->alpha = 0.5f;
    SceneNode* inner = Add(panel, "Inner");
    inner->AddComponent<FadeGroup>()->alpha = 0.5f;
    Picture(inner, nullptr, ColorRGBA(1, 1, 1, 0.8f));
    ASSERT_EQ(Build().QuadCount(), 1u);
    EXPECT_EQ(mesh.Vertices()[0].color[3], 51);  // 0.8 * 0.5 * 0.5
    // A group that ignores its parents starts over.
    inner->GetComponent<FadeGroup>()->ignoreParentGroups = true;
    EXPECT_EQ(Build().Vertices()[0].color[3], 102);
    // Nothing at all is drawn for a group at alpha 0, an inactive node or a disabled image.
    panel->GetComponent<FadeGroup>()->alpha = 0;
    inner->GetComponent<FadeGroup>()->ignoreParentGroups = false;
    EXPECT_EQ(Build().QuadCount(), 0u);
    panel->GetComponent<FadeGroup>()->alpha = 1;
    inner->SetActive(false);
    EXPECT_EQ(Build().QuadCount(), 0u);
}

TEST_F(UiMeshTest, BatchesBreakOnlyWhereTheTextureOrTheClipChanges) {
    auto a = MakeSprite(), b = MakeSprite();
    Picture(root, a.get());
    Picture(root);  // plain colour fits any batch
    SceneNode* labelNode = Add(root, "Label");
    labelNode->AddComponent<TextLabel>()->text = "Go";
    Picture(root, a.get());
    ASSERT_EQ(Build().Batches().size(), 1u);
    EXPECT_EQ(mesh.Batches()[0].texture, a->texture());
    EXPECT_EQ(mesh.QuadCount(), 5u);  // three images and two glyphs

    Picture(root, b.get());
    Picture(root, a.get());
    EXPECT_EQ(Build().Batches().size(), 3u);

    // A mask's children draw clipped to its box on screen.
    SceneNode* window = Add(root, "Window", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(200, 100), Vec2(0)});
    window->AddComponent<UiImage>();
    window->AddComponent<Mask>();
    Picture(window, a.get());
    const auto& batches = Build().Batches();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_FALSE(batches[2].clipped);  // the mask's own image
    EXPECT_TRUE(batches[3].clipped);
    ExpectRectNear(batches[3].clip, Rect{440, 910, 200, 100});
}

TEST_F(UiMeshTest, NineSlicesKeepTheirBorderAndStretchTheMiddle) {
    Image picture(100, 100);
    picture.At(50, 50)[0] = 0;  // a middle of more than one colour is drawn from the texture
    auto texture = std::make_unique<Texture>(std::move(picture));
    Platform::Sprite sprite(texture.get(), Vec4(0), Vec4(10, 20, 30, 40));
    SceneNode* n = Picture(root, &sprite);
    n->GetComponent<UiImage>()->type = UiImage::Type::Sliced;
    RectOf(n)->SetSizeDelta(Vec2(400, 300));
    ASSERT_EQ(Build().QuadCount(), 9u);
    // Lower left corner: the border's size on screen, the border's part of the texture.
    const UiVertex* q = &mesh.Vertices()[0];
    EXPECT_NEAR(q[2].position.x - q[0].position.x, 10, 1e-3f);
    EXPECT_NEAR(q[2].position.y - q[0].position.y, 20, 1e-3f);
    EXPECT_NEAR(q[2].uv.x, 0.1f, 1e-5f);
    EXPECT_NEAR(q[2].uv.y, 0.2f, 1e-5f);
    // The middle takes what is left.
    const UiVertex* middle = &mesh.Vertices()[4 * 4];
    EXPECT_NEAR(middle[2].position.x - middle[0].position.x, 400 - 40, 1e-3f);
    EXPECT_NEAR(middle[2].position.y - middle[0].position.y, 300 - 60, 1e-3f);
}

TEST_F(UiMeshTest, AMiddleOfOneColourIsDrawnFirstAsPlainColour) {
    // Borders 10 px all round; rows count from the top in an image, from the bottom in a sprite.
    struct Case {
        const char* what;
        int x, y;  // a pixel made red, from the lower left
        bool plain;
    };
    const Case cases[] = {
        {"one colour everywhere", -1, -1, true},
        {"a different corner", 0, 0, true},
        {"different two pixels outside the middle", 7, 50, true},
        {"different in the ring filtering reaches", 9, 50, false},
        {"different inside the middle", 50, 89, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image picture(100, 100);
        if (c.x >= 0) picture.At(c.x, 99 - c.y)[1] = 0;
        auto texture = std::make_unique<Texture>(std::move(picture));
        Platform::Sprite sprite(texture.get(), Vec4(0), Vec4(10));
        SceneNode* n = Picture(root, &sprite, ColorRGBA(1, 0.5f, 0, 1));
        n->GetComponent<UiImage>()->type = UiImage::Type::Sliced;
        RectOf(n)->SetSizeDelta(Vec2(400, 300));
        const UiMesh& built = Build();
        ASSERT_EQ(built.QuadCount(), 9u);
        const auto& v = built.Vertices();
        const auto mode = [&](size_t quad) { return static_cast<UiVertexMode>(v[quad * 4].params[0]); };
        EXPECT_EQ(mode(0) == UiVertexMode::Solid, c.plain);
        for (size_t q = 1; q < 9; ++q) EXPECT_EQ(mode(q), UiVertexMode::Texture);
        if (c.plain) {
            EXPECT_NEAR(v[2].position.x - v[0].position.x, 400 - 20, 1e-3f);
            EXPECT_NEAR(v[2].position.y - v[0].position.y, 300 - 20, 1e-3f);
            EXPECT_EQ(v[0].color[0], 255);
            EXPECT_EQ(v[0].color[1], 128);
            EXPECT_EQ(v[0].color[2], 0);
        }
        engine.Destroy(n);
        engine.Step(0);
    }
}

TEST_F(UiMeshTest, NativeSizeAndPreservedAspectFollowTheSprite) {
    auto texture = std::make_unique<Texture>(Image(96, 64));
    Platform::Sprite sprite(texture.get());
    SceneNode* n = Picture(root, &sprite);
    auto* image = n->GetComponent<UiImage>();
    image->SetNativeSize();
    EXPECT_EQ(RectOf(n)->SizeDelta(), Vec2(96, 64));
    // Fitted into a square, centred by the pivot: full width, two thirds of the height.
    RectOf(n)->SetSizeDelta(Vec2(300, 300));
    image->preserveAspect = true;
    ASSERT_EQ(Build().QuadCount(), 1u);
    const UiVertex* q = mesh.Vertices().data();
    EXPECT_NEAR(q[2].position.x - q[0].position.x, 300, 1e-3f);
    EXPECT_NEAR(q[2].position.y - q[0].position.y, 200, 1e-3f);
    EXPECT_NEAR(q[0].position.y, 960 - 100, 1e-3f);
}

TEST_F(UiMeshTest, AStillCanvasRebuildsIntoTheSameBuffers) {
    for (int i = 0; i < 50; ++i) {
        SceneNode* n = Picture(root);
        n->AddComponent<TextLabel>();
        n->GetComponent<TextLabel>()->text = "Label " + std::to_string(i);
        n->GetComponent<UiImage>()->SetEnabled(false);
    }
    Build();
    const UiVertex* data = mesh.Vertices().data();
    const size_t quads = mesh.QuadCount();
    for (int frame = 0; frame < 3; ++frame) Build();
    EXPECT_EQ(mesh.Vertices().data(), data);
    EXPECT_EQ(mesh.QuadCount(), quads);
}

}  // namespace
}  // namespace Platform::Testing
