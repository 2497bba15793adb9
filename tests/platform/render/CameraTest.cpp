// The camera's screen questions, in the left-handed world: right is right on screen, up is up.
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// Gives each test a camera at (0, 2, -10) with no rotation. It looks along +z, so a point's depth
// is its z plus 10.
class CameraTest : public TestSupport::EngineFixture {
protected:
    CameraTest() {
        SceneNode* n = Node("Camera");
        n->SetPosition({0, 2, -10});
        camera_ = n->AddComponent<Camera>();
    }
    Camera* camera_;
};

TEST_F(CameraTest, RightAndUpInTheWorldAreRightAndUpOnScreen) {
    EXPECT_EQ(Camera::main(), camera_);
    EXPECT_EQ(camera_->pixelWidth(), 1080);
    EXPECT_EQ(camera_->pixelHeight(), 1920);
    const Vec3 centre = camera_->WorldToViewportPoint({0, 2, 0});
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    // The z of a viewport point is the depth in world units, not a share of the screen.
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(camera_->WorldToViewportPoint({1, 2, 0}).x, 0.5f);
    EXPECT_GT(camera_->WorldToViewportPoint({0, 3, 0}).y, 0.5f);
    const Vec3 screen = camera_->WorldToScreenPoint({0, 2, 0});
    // Screen points are viewport points times the pixel size: 0.5 of 1080 is 540, and 0.5 of 1920
    // is 960.
    EXPECT_NEAR(screen.x, 540.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 960.0f, 1e-3f);

    // Turned to look right (+x), world z-forward now lies to the left on screen.
    camera_->Node().SetEulerAngles({0, 90, 0});
    EXPECT_LT(camera_->WorldToViewportPoint({10, 2, 1}).x, 0.5f);
}

TEST_F(CameraTest, ViewportPointsGoBackToTheWorldPointsTheyCameFrom) {
    // A turned camera and another screen size keep the round trip from passing just because the
    // view is lined up with the axes.
    camera_->Node().SetEulerAngles({20, -30, 0});
    RenderSystem::Get().SetScreenSize({720, 1280});
    for (const Vec3 p : {Vec3(1, 2, 3), Vec3(-4, 0.5f, 8), Vec3(0, 5, 20)}) {
        const Vec3 v = camera_->WorldToViewportPoint(p);
        // The depth in v.z is needed for the way back, since x and y alone only fix a ray.
        const Vec3 back = camera_->ViewportToWorldPoint(v);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
        const Vec3 s = camera_->WorldToScreenPoint(p);
        EXPECT_NEAR(glm::distance(camera_->ScreenToWorldPoint(s), p), 0.0f, 1e-3f);
    }
}

TEST_F(CameraTest, TheHighestDepthDrawsAndDisabledCamerasDoNot) {
    auto* overlay = Node("Other")->AddComponent<Camera>();
    overlay->depth = 5;
    EXPECT_EQ(Camera::main(), overlay);
    overlay->SetEnabled(false);
    EXPECT_EQ(Camera::main(), camera_);
    camera_->Node().SetActive(false);
    // With the overlay disabled and the other camera's node inactive, none is left, so callers
    // must expect nullptr.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, QualityLevelsAreClampedAndKeptPerEngine) {
    EXPECT_EQ(QualitySettings::Levels().size(), 4u);
    // Four levels have indices 0 to 3, so 9 becomes 3, and -2 below becomes 0.
    QualitySettings::SetQualityLevel(9);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    QualitySettings::SetQualityLevel(-2, false);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::Current().name, "Fastest");
    QualitySettings::SetLevels({{"Only", 256, 10, ShadowQuality::Disable}});
    // Index 0 is the only valid one in the new list of one level.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::Current().shadowResolution, 256);
}

}  // namespace
