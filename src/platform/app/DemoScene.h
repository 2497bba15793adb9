#pragma once
// The engine's showcase, authored in assets/scenes/demo.json: a road swept along a winding
// path, gates, coins, obstacles, trees and a shoe with its price standing over it, under a
// sun with soft shadows; a block half dissolved, a confetti burst, and a panel with a
// title, a slider and a button. No game code: it shows what the engine draws, for
// screenshots and benchmarks. This loads it and finds the parts they move or look at.
#include <string>

namespace Platform {

class Scene;
class SceneNode;
class Camera;
class Light;

class DemoScene {
public:
    static constexpr const char* kAsset = "scenes/demo";

    // Loads the demo into `scene`; `loaded` is false (and the error log says why) when the
    // file is missing or broken.
    explicit DemoScene(Scene& scene);

    bool loaded = false;
    Camera* camera = nullptr;
    Light* light = nullptr;
    SceneNode* shoe = nullptr;
    SceneNode* ground = nullptr;
    SceneNode* road = nullptr;
};

}  // namespace Platform
