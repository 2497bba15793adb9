#pragma once
// A stretch of a level built from primitives: ground, a winding road with coloured curbs,
// gate pairs, coins, obstacles, trees, a shoe and the podium, under a sun with soft shadows.
// It shows what the renderer does without any game code, for screenshots and benchmarks.
#include "platform/core/Scene.h"
#include "platform/render/Material.h"

#include <memory>
#include <vector>

namespace Platform {

class SceneNode;
class Camera;
class Light;
struct PrimitiveMesh;

class DemoScene {
public:
    // Builds into `scene`; the materials live as long as this object.
    explicit DemoScene(Scene& scene);

    Camera* camera = nullptr;
    Light* light = nullptr;
    SceneNode* shoe = nullptr;
    SceneNode* ground = nullptr;
    SceneNode* road = nullptr;

    Material* MakeMaterial(const char* name, ColorRGBA color, const char* shader = "toon");

private:
    SceneNode* Add(Scene& scene, const char* name, const PrimitiveMesh& mesh, Material* material,
                   const Vec3& position, const Vec3& euler = Vec3(0), SceneNode* parent = nullptr);
    std::vector<std::unique_ptr<Material>> materials_;
};

}  // namespace Platform
