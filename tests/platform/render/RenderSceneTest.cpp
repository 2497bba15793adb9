// What the renderer puts on screen, checked on pixels that do not depend on exact shading:
// shadows darken the ground, dissolve hides, the far plane cuts, text in the scene faces the
// camera. (The whole demo scene is checked with the app, which has every component.)
#include "GlTestWindow.h"

#include "platform/core/JsonFileReader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasBatches.h"
#include "platform/render/DrawHooks.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

using namespace Platform;

namespace {

float Luma(const Image& img, int x, int y) {
    const uint8_t* p = img.At(x, y);
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

// The pixel (top row first) where a world point lands.
Vec2i PixelOf(const Camera& camera, const Vec3& world, const Image& img) {
    const Vec3 v = camera.WorldToViewportPoint(world);
    return {static_cast<int>(v.x * static_cast<float>(img.width)),
            static_cast<int>((1.0f - v.y) * static_cast<float>(img.height))};
}

// The mean brightness of a small square round a pixel.
float MeanLuma(const Image& img, Vec2i c, int r = 3) {
    float sum = 0;
    int n = 0;
    for (int y = c.y - r; y <= c.y + r; ++y)
        for (int x = c.x - r; x <= c.x + r; ++x)
            if (x >= 0 && y >= 0 && x < img.width && y < img.height) sum += Luma(img, x, y), ++n;
    return n ? sum / static_cast<float>(n) : 0;
}

PrimitiveMesh Shape(const char* primitive, Vec3 size) {
    PrimitiveMesh p;
    p.primitive = primitive;
    p.size = size;
    return p;
}

class RenderSceneTest : public TestSupport::EngineFixture {
protected:
    RenderSceneTest() { window_.Attach(engine_); }
    ~RenderSceneTest() override { window_.Detach(engine_); }

    MeshRenderer* Add(const char* name, const PrimitiveMesh& shape, Material* material, Vec3 position) {
        SceneNode* n = Node(name);
        n->SetPosition(position);
        auto* r = n->AddComponent<MeshRenderer>();
        r->SetMesh(shape.Get());
        r->SetSharedMaterial(material);
        return r;
    }

    // A ground plane, a red box floating over it, a camera looking down at it and a sun
    // shining from the left, so the box's shadow falls on open ground to its right.
    void SmallScene() {
        Add("Ground", Shape("plane", {40, 0, 40}), &groundMat_, {0, 0, 0});
        box_ = Add("Box", Shape("box", {2, 2, 2}), &boxMat_, {0, 2.5f, 0});
        SceneNode* cam = Node("Camera");
        cam->SetPosition({0, 9, -10});
        cam->SetEulerAngles({40, 0, 0});
        camera_ = cam->AddComponent<Camera>();
        SceneNode* sun = Node("Sun");
        sun->SetEulerAngles({50, 90, 0});  // down and to the right
        light_ = sun->AddComponent<Light>();
        // Beside the box under its shadow, in view of the camera; and its mirror image.
        shadowSpot_ = {2.6f, 0, 0};
        openSpot_ = {-2.6f, 0, 0};
    }

    TestSupport::GlTestWindow window_;
    Material groundMat_{"toon", {0.9f, 0.9f, 0.9f, 1}};
    Material boxMat_{"toon", {1, 0.1f, 0.1f, 1}};
    MeshRenderer* box_ = nullptr;
    Camera* camera_ = nullptr;
    Light* light_ = nullptr;
    Vec3 shadowSpot_{0};
    Vec3 openSpot_{0};
};

TEST_F(RenderSceneTest, ShadowsDarkenTheGroundUnderAnObject) {
    SR_REQUIRE_GL(window_);
    SmallScene();
    struct Case {
        LightShadows mode;
        const char* name;
    };
    light_->shadows = LightShadows::None;
    const Image none = window_.Frame(engine_);
    const Vec2i spot = PixelOf(*camera_, shadowSpot_, none);
    const Vec2i open = PixelOf(*camera_, openSpot_, none);
    TestSupport::GlTestWindow::Save(none, "shadows_none");
    // Without shadows the two ground spots look alike.
    EXPECT_NEAR(MeanLuma(none, spot), MeanLuma(none, open), 6.0f);

    for (const Case c :
         {Case{LightShadows::Hard, "shadows_hard"}, Case{LightShadows::Soft, "shadows_soft"}}) {
        SCOPED_TRACE(c.name);
        light_->shadows = c.mode;
        const Image img = window_.Frame(engine_);
        TestSupport::GlTestWindow::Save(img, c.name);
        EXPECT_EQ(window_.Renderer().LastStats().shadows, c.mode);
        EXPECT_LT(MeanLuma(img, spot), MeanLuma(none, spot) - 25.0f);
        EXPECT_NEAR(MeanLuma(img, open), MeanLuma(none, open), 6.0f);
    }

    // A box that has dissolved casts nothing either.
    light_->shadows = LightShadows::Soft;
    box_->material()->SetFloat("_DissolveAmount", 1.0f);
    const Image gone = window_.Frame(engine_);
    EXPECT_NEAR(MeanLuma(gone, spot), MeanLuma(none, spot), 6.0f);
}

TEST_F(RenderSceneTest, QualityCapsTheShadowsALightAsksFor) {
    SR_REQUIRE_GL(window_);
    SmallScene();
    auto& levels = RenderSystem::Get().Quality().levels;
    levels[0].shadows = ShadowQuality::Disable;
    levels[1].shadows = ShadowQuality::HardOnly;
    const struct {
        int level;
        LightShadows expected;
    } cases[] = {{0, LightShadows::None}, {1, LightShadows::Hard}, {3, LightShadows::Soft}};
    for (const auto& c : cases) {
        QualitySettings::SetQualityLevel(c.level);
        window_.Frame(engine_);
        EXPECT_EQ(window_.Renderer().LastStats().shadows, c.expected) << "level " << c.level;
        EXPECT_EQ(
            window_.Renderer().LastStats().shadowResolution,
            c.expected == LightShadows::None ? 0 : levels[static_cast<size_t>(c.level)].shadowResolution);
    }
}

TEST_F(RenderSceneTest, OnlySurfacesWithinTheShadowsReachLookTheShadowMapUp) {
    SR_REQUIRE_GL(window_);
    SceneNode* cam = Node("Camera");
    camera_ = cam->AddComponent<Camera>();  // at the origin, looking along +z
    camera_->farClipPlane = 900;
    SceneNode* sun = Node("Sun");
    sun->SetEulerAngles({50, 30, 0});
    light_ = sun->AddComponent<Light>();
    light_->shadows = LightShadows::Soft;
    const float reach = QualitySettings::Current().shadowDistance;
    // A box 4 deep whose centre is this far ahead; the count of scene draws that look shadows up.
    const struct {
        float depth;
        bool receives;
        bool shadowed;
    } cases[] = {
        {10, true, true},             // near
        {reach + 1.5f, true, true},   // its near face within reach
        {reach + 2.5f, true, false},  // wholly beyond
        {300, true, false},           // far away
        {10, false, false},           // near, but takes no shadows
    };
    MeshRenderer* box = Add("Box", Shape("box", {4, 4, 4}), &boxMat_, {0, 0, 10});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << (c.receives ? "" : ", no shadows"));
        box->Node().SetPosition({0, 0, c.depth});
        box->receiveShadows = c.receives;
        const Image shadowed = window_.Frame(engine_);
        const GlRenderer::Stats& stats = window_.Renderer().LastStats();
        EXPECT_EQ(stats.shadowedDrawCalls, c.shadowed ? 1 : 0);
        // Where none can show, the box looks as it does with no shadows at all.
        light_->shadows = LightShadows::None;
        const Image plain = window_.Frame(engine_);
        light_->shadows = LightShadows::Soft;
        const Vec2i centre = PixelOf(*camera_, {0, 0, c.depth - 2}, plain);
        if (!c.shadowed) {
            EXPECT_NEAR(MeanLuma(shadowed, centre, 1), MeanLuma(plain, centre, 1), 1.0f);
        }
    }
}

