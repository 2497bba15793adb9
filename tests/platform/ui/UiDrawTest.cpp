// Draws a panel with a button, its label and a slider through a real GL ES 3 context and
// checks the picture: each part's colour is where its rectangle is. Skips when no GL
// window can be made (no display and no offscreen driver).
#include "UiTestScene.h"
#include "platform/core/AssetCache.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRenderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

// The GL driver and the display libraries keep allocations for the life of the process,
// in libraries that are unloaded before sanitizer builds look for leaks; what they
// allocate while we set up and draw is not counted as ours.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
struct DriverAllocations {
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
};
#else
struct DriverAllocations {};
#endif

namespace Platform::Testing {
namespace {

constexpr int kWidth = 360, kHeight = 640;

class UiDrawTest : public UiTestScene {
protected:
    void SetUp() override {
        [[maybe_unused]] DriverAllocations driver;
        if (!OpenContext()) GTEST_SKIP() << "no GL ES 3 context: " << SDL_GetError();
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        gl_ = std::make_unique<GlRenderer>();
        std::string error;
        ASSERT_TRUE(gl_->Init(&error)) << error;
    }
    void TearDown() override {
        [[maybe_unused]] DriverAllocations driver;
        if (context_) {
            gl_.reset();
            glDeleteRenderbuffers(1, &color_);
            glDeleteFramebuffers(1, &fbo_);
            SDL_GL_DeleteContext(context_);
        }
        if (window_) SDL_DestroyWindow(window_);
        // The video subsystem stays up for the next test of the run.
    }

