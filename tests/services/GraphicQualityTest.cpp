// The quality drop-down and the performance controller: what a fresh install, a choice and
// a failed performance check set, and what the store keeps.
#include "platform/anim/CameraBrain.h"
#include "platform/anim/VirtualCamera.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/PhysicsSettings.h"
#include "platform/render/QualitySettings.h"
#include "platform/store/PrefStore.h"
#include "platform/store/ScopedStore.h"
#include "platform/ui/Dropdown.h"
#include "services/GraphicQualityController.h"
#include "services/PerformanceController.h"
#include "support/EngineFixture.h"
#include "support/GameFixture.h"

using namespace Game;
using Platform::LightShadows;
using Platform::PhysicsSettings;
using Platform::PrefStore;
using Platform::QualitySettings;

namespace {

// What one quality level sets. The qualityLevel field is the GraphicQuality value plus one: Low is
// 0 in the enum and the store, and 1 here.
struct Column {
    LightShadows shadows;
    float farClip;
    int qualityLevel;
    int solverIterations;
    float contactOffset;
};
constexpr Column kLow{LightShadows::None, 100, 1, 3, 0.05f};
// Mid and High share their physics values and differ in shadows, far plane and level.
constexpr Column kMid{LightShadows::Hard, 150, 2, 6, 0.01f};
constexpr Column kHigh{LightShadows::Soft, 200, 3, 6, 0.01f};

class GraphicQualityTest : public TestSupport::EngineFixture {
protected:
    GraphicQualityTest() {
        light_ = Node("Sun")->AddComponent<Platform::Light>();
        camera_ = Node("GameCamera")->AddComponent<Platform::VirtualCamera>();
        // Something no column sets, so a change is visible.
        light_->shadows = LightShadows::Soft;
        // The columns use 100, 150 and 200, so 999 shows that no level has been applied yet.
        camera_->lens.farClipPlane = 999;
    }

    // The scene's order: the performance controller first, then the drop-down's controller.
    void Start() {
        performance_ = Node("Performance")->AddComponent<PerformanceController>();
        // Light and camera have to be set before the settings node is switched on below, because
        // the level is applied during that switch and not in a later frame.
        performance_->light = light_;
        performance_->mainCamera = camera_;
        Platform::SceneNode* settings = Node("QualityDropdown");
        // Off until the options and the drop-down are connected, so the controller wakes with a
        // complete list. The option order matters: positions 0, 1 and 2 are the values that get
        // stored.
        settings->SetActive(false);
        dropdown_ = settings->AddComponent<Platform::Dropdown>();
        dropdown_->AddOptions({"Low", "Mid", "High"});
        controller_ = settings->AddComponent<GraphicQualityController>();
        controller_->dropdown = dropdown_;
        settings->SetActive(true);
    }

    // The next run of the game: new components, the same store.
    void Restart() {
        // Destroyed at once rather than at the end of a frame, so the old pair is gone before
        // Start makes the new one.
        engine_.DestroyImmediate(performance_->Node());
        engine_.DestroyImmediate(controller_->Node());
        // Back to the values the constructor gives, with a level of 0 that no column uses;
        // otherwise the previous run's settings could pass for restored ones.
        light_->shadows = LightShadows::Soft;
        camera_->lens.farClipPlane = 999;
        QualitySettings::SetQualityLevel(0);
        Start();
    }

    // Reads the light, the camera and the global settings directly, with no frame in between, so
    // callers also check that a level takes effect immediately.
    void ExpectApplied(const Column& c) {
        EXPECT_EQ(light_->shadows, c.shadows);
        EXPECT_EQ(camera_->lens.farClipPlane, c.farClip);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.qualityLevel);
        EXPECT_EQ(PhysicsSettings::DefaultSolverIterations(), c.solverIterations);
        EXPECT_FLOAT_EQ(PhysicsSettings::DefaultContactOffset(), c.contactOffset);
    }

    Platform::ScopedStore store_;
    Platform::Light* light_;
    Platform::VirtualCamera* camera_;
    PerformanceController* performance_ = nullptr;
    Platform::Dropdown* dropdown_ = nullptr;
    GraphicQualityController* controller_ = nullptr;
};

TEST_F(GraphicQualityTest, AFreshInstallShowsAndAppliesMid) {
    std::vector<GraphicQuality> heard;
    auto listener = [&](GraphicQuality q) { heard.push_back(q); };
    // The address of the list serves as the subscriber's key. The event is static and the listener
    // refers to a local, so it must be unsubscribed before the test ends.
    GraphicQualityController::OnGraphicQualitySet.Subscribe(&heard, listener);
    Start();
    GraphicQualityController::OnGraphicQualitySet.Unsubscribe(&heard, listener);

    EXPECT_EQ(dropdown_->Value(), 1);
    EXPECT_EQ(GraphicQualityController::graphicQuality, GraphicQuality::Mid);
    // Comparing the whole list also proves that the level is announced exactly once.
    EXPECT_EQ(heard, std::vector<GraphicQuality>{GraphicQuality::Mid});
    ExpectApplied(kMid);
    // Reading the default stores nothing.
    EXPECT_FALSE(PrefStore::Current().HasKey(GraphicQualityController::QualityKey));
}