TEST_F(RenderSceneTest, CopiesOnBothSidesOfTheShadowsReachShareOneDrawThatLooksShadowsUp) {
    SR_REQUIRE_GL(window_);
    SceneNode* cam = Node("Camera");
    camera_ = cam->AddComponent<Camera>();
    camera_->clearFlags = CameraClearFlags::SolidColor;
    camera_->farClipPlane = 900;
    SceneNode* sun = Node("Sun");
    sun->SetEulerAngles({50, 30, 0});
    light_ = sun->AddComponent<Light>();
    light_->shadows = LightShadows::Soft;
    const float reach = QualitySettings::Current().shadowDistance;
    for (const float depth : {10.0f, reach * 0.5f, reach * 2.0f, reach * 3.0f})
        Add("Copy", Shape("box", {2, 2, 2}), &boxMat_, {0, 0, depth});
    window_.Frame(engine_);
    const GlRenderer::Stats& stats = window_.Renderer().LastStats();
    EXPECT_EQ(stats.drawCalls, 1);
    EXPECT_EQ(stats.shadowedDrawCalls, 1);
}

// A detailed ball that stands in a box where it is under 20 pixels across.
PrimitiveMesh BallWithAFarBox() {
    PrimitiveMesh ball = Shape("sphere", Vec3(1));
    ball.segments = 24;
    ball.rings = 12;
    ball.far = {Shape("box", Vec3(1))};
    ball.farBelowPixels = 20;
    return ball;
}

TEST_F(RenderSceneTest, CopiesSmallOnScreenDrawTheFarVersionAllInOneDraw) {
    SR_REQUIRE_GL(window_);
    SceneNode* cam = Node("Camera");
    camera_ = cam->AddComponent<Camera>();
    camera_->clearFlags = CameraClearFlags::SolidColor;
    camera_->farClipPlane = 900;
    const PrimitiveMesh ball = BallWithAFarBox();
    const auto mesh = ball.Get();
    const int nearDepths = 2, farDepths = 3;
    for (const float depth : {5.0f, 8.0f, 200.0f, 300.0f, 400.0f}) Add("Copy", ball, &boxMat_, {0, 0, depth});
    window_.Frame(engine_);
    const GlRenderer::Stats& stats = window_.Renderer().LastStats();
    EXPECT_EQ(stats.drawCalls, 2) << "one for the near copies, one for the far ones";
    EXPECT_EQ(stats.triangles, static_cast<int>(nearDepths * mesh->Indices().size() / 3 +
                                                farDepths * mesh->FarVersion()->Indices().size() / 3));
}