    bool OpenContext() {
        static const char* ready = InitVideo();
        if (!ready) return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        window_ = SDL_CreateWindow("ui test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        return context_ && SDL_GL_MakeCurrent(window_, context_) == 0;
    }

    // The desktop's display when there is one (Xvfb in CI), else the offscreen driver;
    // the name of the driver in use, or null.
    static const char* InitVideo() {
        for (const char* driver : {static_cast<const char*>(nullptr), "offscreen"}) {
            if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) continue;
            SDL_Window* probe = SDL_CreateWindow("probe", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            if (probe) {
                SDL_DestroyWindow(probe);
                return SDL_GetCurrentVideoDriver();
            }
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
        return nullptr;
    }

    // The drawn picture, bottom row first (as GL reads it).
    void Draw() {
        [[maybe_unused]] DriverAllocations driver;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.55f, 0.8f, 0.95f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        gl_->Canvases().Draw(UiSystem::Get().Renderer(), {kWidth, kHeight});
        pixels_.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    const uint8_t* At(int x, int y) const { return &pixels_[(static_cast<size_t>(y) * kWidth + x) * 4]; }
    const uint8_t* At(Vec2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    // Under the build folder (ctest sets it); not saved when run without one.
    void Save(const std::string& name) const {
        const char* dir = std::getenv("SR_BUILD_DIR");
        if (!dir) return;
        Image image(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) std::copy_n(At(0, kHeight - 1 - y), kWidth * 4, image.At(0, y));
        image.SavePng(std::string(dir) + "/" + name);
    }
    static void ExpectColor(const uint8_t* px, int r, int g, int b, int tolerance = 40) {
        EXPECT_NEAR(px[0], r, tolerance);
        EXPECT_NEAR(px[1], g, tolerance);
        EXPECT_NEAR(px[2], b, tolerance);
    }

    SceneNode* Sprite(SceneNode* parent, const char* name, const char* sprite, ColorRGBA color,
                      const RectSetup& setup) {
        SceneNode* n = Add(parent, name, setup);
        auto* image = n->AddComponent<UiImage>();
        image->sprite = AssetCache::Load<Platform::Sprite>(sprite);
        image->type = UiImage::Type::Sliced;
        image->color = color;
        return n;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint fbo_ = 0, color_ = 0;
    std::unique_ptr<GlRenderer> gl_;
    std::vector<uint8_t> pixels_;
};

TEST_F(UiDrawTest, PanelButtonLabelAndSliderAreDrawnWhereTheirRectanglesAre) {
    SceneNode* panel = Sprite(root, "Panel", "ui/panel", ColorRGBA(1, 0.93f, 0.75f, 1),
                              {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(-120, -300), Vec2(0)});
    SceneNode* button = Sprite(panel, "Play", "ui/button", ColorRGBA(0.2f, 0.45f, 1, 1),
                               {Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(640, 240), Vec2(0, 200)});
    button->AddComponent<Button>();
    SceneNode* labelNode = Add(button, "Label", {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0, -60), Vec2(0, 20)});
    auto* label = labelNode->AddComponent<TextLabel>();
    label->text = "PLAY";
    label->fontStyle = TextLabel::FontStyle::Bold;
    label->fontSize = 130;
    label->alignment = UiAlignment::MiddleCenter;
    label->color = ColorRGBA(1, 0.1f, 0.1f, 1);
    label->outlineColor = ColorRGBA(0.1f, 0.1f, 0.2f, 1);
    label->outlineWidth = 6;
    SceneNode* track = Sprite(panel, "Track", "ui/pill", ColorRGBA(0.55f, 0.55f, 0.6f, 1),
                              {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(720, 60), Vec2(0, 300)});
    SceneNode* fill = Sprite(track, "Fill", "ui/pill", ColorRGBA(0.2f, 0.85f, 0.3f, 1),
                             {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
    SceneNode* handle = Sprite(track, "Handle", "ui/circle", ColorRGBA(1),
                               {Vec2(0), Vec2(0, 1), Vec2(0.5f), Vec2(90, 30), Vec2(0)});
    handle->GetComponent<UiImage>()->type = UiImage::Type::Simple;
    handle->GetComponent<UiImage>()->preserveAspect = true;
    auto* slider = track->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<UiRect>();
    slider->handleRect = handle->GetComponent<UiRect>();
    slider->SetValueWithoutNotify(0.6f);

    ASSERT_NO_FATAL_FAILURE(Draw());
    Save("ui_draw_test.png");
    const float s = canvas->ScaleFactor();  // a third of the reference resolution
    EXPECT_NEAR(s, 1.0f / 3, 1e-5f);
    // One atlas and one font make one batch, drawn a run of one kind of quad at a time: each
    // sliced picture's plain middle, then its textured border; the label's text; small neighbours
    // of different kinds (on the slider) share a run.
    EXPECT_EQ(gl_->Canvases().LastDrawCalls(), 8);

    // The label's red is inside its rectangle (give or take its outline) and nowhere else.
    const Rect labelRect = Bounds(labelNode);
    int red = 0, strayRed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t* p = At(x, y);
            if (p[0] < 180 || p[1] > 90 || p[2] > 90) continue;
            const Vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const bool inside = c.x >= labelRect.xMin() - 3 && c.x <= labelRect.xMax() + 3 &&
                                c.y >= labelRect.yMin() - 3 && c.y <= labelRect.yMax() + 3;
            (inside ? red : strayRed)++;
        }
    EXPECT_GT(red, 300);
    EXPECT_EQ(strayRed, 0);

    // The button's blue beside the text, the panel's cream above the button, the fill's
    // green left of the handle, the track's grey right of it, the sky outside the panel.
    const Rect b = Bounds(button);
    ExpectColor(At(Vec2(b.xMin() + 20 * s * 3 / 3 + 8, b.Center().y + 20)), 51, 115, 255);
    ExpectColor(At(Vec2(b.Center().x, b.yMax() + 30)), 255, 237, 191);
    const Rect t = Bounds(track);
    ExpectColor(At(Vec2(t.xMin() + t.width * 0.3f, t.Center().y)), 51, 217, 77);
    ExpectColor(At(Vec2(t.xMin() + t.width * 0.85f, t.Center().y)), 140, 140, 153);
    ExpectColor(At(Vec2(t.xMin() + t.width * 0.6f, t.Center().y)), 255, 255, 255, 30);
    ExpectColor(At(5, kHeight / 2), 140, 204, 242, 5);

    // A label faded out to nothing is not drawn at all, and the rest looks the same.
    label->color.a = 0;
    label->outlineColor.a = 0;
    ASSERT_NO_FATAL_FAILURE(Draw());
    EXPECT_EQ(gl_->Canvases().LastDrawCalls(), 7);
    ExpectColor(At(Vec2(b.Center().x, b.yMax() + 30)), 255, 237, 191);
}

// The first frame draws every run with the program for every kind, later ones with a program
// of one kind each, warmed up in between: the picture is the same either way.
TEST_F(UiDrawTest, TheFirstDrawAndTheWarmUpLeaveThePictureAsLaterDrawsMakeIt) {
    SceneNode* panel = Sprite(root, "Panel", "ui/panel", ColorRGBA(1, 0.93f, 0.75f, 0.8f),
                              {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(-120, -300), Vec2(0)});
    SceneNode* labelNode = Add(panel, "Label", {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0, -900), Vec2(0, 300)});
    auto* label = labelNode->AddComponent<TextLabel>();
    label->text = "READY 123";
    label->fontSize = 110;
    label->alignment = UiAlignment::MiddleCenter;
    label->color = ColorRGBA(0.1f, 0.2f, 0.6f, 1);
    label->outlineColor = ColorRGBA(1, 1, 1, 1);
    label->outlineWidth = 4;
    Sprite(panel, "Dot", "ui/circle", ColorRGBA(0.9f, 0.3f, 0.2f, 1),
           {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(90, 90), Vec2(0, -400)});

    ASSERT_NO_FATAL_FAILURE(Draw());
    const std::vector<uint8_t> first = pixels_;
    {
        [[maybe_unused]] DriverAllocations driver;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        for (unsigned step = 0; step < GlCanvasRenderer::kWarmSteps; ++step)
            gl_->Canvases().WarmUp(step, {kWidth, kHeight}, true);
    }
    ASSERT_NO_FATAL_FAILURE(Draw());
    Save("ui_draw_first_and_later.png");
    int differing = 0;
    for (size_t i = 0; i < first.size(); ++i) differing += std::abs(first[i] - pixels_[i]) > 1;
    EXPECT_EQ(differing, 0);
    ExpectColor(At(5, kHeight / 2), 140, 204, 242, 5);
}

TEST_F(UiDrawTest, MasksClipAndFadeGroupsFade) {
    SceneNode* window = Sprite(root, "Window", "ui/white", ColorRGBA(1),
                               {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(300, 300), Vec2(0)});
    window->AddComponent<Mask>()->showMaskGraphic = false;
    Sprite(window, "Wide", "ui/white", ColorRGBA(1, 0, 0, 1),
           {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(900, 150), Vec2(0)});
    SceneNode* faded = Sprite(root, "Faded", "ui/white", ColorRGBA(0, 0, 1, 1),
                              {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(200, 200), Vec2(0, -600)});
    faded->AddComponent<FadeGroup>()->alpha = 0.5f;
    ASSERT_NO_FATAL_FAILURE(Draw());
    Save("ui_mask_test.png");
    const Vec2 c(kWidth / 2.0f, kHeight / 2.0f);
    ExpectColor(At(c), 255, 0, 0, 5);
    // 50 units right of the window's edge (150 from the centre) the wide bar is cut off.
    ExpectColor(At(c + Vec2(200.0f / 3, 0)), 140, 204, 242, 5);
    // Half the blue over the sky.
    ExpectColor(At(c + Vec2(0, -200)), 70, 102, 249, 6);
}

}  // namespace
}  // namespace Platform::Testing
