// The demo scene in a real window: what a player would see is there and where it should be.
// Checked on colours that do not depend on exact shading; the pictures are saved under the
// build folder's screenshots/ for a look. Skipped when no GL display opens.
#include "platform/app/DemoScene.h"
#include "platform/app/DesktopDriver.h"
#include "platform/app/UiOccluder.h"
#include "platform/core/SceneNode.h"
#include "platform/math/SplinePath.h"
#include "platform/render/Camera.h"
#include "platform/render/GlDriverLeaks.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "support/EngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

using namespace Platform;

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const Image& img, Vec2i p) {
    const uint8_t* c = img.At(std::clamp(p.x, 0, img.width - 1), std::clamp(p.y, 0, img.height - 1));
    return {c[0], c[1], c[2]};
}

float Luma(Rgb c) {
    return 0.299f * static_cast<float>(c.r) + 0.587f * static_cast<float>(c.g) +
           0.114f * static_cast<float>(c.b);
}

float MeanLuma(const Image& img, Vec2i c, int r = 2) {
    float sum = 0;
    int n = 0;
    for (int y = c.y - r; y <= c.y + r; ++y)
        for (int x = c.x - r; x <= c.x + r; ++x) sum += Luma(At(img, {x, y})), ++n;
    return sum / static_cast<float>(n);
}

bool Near(Rgb c, Rgb want, int tolerance) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

// Counts the pixels of a screen rectangle (pixels, y up as on the canvas) that pass a test.
int CountIn(const Image& img, const Rect& screen, const std::function<bool(Rgb)>& test) {
    int n = 0;
    for (int y = static_cast<int>(screen.yMin()); y < static_cast<int>(screen.yMax()); ++y)
        for (int x = static_cast<int>(screen.xMin()); x < static_cast<int>(screen.xMax()); ++x)
            if (x >= 0 && x < img.width && y >= 0 && y < img.height && test(At(img, {x, img.height - 1 - y})))
                ++n;
    return n;
}

// Whether a ray meets a box, in front of its start and before `maxT`.
bool Hits(const Bounds& b, Vec3 from, Vec3 dir, float maxT) {
    float t0 = 0, t1 = maxT;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(dir[i]) < 1e-6f) {
            if (std::abs(from[i] - b.center[i]) > b.extents[i]) return false;
            continue;
        }
        float a = (b.center[i] - b.extents[i] - from[i]) / dir[i];
        float c = (b.center[i] + b.extents[i] - from[i]) / dir[i];
        if (a > c) std::swap(a, c);
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        if (t0 > t1) return false;
    }
    return true;
}

Bounds Grown(Bounds b, float by) {
    b.extents += Vec3(by);
    return b;
}

class DemoSceneTest : public TestSupport::EngineFixture {
protected:
    DemoSceneTest() : driver_(engine_) {
        DriverOptions o;
        o.hidden = true;
        o.vsync = false;
        o.width = 540;
        o.height = 960;
        if (!driver_.Open(o, &why_)) return;
        TestSupport::KeepGlDriverLoaded();
        open_ = true;
        demo_.emplace(engine_.MainScene());
    }

    // A few frames so the canvas is laid out and the confetti is flying, then the picture.
    Image Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step(1.0f / 60.0f);
        return Screenshot::Capture(RenderSystem::Get().ScreenSize());
    }
    // The same moment drawn again, as things stand now.
    Image Redraw() {
        driver_.Renderer()->RenderFrame(RenderSystem::Get());
        return Screenshot::Capture(RenderSystem::Get().ScreenSize());
    }
    static void Save(const Image& img, const std::string& name) {
        const char* dir = std::getenv("SR_BUILD_DIR");
        const std::filesystem::path folder = std::filesystem::path(dir && *dir ? dir : ".") / "screenshots";
        std::filesystem::create_directories(folder);
        img.SavePng((folder / (name + ".png")).string());
    }
    Vec2i PixelOf(const Vec3& world, const Image& img) const {
        const Vec3 v = demo_->camera->WorldToViewportPoint(world);
        return {static_cast<int>(v.x * static_cast<float>(img.width)),
                static_cast<int>((1.0f - v.y) * static_cast<float>(img.height))};
    }
    // The node's rectangle on screen, in pixels with y up.
    Rect ScreenRect(const char* path) {
        SceneNode* n = engine_.MainScene().Find(path);
        EXPECT_NE(n, nullptr) << path;
        const UiRect* r = n ? n->GetComponent<UiRect>() : nullptr;
        return r ? r->WorldBounds() : Rect{};
    }

    DesktopDriver driver_;
    std::string why_;
    bool open_ = false;
    std::optional<DemoScene> demo_;
};

#define SR_REQUIRE_DEMO()                                  \
    if (!open_) GTEST_SKIP() << "no GL display: " << why_; \
    ASSERT_TRUE(demo_->loaded) << "the demo scene did not load";