TEST_F(RenderSceneTest, ACopyNearTheThresholdKeepsWhatItDrewUntilPastTheMargin) {
    MeshRenderer* r = Add("Ball", BallWithAFarBox(), &boxMat_, Vec3(0));
    const Mesh* mesh = r->mesh().get();
    const Mesh* far = mesh->FarVersion();
    // A length of one at a distance of one spans 100 pixels: the ball round the unit box's
    // bounds (1.73 across) is 20 pixels across at a distance of 8.66.
    constexpr float kPixelsPerUnit = 100;
    struct Step {
        float distance;
        const Mesh* drawn;
    };
    for (const Step step :
         {Step{20, far}, Step{8.3f, far}, Step{7.5f, mesh}, Step{8.3f, mesh}, Step{9, far}}) {
        SCOPED_TRACE(testing::Message() << "seen from " << step.distance);
        EXPECT_EQ(r->MeshSeenFrom({0, 0, -step.distance}, kPixelsPerUnit), step.drawn);
    }
    // Turning does not change its size on screen, so a spinning copy does not flicker.
    r->Node().SetEulerAngles({0, 45, 0});
    EXPECT_EQ(r->MeshSeenFrom({0, 0, -9}, kPixelsPerUnit), far);
    EXPECT_EQ(r->MeshSeenFrom({0, 0, -8.3f}, kPixelsPerUnit), far);
}

// The far versions the shipped content describes, each with the file it comes from.
void CollectFarMeshes(const Json& j, std::vector<Json>& out) {
    if (j.is_object() && j.contains("far") && j.contains("farBelowPixels")) out.push_back(j);
    if (j.is_structured())
        for (const auto& child : j) CollectFarMeshes(child, out);
}

// The pixels unlike the background, and their mean colour.
struct Coverage {
    int pixels = 0;
    Vec3 mean{0};
};
Coverage CoverageOf(const Image& img, const ColorRGBA& background) {
    Coverage c;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, y);
            const Vec3 rgb(p[0], p[1], p[2]);
            if (glm::length(rgb - Vec3(background) * 255.0f) < 12) continue;
            ++c.pixels;
            c.mean += rgb;
        }
    if (c.pixels) c.mean /= static_cast<float>(c.pixels);
    return c;
}

TEST_F(RenderSceneTest, EveryShippedFarVersionLooksLikeItsMeshWhereTheySwitch) {
    SR_REQUIRE_GL(window_);
    const auto assets = std::filesystem::path(SR_TEST_FIXTURES) / ".." / ".." / "assets";
    std::vector<std::pair<std::string, Json>> described;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets))
        if (entry.path().extension() == ".json") {
            std::ifstream in(entry.path());
            std::vector<Json> found;
            CollectFarMeshes(Json::parse(in, nullptr, false), found);
            for (auto& j : found) described.emplace_back(entry.path().filename().string(), std::move(j));
        }
    ASSERT_FALSE(described.empty());

    SceneNode* cam = Node("Camera");
    camera_ = cam->AddComponent<Camera>();
    camera_->clearFlags = CameraClearFlags::SolidColor;
    SceneNode* sun = Node("Sun");
    sun->SetEulerAngles({50, 30, 0});
    light_ = sun->AddComponent<Light>();
    light_->shadows = LightShadows::None;
    const float pixelsPerUnit =
        camera_->ProjectionMatrix()[1][1] * 0.5f * static_cast<float>(window_.Height());
    Material white{"toon", ColorRGBA(1)};
    std::set<const Mesh*> seen;
    for (const auto& [file, description] : described) {
        JsonFileReader reader(file);
        std::shared_ptr<const Mesh> mesh;
        FieldTraits<std::shared_ptr<const Mesh>>::Read(mesh, description, reader);
        ASSERT_NE(mesh, nullptr);
        if (!seen.insert(mesh.get()).second) continue;  // the same gate in another part
        SCOPED_TRACE(file + ": " + mesh->Name());
        ASSERT_NE(mesh->FarVersion(), nullptr);
        MeshRenderer* r = Add("Shown", Shape("box", Vec3(1)), &white, Vec3(0));
        r->SetMesh(mesh);
        // Where the mesh is as many pixels across as its threshold, seen from the front.
        const float atThreshold = 2.0f * r->Cache().radius * pixelsPerUnit / mesh->FarBelowPixels();
        const auto lookFrom = [&](float distance) {
            cam->SetPosition(r->Cache().bounds.center - Vec3(0, 0, distance));
            return window_.Frame(engine_);
        };
        // A little nearer than the threshold, within the margin: coming from nearer the mesh
        // is drawn there, coming from farther the far version.
        const float between = atThreshold / (0.5f + 0.5f * Mesh::kNearAgainAbove);
        lookFrom(atThreshold * 0.5f);
        const Image nearImage = lookFrom(between);
        EXPECT_EQ(r->MeshSeenFrom(cam->Position(), pixelsPerUnit), mesh.get());
        lookFrom(atThreshold * 2.0f);
        const Image farImage = lookFrom(between);
        EXPECT_EQ(r->MeshSeenFrom(cam->Position(), pixelsPerUnit), mesh->FarVersion());
        const std::string name = "far_" + std::filesystem::path(file).stem().string();
        TestSupport::GlTestWindow::Save(nearImage, name + "_near");
        TestSupport::GlTestWindow::Save(farImage, name + "_far");
        const Coverage nearCover = CoverageOf(nearImage, camera_->backgroundColor);
        const Coverage farCover = CoverageOf(farImage, camera_->backgroundColor);
        ASSERT_GT(nearCover.pixels, 10) << "the mesh is on screen";
        EXPECT_NEAR(farCover.pixels, nearCover.pixels, 0.15f * static_cast<float>(nearCover.pixels));
        EXPECT_LT(glm::length(farCover.mean - nearCover.mean), 12.0f)
            << "mean colour near " << nearCover.mean.r << " " << nearCover.mean.g << " " << nearCover.mean.b
            << ", far " << farCover.mean.r << " " << farCover.mean.g << " " << farCover.mean.b;
        engine_.Destroy(&r->Node());
    }
}

