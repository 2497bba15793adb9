#pragma once
// The scene's drawables as the renderer sees them: every enabled mesh renderer, light and
// camera of the engine, the render and quality settings, and the backend that draws them in
// the frame's Render phase. Headless there is no backend and nothing is drawn, but cameras
// still answer screen questions for the screen size given here.
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"

#include <vector>

namespace Platform {

class MeshRenderer;
class Light;
class Camera;
class RenderBackend;

class RenderSystem : public EngineSystem {
public:
    // The current engine's.
    static RenderSystem& Get();

    void OnFrame(FramePhase phase) override;
    // After the other systems of the Render phase, which may still move things.
    int SystemOrder() const override { return 1000; }

    void Add(MeshRenderer* renderer);
    void Remove(MeshRenderer* renderer);
    void Add(Light* light);
    void Remove(Light* light);
    void Add(Camera* camera);
    void Remove(Camera* camera);

    const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
    const std::vector<Light*>& Lights() const { return lights_; }
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    // The enabled camera with the highest depth (the first such one); null if none.
    Camera* MainCamera() const;
    // The first enabled light; null if none.
    Light* MainLight() const;

    RenderSettings& Settings() { return settings_; }

    // Drawable size in pixels: the window's, or headless the same portrait 1080x1920 the
    // input's screen assumes.
    Vec2i ScreenSize() const { return screenSize_; }
    void SetScreenSize(Vec2i size);

    void SetBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* Backend() const { return backend_; }

    struct QualityState {
        std::vector<QualityLevel> levels = QualitySettings::DefaultLevels();
        int level = 2;
        bool lastApplyExpensive = true;
        int solverIterations = 6;
        float contactOffset = 0.01f;
    };
    QualityState& Quality() { return quality_; }

private:
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Camera*> cameras_;
    RenderSettings settings_;
    QualityState quality_;
    Vec2i screenSize_{1080, 1920};
    RenderBackend* backend_ = nullptr;
};

}  // namespace Platform
