#pragma once
// The scene's drawables as the renderer sees them: every enabled mesh renderer, light and
// camera of the engine, what other areas hand over to draw (billboards, text in the scene,
// overlay passes, canvases and the screen they cover), the render and quality settings, and the
// backend that draws them in the frame's Render phase. Headless there is no backend and nothing is drawn, but
// cameras still answer screen questions for the screen size given here.
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/render/CanvasBatches.h"
#include "platform/render/DrawHooks.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"

#include <utility>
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

    // Each of these is added when it is enabled and removed when it is disabled; adding twice
    // is harmless.
    void AddBillboardSource(BillboardSource* source);
    void RemoveBillboardSource(BillboardSource* source);
    void AddWorldText(WorldTextSource* source);
    void RemoveWorldText(WorldTextSource* source);
    void AddOccluder(ScreenOccluder* occluder);
    void RemoveOccluder(ScreenOccluder* occluder);
    void AddOverlay(OverlayPass* pass);
    void RemoveOverlay(OverlayPass* pass);
    void AddCanvasSource(CanvasSource* source);
    void RemoveCanvasSource(CanvasSource* source);

    const std::vector<MeshRenderer*>& Renderers() const { return renderers_; }
    const std::vector<Light*>& Lights() const { return lights_; }
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<BillboardSource*>& BillboardSources() const { return billboardSources_; }
    const std::vector<WorldTextSource*>& WorldTexts() const { return worldTexts_; }
    const std::vector<ScreenOccluder*>& Occluders() const { return occluders_; }
    // By ascending OverlayOrder, then in the order they were added.
    const std::vector<OverlayPass*>& Overlays() const { return overlays_; }
    // The same way; drawn after the overlay passes of the same order.
    const std::vector<CanvasSource*>& CanvasSources() const { return canvasSources_; }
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
    // Uploads `texture` now where something draws (see RenderBackend); headless, nothing.
    void PrepareTexture(const Texture& texture) const;
    // Has the next frame draw the scene even where a panel covers the whole screen, under it:
    // a loading screen about to open onto the scene has the GL driver's code for it made and
    // the shadows drawn then, not in the first frame that shows it. Once; the renderer takes it.
    void DrawSceneUnderCover() { sceneUnderCover_ = true; }
    bool TakeSceneUnderCover() { return std::exchange(sceneUnderCover_, false); }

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
    std::vector<BillboardSource*> billboardSources_;
    std::vector<WorldTextSource*> worldTexts_;
    std::vector<ScreenOccluder*> occluders_;
    std::vector<OverlayPass*> overlays_;
    std::vector<CanvasSource*> canvasSources_;
    RenderSettings settings_;
    QualityState quality_;
    Vec2i screenSize_{1080, 1920};
    RenderBackend* backend_ = nullptr;
    bool sceneUnderCover_ = false;
};

}  // namespace Platform