TEST_F(RenderSceneTest, EveryVariantIsMadeOverTheFirstFramesWithoutAMarkOnThem) {
    SR_REQUIRE_GL(window_);
    SceneNode* cam = Node("Camera");
    camera_ = cam->AddComponent<Camera>();
    camera_->clearFlags = CameraClearFlags::SolidColor;
    camera_->backgroundColor = {0, 0, 0, 1};
    int frames = 0;
    while (!window_.Renderer().WarmedUp() && frames < 200) {
        const Image img = window_.Frame(engine_);
        ++frames;
        // The lower left pixel is where each variant is drawn once before the clear.
        const uint8_t* corner = img.At(0, img.height - 1);
        ASSERT_EQ(corner[0] + corner[1] + corner[2], 0) << "frame " << frames;
    }
    EXPECT_TRUE(window_.Renderer().WarmedUp());
    // A frame a variant, and no more: the loading screen's first seconds.
    EXPECT_LE(frames, 100);
}

TEST_F(RenderSceneTest, DissolveOneHidesTheObjectAndHalfwayShowsAnEdge) {
    SR_REQUIRE_GL(window_);
    SmallScene();
    light_->shadows = LightShadows::None;
    const Vec2i centre = PixelOf(*camera_, {0, 2.5f, -1.0f}, window_.Frame(engine_));
    const auto redness = [&](const Image& img) {
        const uint8_t* p = img.At(centre.x, centre.y);
        return static_cast<int>(p[0]) - (static_cast<int>(p[1]) + static_cast<int>(p[2])) / 2;
    };
    Material* own = box_->material();
    own->SetFloat("_DissolveAmount", 0.0f);
    const Image whole = window_.Frame(engine_);
    own->SetFloat("_DissolveAmount", 1.0f);
    const Image gone = window_.Frame(engine_);
    TestSupport::GlTestWindow::Save(gone, "dissolve_gone");
    EXPECT_GT(redness(whole), 80);
    EXPECT_LT(redness(gone), 20);

    // Halfway: some of the box is left, some is not.
    own->SetFloat("_DissolveAmount", 0.5f);
    const Image half = window_.Frame(engine_);
    TestSupport::GlTestWindow::Save(half, "dissolve_half");
    int red = 0, other = 0;
    for (int dy = -25; dy <= 25; dy += 5)
        for (int dx = -25; dx <= 25; dx += 5) {
            const uint8_t* p = half.At(centre.x + dx, centre.y + dy);
            (p[0] > 150 && p[1] < 90 ? red : other)++;
        }
    EXPECT_GT(red, 5);
    EXPECT_GT(other, 5);
    // The shared material the box was given is untouched.
    EXPECT_FALSE(boxMat_.HasFloat("_DissolveAmount"));
}

TEST_F(RenderSceneTest, TheFarClipPlaneCutsDistantThings) {
    SR_REQUIRE_GL(window_);
    SmallScene();
    // A big red block 150 units ahead, straight down the axis of a camera looking level.
    camera_->Node().SetEulerAngles({0, 0, 0});
    Add("Far", Shape("box", {40, 40, 4}), &boxMat_,
        camera_->Node().Position() + camera_->Node().Forward() * 150.0f);
    const Vec2i centre{window_.Width() / 2, window_.Height() / 2};
    camera_->farClipPlane = 200;
    RenderSystem::Get().Settings().fog = false;
    const Image seen = window_.Frame(engine_);
    camera_->farClipPlane = 100;
    const Image cut = window_.Frame(engine_);
    const uint8_t* a = seen.At(centre.x, centre.y);
    const uint8_t* b = cut.At(centre.x, centre.y);
    EXPECT_GT(a[0] - a[2], 80);
    EXPECT_LT(b[0] - b[2], 40);
}

