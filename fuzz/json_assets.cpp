// Seeds: assets/templates/**/*.json assets/scenes/*.json assets/levels/*.json assets/data/*.json
// Seeds: assets/materials/*.json assets/clips/*.json assets/Resources/**/*.json assets/ui/**/*.json
// The JSON asset reader: one input read as a template, as a scene, as a data asset that
// names its own type (levels, settings, materials) and as the stage catalogue.
#include "FuzzAssets.h"
#include "levels/GameInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneNode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::AssetsRoot();
    const std::string tplPath = Fuzz::WriteInput("template.json", data, size);
    const std::string scenePath = Fuzz::WriteInput("scene.json", data, size);
    const std::string assetPath = Fuzz::WriteInput("asset.json", data, size);
    {
        // A fresh engine, so nothing of the last input is cached.
        Platform::Engine engine;
        if (auto* tpl = Platform::AssetCache::Load<Platform::NodeTemplate>(tplPath); tpl && tpl->Root())
            Platform::CopyNodeTree(*tpl->Root());
        Platform::SceneLoader::LoadInto(scenePath, engine.MainScene());
        Platform::AssetCache::Load<Platform::Asset>(assetPath);
    }
    RunnerTools::Scripts::GameInfo info;
    RunnerTools::Scripts::GameInfo::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz",
                                          info);
    Fuzz::ForgetReports();
    return 0;
}
