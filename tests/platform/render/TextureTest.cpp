// A texture read from a file holds its pixels only until the GPU has them: drawn in one
// window and then in another, it looks the same; a file damaged past its header is reported
// when first decoded and draws as no texture; pixels given in code are kept.
#include "GlTestWindow.h"

#include "platform/core/AssetCache.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <array>
#include <filesystem>
#include <fstream>

using namespace Platform;

namespace {

class TextureTest : public TestSupport::EngineFixture {
protected:
    TextureTest()
        : previousRoot_(AssetCache::Root()),
          dir_(std::filesystem::temp_directory_path() / ("sr-texture-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        Image blue(4, 4, 0x2040ffffu);
        blue.SavePng((dir_ / "blue.png").string());
        std::ifstream in(dir_ / "blue.png", std::ios::binary);
        const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The header whole, the picture's data cut off.
        for (const char* name : {"cut.png", "cut_sprite.png"})
            std::ofstream(dir_ / name, std::ios::binary) << whole.substr(0, whole.find("IDAT") + 10);
        AssetCache::SetRoot(dir_.string());
    }
    ~TextureTest() override {
        AssetCache::SetRoot(previousRoot_);
        std::filesystem::remove_all(dir_);
    }

    // An unlit quad filling the view, showing the texture.
    void QuadWith(Texture* texture) {
        material_.mainTexture = texture;
        SceneNode* quad = Node("Quad");
        quad->SetEulerAngles({-90, 0, 0});
        PrimitiveMesh shape;
        shape.primitive = "plane";
        shape.size = {20, 0, 20};
        auto* r = quad->AddComponent<MeshRenderer>();
        r->SetMesh(shape.Get());
        r->SetSharedMaterial(&material_);
        SceneNode* cam = Node("Camera");
        cam->SetPosition({0, 0, -5});
        cam->AddComponent<Camera>();
    }

    // The middle pixel of a frame drawn in a window of its own.
    static std::array<uint8_t, 3> MiddleInANewWindow(Engine& engine) {
        TestSupport::GlTestWindow window(64, 64);
        if (!window.Ok()) return {};
        window.Attach(engine);
        Image frame;
        for (int i = 0; i < 3; ++i) frame = window.Frame(engine);
        window.Detach(engine);
        const uint8_t* p = frame.At(32, 32);
        return {p[0], p[1], p[2]};
    }

    std::string previousRoot_;
    std::filesystem::path dir_;
    Material material_{"unlit", {1, 1, 1, 1}};
};

TEST_F(TextureTest, AFilesPixelsAreDecodedForTheGpuAndLetGoOnceItHoldsThem) {
    Texture* texture = AssetCache::Load<Texture>("blue.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 4);
    EXPECT_FALSE(texture->HoldsPixels());
    QuadWith(texture);
    {
        TestSupport::GlTestWindow probe;
        SR_REQUIRE_GL(probe);
    }
    // A second context uploads again from the file, and the picture is the same.
    for (int window = 0; window < 2; ++window) {
        SCOPED_TRACE(window);
        const auto middle = MiddleInANewWindow(engine_);
        EXPECT_NEAR(middle[0], 0x20, 3);
        EXPECT_NEAR(middle[1], 0x40, 3);
        EXPECT_NEAR(middle[2], 0xff, 3);
        EXPECT_FALSE(texture->HoldsPixels());
    }
    // Read on the CPU once more when asked, as it was.
    EXPECT_EQ(texture->GetImage().At(3, 3)[1], 0x40);
    EXPECT_EQ(Log::ErrorCount(), 0u);
}

TEST_F(TextureTest, AFileDamagedPastItsHeaderIsReportedOnceAndDrawsAsNoTexture) {
    Texture* texture = AssetCache::Load<Texture>("cut.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_TRUE(texture->GetImage().Empty());
    EXPECT_TRUE(ErrorMentions({"cut.png", "no texture"}));
    EXPECT_EQ(texture->width(), 0);
    texture->GetImage();
    EXPECT_EQ(Log::ErrorCount(), 1u);
    // A sprite of it is of no size rather than of a picture that is not there.
    Sprite* sprite = AssetCache::Load<Sprite>("cut_sprite.png");
    ASSERT_NE(sprite, nullptr);
    std::array<uint8_t, 4> centre{};
    EXPECT_FALSE(sprite->UniformCenter(centre));
    EXPECT_EQ(sprite->texture()->width(), 0);
    QuadWith(texture);
    TestSupport::GlTestWindow probe;
    SR_REQUIRE_GL(probe);
    probe.Attach(engine_);
    const Image frame = probe.Frame(engine_);
    probe.Detach(engine_);
    const uint8_t* p = frame.At(probe.Width() / 2, probe.Height() / 2);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 255);
}

// A picture not shown for a while (a level's, once the level is over) lets its GPU copy go;
// drawn again, it comes back from its file as it was. Pixels given in code have no file.
TEST_F(TextureTest, AFilesGpuCopyLetGoIsUploadedAgainFromTheFileWhenNextDrawn) {
    Texture* texture = AssetCache::Load<Texture>("blue.png");
    ASSERT_NE(texture, nullptr);
    QuadWith(texture);
    TestSupport::GlTestWindow window(64, 64);
    SR_REQUIRE_GL(window);
    window.Attach(engine_);
    window.Frame(engine_);
    ASSERT_NE(texture->Gpu().slot, 0u);
    texture->ReleaseGpuCopy();
    EXPECT_EQ(texture->Gpu().slot, 0u);
    const Image frame = window.Frame(engine_);
    window.Detach(engine_);
    EXPECT_NE(texture->Gpu().slot, 0u);
    const uint8_t* middle = frame.At(32, 32);
    EXPECT_NEAR(middle[0], 0x20, 3);
    EXPECT_NEAR(middle[2], 0xff, 3);

    Texture made(Image(2, 2, 0xff0000ffu));
    made.Gpu().slot = 7;
    made.ReleaseGpuCopy();
    EXPECT_EQ(made.Gpu().slot, 7u);
    made.Gpu().slot = 0;  // it was never on a GPU
}

TEST_F(TextureTest, PixelsGivenInCodeStayAfterTheUpload) {
    Texture texture(Image(2, 2, 0xff0000ffu));
    QuadWith(&texture);
    const auto middle = MiddleInANewWindow(engine_);
    if (middle == std::array<uint8_t, 3>{}) GTEST_SKIP() << "no GL display";
    EXPECT_NEAR(middle[0], 255, 3);
    EXPECT_TRUE(texture.HoldsPixels());
    EXPECT_EQ(texture.GetImage().At(0, 0)[0], 255);
}

}  // namespace
