/*
 * Loads the demo scene and looks up the nodes and components its users need. The pointers are
 * borrowed from the scene. A failed load leaves them null.
 */
#include "platform/app/DemoScene.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"

namespace Platform {

DemoScene::DemoScene(Scene& scene) {
    if (!SceneLoader::LoadInto(kAsset, scene)) return;
    const auto find = [&](const char* path) {
        SceneNode* node = scene.Find(path);
        // Logs and carries on, so one run reports every missing node.
        if (!node) Log::Error(std::string(kAsset) + ": the demo has no node '" + path + "'");
        return node;
    };
    if (SceneNode* n = find("Main Camera")) camera = n->GetComponent<Camera>();
    if (SceneNode* n = find("Sun")) light = n->GetComponent<Light>();
    shoe = find("Shoe");
    ground = find("Ground");
    road = find("Road");
    loaded = camera && light && shoe && ground && road;
}

}  // namespace Platform