class FixedDots : public BillboardSource {
public:
    const Material* BillboardMaterial() const override { return nullptr; }
    std::span<const Billboard> Billboards() const override { return dots; }
    std::vector<Billboard> dots;
};

class RecordingOverlay : public OverlayPass {
public:
    RecordingOverlay(int order, std::vector<int>& log) : order_(order), log_(log) {}
    int OverlayOrder() const override { return order_; }
    void DrawOverlay(int w, int h) override {
        log_.push_back(order_);
        width = w;
        height = h;
    }
    int width = 0, height = 0;

private:
    int order_;
    std::vector<int>& log_;
};

TEST_F(RenderSceneTest, BillboardsAndOverlaysAreDrawnAfterTheScene) {
    SR_REQUIRE_GL(window_);
    SmallScene();
    FixedDots dots;
    Billboard b;
    b.position = camera_->Node().Position() + camera_->Node().Forward() * 5.0f;
    b.size = 2;
    b.color = {0.1f, 0.2f, 1.0f, 1};
    dots.dots.push_back(b);
    std::vector<int> calls;
    RecordingOverlay late(10, calls), early(-5, calls);
    RenderSystem::Get().AddBillboardSource(&dots);
    RenderSystem::Get().AddOverlay(&late);
    RenderSystem::Get().AddOverlay(&early);
    const Image img = window_.Frame(engine_);
    RenderSystem::Get().RemoveBillboardSource(&dots);
    RenderSystem::Get().RemoveOverlay(&late);
    RenderSystem::Get().RemoveOverlay(&early);

    const uint8_t* c = img.At(window_.Width() / 2, window_.Height() / 2);
    EXPECT_GT(c[2], 200);
    EXPECT_LT(c[0], 90);
    EXPECT_EQ(window_.Renderer().LastStats().billboards, 1);
    EXPECT_EQ(calls, (std::vector<int>{-5, 10}));
    EXPECT_EQ(late.width, window_.Width());
    EXPECT_EQ(late.height, window_.Height());
}

// A block of text: one glyph whose atlas is solid inside, so the quad is filled edge to edge.
// One canvas of plain quads, handed over as the UI would: the left half of the screen in
// green, and a red square on the right clipped to the lower half of the screen.
class FixedCanvas : public CanvasSource {
public:
    FixedCanvas(int order, int id, std::vector<int>& log) : order_(order), id_(id), log_(log) {}
    int OverlayOrder() const override { return order_; }
    size_t PrepareCanvases(Vec2i size) override {
        log_.push_back(id_);
        drawable = size;
        return 1;
    }
    CanvasQuads BuildCanvas(size_t) override { return {vertices, batches}; }

    void Fill(Vec2i size) {
        const Vec2 s(size);
        Quad({0, 0}, {s.x * 0.5f, s.y}, {0, 200, 0, 255});
        Quad({s.x * 0.6f, s.y * 0.25f}, {s.x * 0.9f, s.y * 0.75f}, {220, 0, 0, 255});
        CanvasBatch& plain = batches.emplace_back();
        plain.quadCount = 1;
        CanvasBatch& clipped = batches.emplace_back();
        clipped.firstQuad = 1;
        clipped.quadCount = 1;
        clipped.clipped = true;
        clipped.clipMax = {s.x, s.y * 0.5f};
    }
    // An opaque panel of one plain quad, in a batch of its own.
    void Panel(Vec2 lo, Vec2 hi) {
        CanvasBatch& b = batches.emplace_back();
        b.firstQuad = static_cast<uint32_t>(vertices.size() / 4);
        b.quadCount = 1;
        Quad(lo, hi, {30, 60, 200, 255});
    }
    // A quad of the given kind, added to the canvas's one batch.
    void Add(Vec2 lo, Vec2 hi, CanvasVertexMode mode) {
        if (batches.empty()) batches.emplace_back();
        Quad(lo, hi, {200, 200, 200, 255});
        for (size_t v = vertices.size() - 4; v < vertices.size(); ++v) vertices[v].params[0] = uint8_t(mode);
        ++batches.back().quadCount;
    }
    Vec2i drawable{0};
    std::vector<CanvasVertex> vertices;
    std::vector<CanvasBatch> batches;

private:
    void Quad(Vec2 lo, Vec2 hi, std::array<uint8_t, 4> color) {
        for (Vec2 p : {lo, Vec2(lo.x, hi.y), hi, Vec2(hi.x, lo.y)}) {
            CanvasVertex& v = vertices.emplace_back();
            v.position = p;
            std::copy(color.begin(), color.end(), v.color);
        }
    }
    int order_, id_;
    std::vector<int>& log_;
};