TEST_F(GraphicQualityTest, ChoosingLowAppliesStoresAndIsRestoredNextTime) {
    Start();
    dropdown_->SetValue(0);
    ExpectApplied(kLow);
    // The fallback of -1 keeps a missing key apart from a stored Low, which is 0.
    EXPECT_EQ(PrefStore::Current().GetInt(GraphicQualityController::QualityKey, -1), 0);
    EXPECT_EQ(GraphicQualityController::graphicQuality, GraphicQuality::Low);

    Restart();
    EXPECT_EQ(dropdown_->Value(), 0);
    ExpectApplied(kLow);

    // Calling the controller directly, without the drop-down, must apply and store just the same.
    controller_->UpdateQuality(GraphicQuality::High);
    ExpectApplied(kHigh);
    EXPECT_EQ(PrefStore::Current().GetInt(GraphicQualityController::QualityKey, -1), 2);
}

TEST_F(GraphicQualityTest, TheFarClipPlaneReachesTheCameraThatDraws) {
    Platform::SceneNode* real = Node("Main Camera");
    auto* camera = real->AddComponent<Platform::Camera>();
    real->AddComponent<Platform::CameraBrain>();
    PrefStore::Current().SetInt(GraphicQualityController::QualityKey, 0);
    Start();
    // The level sets the virtual camera's lens; the drawing camera gets the value when a frame
    // runs, hence one frame before each check.
    Frames(1);
    EXPECT_EQ(camera->farClipPlane, 100);
    controller_->UpdateQuality(GraphicQuality::High);
    Frames(1);
    EXPECT_EQ(camera->farClipPlane, 200);
}

TEST_F(GraphicQualityTest, AFailedPerformanceCheckDropsToLowWithoutStoringIt) {
    PrefStore::Current().SetInt(GraphicQualityController::QualityKey, 2);
    Start();
    ExpectApplied(kHigh);

    performance_->CheckPerformance(true);
    ExpectApplied(kHigh);
    // The drop to Low touches only the applied settings. The stored 2 and the static
    // graphicQuality stay High, so the player's choice is not overwritten by a slow run.
    performance_->CheckPerformance(false);
    ExpectApplied(kLow);
    EXPECT_EQ(PrefStore::Current().GetInt(GraphicQualityController::QualityKey, -1), 2);
    EXPECT_EQ(GraphicQualityController::graphicQuality, GraphicQuality::High);
}

TEST_F(GraphicQualityTest, AStoredLevelOutsideTheThreeChangesNothing) {
    PrefStore::Current().SetInt(GraphicQualityController::QualityKey, 7);
    // Level 0 belongs to no column, so finding it unchanged after Start shows that the stored 7
    // was ignored, and without an error.
    QualitySettings::SetQualityLevel(0);
    Start();
    EXPECT_EQ(light_->shadows, LightShadows::Soft);
    EXPECT_EQ(camera_->lens.farClipPlane, 999);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Platform::Log::ErrorCount(), 0u);
}

// The shipped game scene, loaded as the game starts: the level is in force as soon as the
// scene is there, before its first frame is drawn, and the settings card need not be opened.
class StartUpQualityTest : public TestSupport::GameFixture {
protected:
    StartUpQualityTest() { Platform::AssetCache::SetRoot(SR_SOURCE_ASSETS); }
};

TEST_F(StartUpQualityTest, TheStoredLevelOrMidOnAFreshInstallIsAppliedBeforeTheFirstFrame) {
    const struct {
        int stored;  // -1: a fresh install
        Column applied;
    } rows[] = {{-1, kMid}, {0, kLow}, {2, kHigh}};
    for (const auto& row : rows) {
        SCOPED_TRACE("stored " + std::to_string(row.stored));
        // The rows share one store, so the previous row's key must go; for -1 it then stays
        // absent, which is the fresh install.
        PrefStore::Current().DeleteAll();
        if (row.stored >= 0) PrefStore::Current().SetInt(GraphicQualityController::QualityKey, row.stored);
        QualitySettings::SetQualityLevel(0);
        // One solver iteration is in no column (they use 3 or 6), so a value left by the previous
        // row cannot satisfy the checks.
        PhysicsSettings::SetDefaultSolverIterations(1);
        // No frame is stepped after this load; whatever the checks find was applied by loading
        // alone.
        ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));

        Platform::SceneNode* sun = engine_.MainScene().Find("Sun");
        Platform::SceneNode* camera = engine_.MainScene().Find("Cameras/GameCamera");
        ASSERT_TRUE(sun && camera);
        EXPECT_EQ(sun->GetComponent<Platform::Light>()->shadows, row.applied.shadows);
        EXPECT_EQ(camera->GetComponent<Platform::VirtualCamera>()->lens.farClipPlane, row.applied.farClip);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), row.applied.qualityLevel);
        EXPECT_EQ(PhysicsSettings::DefaultSolverIterations(), row.applied.solverIterations);
        // Undoes the offset of one: Mid has level 2, which gives 1, the enum value of Mid.
        EXPECT_EQ(GraphicQualityController::graphicQuality,
                  static_cast<GraphicQuality>(row.applied.qualityLevel - 1));
        // Empties the scene so that the next row finds its own Sun and GameCamera, not this row's.
        engine_.MainScene().Clear();
    }
}

}  // namespace