TEST_F(DemoSceneTest, ShowsAFullFrameWithTheRoadWhereItsPathRuns) {
    SR_REQUIRE_DEMO();
    const Image img = Frame(10);
    Save(img, "demo_scene");
    EXPECT_EQ(Log::ErrorCount(), 0u) << (Log::Errors().empty() ? "" : Log::Errors().front());

    // Not blank: many colours, and a sky that is not the ground.
    std::set<int> colours;
    for (int y = 0; y < img.height; y += 4)
        for (int x = 0; x < img.width; x += 4) {
            const Rgb c = At(img, {x, y});
            colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
    EXPECT_GT(colours.size(), 80u);
    int bluish = 0;
    for (int x = 0; x < img.width; x += 10) bluish += At(img, {x, 2}).b > At(img, {x, 2}).g ? 1 : 0;
    EXPECT_GT(bluish, img.width / 10 / 2) << "the top of the frame is sky";

    // Down the middle of the road, where no gate or confetti is in front, the surface is sand
    // coloured; a few units to the side it is grass.
    const auto sand = [](Rgb c) { return c.r > 170 && c.r > c.g && c.g > c.b && c.r - c.b > 40; };
    const auto* path = demo_->road->GetComponent<SplinePath>();
    int onRoad = 0, beside = 0, samples = 0;
    for (float z : {5.0f, 8.0f, 37.0f, 40.0f, 43.0f}) {
        // The path starts at z = -20 and runs nearly straight ahead.
        const SplineSample s = path->Evaluate(path->Travel(0, z + 20));
        const Vec3 side = glm::normalize(glm::cross(s.up, s.forward));
        ++samples;
        onRoad += sand(At(img, PixelOf(s.position, img))) ? 1 : 0;
        beside += sand(At(img, PixelOf(s.position + side * 5.5f - Vec3(0, 0.6f, 0), img))) ? 1 : 0;
    }
    EXPECT_GE(onRoad, samples - 1);
    EXPECT_EQ(beside, 0);
}

TEST_F(DemoSceneTest, ThingsShadowTheRoadOnlyWithShadowsOn) {
    SR_REQUIRE_DEMO();
    const Image first = Frame(10);
    const Rect panel = ScreenRect("Canvas/Panel");
    std::vector<const MeshRenderer*> renderers;
    for (const MeshRenderer* r : RenderSystem::Get().Renderers())
        if (&r->Node() != demo_->road && &r->Node() != demo_->ground) renderers.push_back(r);
    const Vec3 toSun = -demo_->light->Direction();
    const Vec3 eye = demo_->camera->Node().Position();

    // A spot on the road surface that something hides from the sun but nothing hides from
    // the camera, clear of the panel.
    const MeshRenderer* caster = nullptr;
    Vec3 spot{0};
    const auto* path = demo_->road->GetComponent<SplinePath>();
    for (float along = 0; along < 60 && !caster; along += 0.25f) {
        const SplineSample s = path->Evaluate(path->Travel(0, along));
        const Vec3 side = glm::normalize(glm::cross(s.up, s.forward));
        for (float lateral = -2.4f; lateral <= 2.4f && !caster; lateral += 0.1f) {
            const Vec3 point = s.position + side * lateral;
            const Vec2i px = PixelOf(point, first);
            if (px.x < 10 || px.x >= first.width - 10 || px.y < 10 ||
                first.height - px.y < static_cast<int>(panel.yMax()) + 10)
                continue;
            const MeshRenderer* shading = nullptr;
            bool seen = true;
            for (const MeshRenderer* r : renderers) {
                if (r->castShadows && Hits(Grown(r->bounds(), -0.1f), point, toSun, 100)) shading = r;
                const Vec3 toEye = eye - point;
                if (Hits(Grown(r->bounds(), 0.25f), point, glm::normalize(toEye), glm::length(toEye)))
                    seen = false;
            }
            if (shading && seen) caster = shading, spot = point;
        }
    }
    ASSERT_NE(caster, nullptr) << "no spot of the road in view lies in a shadow";

    demo_->light->shadows = LightShadows::None;
    const Image off = Frame();
    const Vec2i px = PixelOf(spot, off);
    caster->Node().SetActive(false);
    const Image offAlone = Frame();
    caster->Node().SetActive(true);
    demo_->light->shadows = LightShadows::Soft;
    const Image on = Frame();
    Save(off, "demo_shadows_off");
    Save(on, "demo_shadows_soft");
    // Without shadows the caster changes nothing there; with them the spot is clearly darker.
    SCOPED_TRACE("in the shadow of " + caster->Node().Path());
    EXPECT_NEAR(MeanLuma(off, px), MeanLuma(offAlone, px), 3.0f);
    EXPECT_LT(MeanLuma(on, px), MeanLuma(off, px) - 25.0f);
    EXPECT_EQ(driver_.Renderer()->LastStats().shadows, LightShadows::Soft);
}

TEST_F(DemoSceneTest, ThePanelIsWhereItsRectIsAndItsTitleIsReadableInside) {
    SR_REQUIRE_DEMO();
    const Image img = Frame(10);
    const Rect panel = ScreenRect("Canvas/Panel");
    const Rect title = ScreenRect("Canvas/Panel/Title");
    ASSERT_GT(panel.width, 100);
    ASSERT_GT(title.width, 100);

    // The panel's colour fills it (away from its rounded border and what sits on it), and
    // just above it is the scene again.
    const Rgb panelColour{0x3d, 0x2e, 0x6b};
    const float x = panel.xMin() + panel.width * 0.08f;
    const Rect inside{x, panel.yMin() + panel.height * 0.3f, 10, panel.height * 0.4f};
    const Rect above{x, panel.yMax() + 6, 10, 20};
    const auto isPanel = [&](Rgb c) { return Near(c, panelColour, 14); };
    EXPECT_GT(CountIn(img, inside, isPanel), inside.width * inside.height * 0.95f);
    EXPECT_EQ(CountIn(img, above, isPanel), 0);

    // The title's yellow: plenty inside its rectangle, none on the rest of the panel.
    const auto yellow = [](Rgb c) { return c.r > 215 && c.g > 185 && c.b < 140; };
    const int inTitle = CountIn(img, title, yellow);
    const int inPanel = CountIn(img, panel, yellow);
    EXPECT_GT(inTitle, static_cast<int>(title.width * title.height * 0.05f));
    EXPECT_EQ(inPanel - inTitle, 0);
    // Readable: separate letters along the middle of the line, not a smear.
    int runs = 0;
    bool inRun = false;
    const int row = img.height - 1 - static_cast<int>(title.Center().y);
    for (int px = static_cast<int>(title.xMin()); px < static_cast<int>(title.xMax()); ++px) {
        const bool on = yellow(At(img, {px, row}));
        runs += on && !inRun ? 1 : 0;
        inRun = on;
    }
    EXPECT_GE(runs, 8) << "letters of '"
                       << engine_.MainScene().Find("Canvas/Panel/Title")->GetComponent<TextLabel>()->text
                       << "'";
}

// The scene is not drawn behind the opaque panel, and the picture is the same for it.
TEST_F(DemoSceneTest, TheSceneIsNotDrawnBehindTheOpaquePanelAndThePictureIsTheSame) {
    SR_REQUIRE_DEMO();
    SceneNode* panel = engine_.MainScene().Find("Canvas/Panel");
    ASSERT_NE(panel, nullptr);
    auto* occluder = panel->GetComponent<UiOccluder>();
    ASSERT_NE(occluder, nullptr);
    GlRenderer& renderer = *driver_.Renderer();
    Frame(10);
    const Image lean = Redraw();
    const GlRenderer::Stats stats = renderer.LastStats();
    occluder->SetEnabled(false);
    const Image full = Redraw();
    EXPECT_EQ(renderer.LastStats().occludedPixels, 0);
    occluder->SetEnabled(true);

    const Rect r = ScreenRect("Canvas/Panel");
    EXPECT_GT(stats.occludedPixels, static_cast<int>(r.width * r.height * 0.5f));
    int differing = 0;
    for (size_t i = 0; i < lean.pixels.size(); ++i)
        differing += std::abs(lean.pixels[i] - full.pixels[i]) > 2 ? 1 : 0;
    EXPECT_EQ(differing, 0);

    // A panel one can see through hides nothing.
    panel->GetComponent<Graphic>()->color.a = 0.6f;
    Redraw();
    EXPECT_EQ(renderer.LastStats().occludedPixels, 0);
}

TEST_F(DemoSceneTest, ShowsTheDissolveTheConfettiAndThePriceOverTheShoe) {
    SR_REQUIRE_DEMO();
    const Image img = Frame(10);
    EXPECT_GT(driver_.Renderer()->LastStats().billboards, 10);

    // Half dissolved: within its outline some of the block is left and some is not.
    SceneNode* block = engine_.MainScene().Find("Dissolving");
    ASSERT_NE(block, nullptr);
    const Vec2i centre = PixelOf(block->Position(), img);
    int left = 0, gone = 0;
    for (int dy = -12; dy <= 12; dy += 3)
        for (int dx = -12; dx <= 12; dx += 3) {
            const Rgb c = At(img, centre + Vec2i(dx, dy));
            (c.b > c.g + 40 && c.r > c.g ? left : gone)++;
        }
    EXPECT_GT(left, 10);
    EXPECT_GT(gone, 10);

    // The price stands over the shoe, white with a dark outline, facing the camera.
    SceneNode* price = engine_.MainScene().Find("Shoe/Price");
    ASSERT_NE(price, nullptr);
    const Vec2i at = PixelOf(price->Position(), img);
    const Rect around{static_cast<float>(at.x - 45), static_cast<float>(img.height - at.y - 25), 90, 50};
    EXPECT_GT(CountIn(img, around, [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }), 60);
    EXPECT_GT(CountIn(img, around, [](Rgb c) { return c.r < 120 && c.g < 100 && c.b > c.g; }), 40);
}

}  // namespace