TEST_F(RenderSceneTest, CanvasesAreDrawnAmongTheOverlaysByOrderWithTheirClips) {
    SR_REQUIRE_GL(window_);
    std::vector<int> calls;
    RecordingOverlay before(-5, calls), sameOrder(0, calls), after(10, calls);
    FixedCanvas canvas(0, 99, calls);
    canvas.Fill({window_.Width(), window_.Height()});
    RenderSystem& system = RenderSystem::Get();
    system.AddCanvasSource(&canvas);
    for (RecordingOverlay* o : {&after, &sameOrder, &before}) system.AddOverlay(o);
    const Image img = window_.Frame(engine_);
    system.RemoveCanvasSource(&canvas);
    for (RecordingOverlay* o : {&after, &sameOrder, &before}) system.RemoveOverlay(o);

    // A canvas goes after the passes of its own order.
    EXPECT_EQ(calls, (std::vector<int>{-5, 0, 99, 10}));
    EXPECT_EQ(canvas.drawable, Vec2i(window_.Width(), window_.Height()));
    EXPECT_EQ(window_.Renderer().Canvases().LastDrawCalls(), 2);
    const int w = window_.Width(), h = window_.Height();
    const auto expectColor = [&](int x, int yFromBottom, int r, int g, int b) {
        const uint8_t* p = img.At(x, h - 1 - yFromBottom);
        EXPECT_NEAR(p[0], r, 4) << x << "," << yFromBottom;
        EXPECT_NEAR(p[1], g, 4) << x << "," << yFromBottom;
        EXPECT_NEAR(p[2], b, 4) << x << "," << yFromBottom;
    };
    expectColor(w / 4, h / 2, 0, 200, 0);
    expectColor(w * 3 / 4, h * 2 / 5, 220, 0, 0);
    // Above the clip the square is cut off and the calm background shows.
    expectColor(w * 3 / 4, h * 3 / 5, 140, 199, 250);
}

// Says the lower part of the screen is covered (a share of its height), as an opaque
// panel's occluder would; all of it for a loading screen.
class LowerPartOccluder : public ScreenOccluder {
public:
    LowerPartOccluder(Vec2i size, float share) : size_(size), share_(share) {}
    bool OccludedRect(Vec2& min, Vec2& max) override {
        min = {0, 0};
        max = {static_cast<float>(size_.x), static_cast<float>(size_.y) * share_};
        return true;
    }

private:
    Vec2i size_;
    float share_;
};

// A panel over the whole screen, drawn while this lives.
struct WholeScreenPanel {
    explicit WholeScreenPanel(Vec2i size) {
        canvas.Panel({0, 0}, Vec2(size));
        RenderSystem::Get().AddCanvasSource(&canvas);
    }
    ~WholeScreenPanel() { RenderSystem::Get().RemoveCanvasSource(&canvas); }
    std::vector<int> log;
    FixedCanvas canvas{0, 1, log};
};

TEST_F(RenderSceneTest, TheOverdrawCountSaysHowOftenEachPixelIsShaded) {
    SR_REQUIRE_GL(window_);
    Material seeThrough{"toon", {1, 1, 1, 0.5f}};
    seeThrough.renderMode = MaterialRenderMode::Transparent;
    Material solid{"toon", {0.8f, 0.3f, 0.3f, 1}};
    SceneNode* cam = Node("Camera");
    camera_ = cam->AddComponent<Camera>();
    camera_->clearFlags = CameraClearFlags::SolidColor;
    // Cards far wider than the view, straight ahead of the camera.
    const PrimitiveMesh card = Shape("quad", {200, 200, 0});
    struct Case {
        const char* name;
        bool twoSeeThroughCards, panel, occluder;
        double expected;
    };
    for (const Case c : {
             // Neither hides the other: every pixel is shaded twice.
             Case{"two see-through cards", true, false, false, 2.0},
             // Nearer first, so the far one fails the depth test everywhere.
             Case{"two opaque cards", false, false, false, 1.0},
             // The panel is drawn over the card's lower half.
             Case{"a panel over a card", false, true, false, 1.5},
             // Where the panel is, the card is never shaded.
             Case{"a panel that says it covers", false, true, true, 1.0},
         }) {
        SCOPED_TRACE(c.name);
        Material* material = c.twoSeeThroughCards ? &seeThrough : &solid;
        MeshRenderer* near = Add("Near", card, material, {0, 0, 5});
        MeshRenderer* far = Add("Far", card, material, {0, 0, 8});
        std::vector<int> log;
        FixedCanvas canvas(0, 1, log);
        const Vec2i size(window_.Width(), window_.Height());
        if (c.panel) canvas.Panel({0, 0}, {static_cast<float>(size.x), static_cast<float>(size.y) * 0.5f});
        LowerPartOccluder occluder(size, 0.5f);
        RenderSystem& system = RenderSystem::Get();
        system.AddCanvasSource(&canvas);
        if (c.occluder) system.AddOccluder(&occluder);
        window_.Frame(engine_);
        EXPECT_NEAR(window_.Renderer().MeasureOverdraw(system), c.expected, 0.01);
        system.RemoveCanvasSource(&canvas);
        system.RemoveOccluder(&occluder);
        engine_.DestroyImmediate(near->Node());
        engine_.DestroyImmediate(far->Node());
    }
}

