/*
 * Registers the render area's components and assets by type, after the math types. A type is
 * registered here only if it has its own line, under the component or the asset macro according to
 * its kind.
 */
#include "platform/render/RegisterTypes.h"

#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/math/RegisterTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RoadMesh.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace Platform {

void RegisterRenderTypes() {
    RegisterMathTypes();
    SR_REGISTER_COMPONENT(Camera);
    SR_REGISTER_COMPONENT(Light);
    SR_REGISTER_COMPONENT(MeshRenderer);
    SR_REGISTER_COMPONENT(RoadMesh);
    SR_REGISTER_ASSET(Material);
    SR_REGISTER_ASSET(Sprite);
    SR_REGISTER_ASSET(Texture);
}

}  // namespace Platform