TEST_F(RenderSceneTest, WhatStandsOnTheGroundHidesItBeforeTheGroundIsShaded) {
    SR_REQUIRE_GL(window_);
    SmallScene();
    camera_->clearFlags = CameraClearFlags::SolidColor;
    RenderSystem& system = RenderSystem::Get();
    // The ground's nearest point is nearer than the box's, yet the box goes first: the ground
    // is then shaded only around it, and the box adds nothing to the count.
    window_.Frame(engine_);
    const double withBox = window_.Renderer().MeasureOverdraw(system);
    box_->SetEnabled(false);
    window_.Frame(engine_);
    const double groundAlone = window_.Renderer().MeasureOverdraw(system);
    EXPECT_GT(groundAlone, 0.5);
    EXPECT_NEAR(withBox, groundAlone, 0.002);
}

TEST_F(RenderSceneTest, APanelOverTheWholeScreenLeavesTheSceneAndItsShadowsUndrawn) {
    SR_REQUIRE_GL(window_);
    SmallScene();
    const Vec2i size(window_.Width(), window_.Height());
    const WholeScreenPanel panel(size);
    RenderSystem& system = RenderSystem::Get();
    LowerPartOccluder whole(size, 1.0f);
    LowerPartOccluder half(size, 0.5f);
    for (LowerPartOccluder* occluder : {&whole, &half}) {
        const bool all = occluder == &whole;
        SCOPED_TRACE(all ? "whole screen" : "lower half");
        system.AddOccluder(occluder);
        window_.Frame(engine_);
        const GlRenderer::Stats& stats = window_.Renderer().LastStats();
        EXPECT_EQ(stats.drawCalls == 0, all);
        EXPECT_EQ(stats.shadowDrawCalls == 0, all);
        EXPECT_GT(stats.canvasDrawCalls, 0);  // the panel itself still shows
        system.RemoveOccluder(occluder);
    }
}

// A loading screen about to open onto the scene has it drawn once under it, unseen, so that
// the first frame showing it draws nothing for the first time.
TEST_F(RenderSceneTest, ASceneAskedForUnderACoveringPanelIsDrawnThereOnceAndStaysHidden) {
    SR_REQUIRE_GL(window_);
    SmallScene();
    const Vec2i size(window_.Width(), window_.Height());
    const WholeScreenPanel panel(size);
    RenderSystem& system = RenderSystem::Get();
    LowerPartOccluder whole(size, 1.0f);
    system.AddOccluder(&whole);
    system.DrawSceneUnderCover();
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked ? "the frame asked for" : "the next");
        const Image img = window_.Frame(engine_);
        const GlRenderer::Stats& stats = window_.Renderer().LastStats();
        EXPECT_EQ(stats.drawCalls > 0, asked);
        EXPECT_EQ(stats.shadowDrawCalls > 0, asked);
        const uint8_t* middle = img.At(size.x / 2, size.y / 2);
        EXPECT_EQ((std::array<int, 3>{middle[0], middle[1], middle[2]}), (std::array<int, 3>{30, 60, 200}));
    }
    system.RemoveOccluder(&whole);
}

TEST_F(RenderSceneTest, ALowerRenderScaleDrawsTheSceneSmallerAndTheUiSharp) {
    SR_REQUIRE_GL(window_);
    SmallScene();
    std::vector<int> log;
    FixedCanvas canvas(0, 1, log);
    const int w = window_.Width(), h = window_.Height();
    // A panel over the left half, its edge in the middle of the screen.
    canvas.Panel({0, 0}, {static_cast<float>(w / 2), static_cast<float>(h)});
    RenderSystem::Get().AddCanvasSource(&canvas);
    auto& levels = RenderSystem::Get().Quality().levels;
    levels[1].renderScale = 0.5f;
    for (const int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        QualitySettings::SetQualityLevel(level);
        const Image img = window_.Frame(engine_);
        const Vec2i expected = level == 1 ? Vec2i(w / 2, h / 2) : Vec2i(w, h);
        EXPECT_EQ(window_.Renderer().LastStats().sceneSize, expected);
        // The box still shows on the right, stretched back to the whole screen.
        const Vec2i box = PixelOf(*camera_, box_->Node().Position() + Vec3(0.6f, 0, -1.0f), img);
        EXPECT_GT(img.At(box.x, box.y)[0], 110);
        EXPECT_LT(img.At(box.x, box.y)[1], 90);
        // The panel's edge is exact to the pixel at the screen's own size.
        for (int y : {h / 4, h / 2, h * 3 / 4}) {
            EXPECT_NEAR(img.At(w / 2 - 1, y)[2], 200, 4);
            EXPECT_NE(img.At(w / 2, y)[2], img.At(w / 2 - 1, y)[2]);
        }
    }
    RenderSystem::Get().RemoveCanvasSource(&canvas);
}

TEST_F(RenderSceneTest, SmallQuadsOfDifferentKindsShareADrawAndBigOnesKeepTheirOwn) {
    SR_REQUIRE_GL(window_);
    const float w = static_cast<float>(window_.Width()), h = static_cast<float>(window_.Height());
    const auto small = [](int i) {
        return std::pair{Vec2(10.0f + 12.0f * i, 10), Vec2(20.0f + 12.0f * i, 20)};
    };
    struct Case {
        const char* name;
        bool bigInTheMiddle;
        int draws;
    };
    const Texture blue(Image(4, 4, 0x0000ffffu));
    for (const Case c :
         {Case{"icons and their backs in turn", false, 1}, Case{"a panel between them", true, 3}}) {
        SCOPED_TRACE(c.name);
        std::vector<int> log;
        FixedCanvas canvas(0, 1, log);
        for (int i = 0; i < 6; ++i) {
            if (c.bigInTheMiddle && i == 3) canvas.Add({0, 0}, {w, h}, CanvasVertexMode::Texture);
            const auto [lo, hi] = small(i);
            canvas.Add(lo, hi, i % 2 ? CanvasVertexMode::Texture : CanvasVertexMode::Solid);
        }
        canvas.batches.back().texture = &blue;
        RenderSystem::Get().AddCanvasSource(&canvas);
        const Image img = window_.Frame(engine_);
        RenderSystem::Get().RemoveCanvasSource(&canvas);
        EXPECT_EQ(window_.Renderer().Canvases().LastDrawCalls(), c.draws);
        // Shared or not, each quad comes out as its own kind draws it: the plain ones in their
        // grey, the sprites in their grey times the blue picture (the panel covers those before it).
        for (int i = c.bigInTheMiddle ? 3 : 0; i < 6; ++i) {
            const uint8_t* p = img.At(15 + 12 * i, img.height - 1 - 15);
            const int rg = i % 2 ? 0 : 200;
            EXPECT_NEAR(p[0], rg, 4) << "quad " << i;
            EXPECT_NEAR(p[1], rg, 4) << "quad " << i;
            EXPECT_NEAR(p[2], 200, 4) << "quad " << i;
        }
    }
}

class FixedText : public WorldTextSource {
public:
    bool GetWorldText(WorldTextRun& out) override {
        out.anchor = anchor;
        out.scale = 0.01f;
        out.color = {0.1f, 0.2f, 1.0f, 1};
        out.atlas = {atlas.data(), 8, 8, 1, 12345};
        out.glyphs = glyphs;
        return true;
    }
    Vec3 anchor{0};
    std::vector<uint8_t> atlas = std::vector<uint8_t>(64, 255);
    std::vector<WorldGlyph> glyphs{{{-50, -25}, {50, 25}, {2, 2}, {6, 6}}};
};

TEST_F(RenderSceneTest, TextInTheSceneFacesTheCameraAndHidesBehindThings) {
    SR_REQUIRE_GL(window_);
    SmallScene();
    light_->shadows = LightShadows::None;
    box_->Node().SetActive(false);
    FixedText text;
    RenderSystem::Get().AddWorldText(&text);
    const auto blueWidth = [&](const Image& img, Vec2i at) {
        int width = 0;
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.At(x, at.y);
            width += p[2] > 200 && p[0] < 90 ? 1 : 0;
        }
        return width;
    };
    // Seen straight on and from 60 degrees to the side, the text is the same size on screen.
    int widths[2] = {};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        camera_->Node().SetEulerAngles({40, i * 60.0f, 0});
        text.anchor = camera_->Node().Position() + camera_->Node().Forward() * 6.0f;
        const Image img = window_.Frame(engine_);
        const Vec2i at = PixelOf(*camera_, text.anchor, img);
        widths[i] = blueWidth(img, at);
        EXPECT_EQ(window_.Renderer().LastStats().worldTextQuads, 1);
    }
    const float expected =
        1.0f / (2 * 6.0f * std::tan(30 * kDegToRad)) * static_cast<float>(window_.Height());
    EXPECT_NEAR(widths[0], expected, 3);
    EXPECT_NEAR(widths[1], widths[0], 2);

    // A box between the camera and the text hides it.
    box_->Node().SetActive(true);
    box_->Node().SetPosition(camera_->Node().Position() + camera_->Node().Forward() * 4.0f);
    const Image hidden = window_.Frame(engine_);
    TestSupport::GlTestWindow::Save(hidden, "world_text_hidden");
    EXPECT_EQ(blueWidth(hidden, PixelOf(*camera_, text.anchor, hidden)), 0);
    RenderSystem::Get().RemoveWorldText(&text);
}

TEST_F(RenderSceneTest, GpuCopiesGoWithTheirMeshes) {
    SR_REQUIRE_GL(window_);
    SmallScene();
    window_.Frame(engine_);
    const size_t before = window_.Renderer().Resources().LiveCount();
    {
        SceneNode* n = Node("Temporary");
        auto* r = n->AddComponent<MeshRenderer>();
        r->SetMesh(std::make_shared<const Mesh>(Shape("sphere", Vec3(1)).BuildData()));
        window_.Frame(engine_);
        EXPECT_EQ(window_.Renderer().Resources().LiveCount(), before + 1);
        engine_.Destroy(n);
    }
    window_.Frame(engine_);  // destroyed at the end of this frame
    window_.Frame(engine_);  // released at the start of this one
    EXPECT_EQ(window_.Renderer().Resources().LiveCount(), before);
}

}  // namespace
