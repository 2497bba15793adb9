#include "services/GenericPool.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiImage.h"

#include <string>
#include <typeindex>

namespace Game {
namespace {

// A scene can only hold the kinds named here: one per component type worth pooling.
template <class T>
void RegisterPoolOf(const char* element) {
    Platform::ComponentRegistry::Register(
        std::string("GenericPool<") + element + ">", std::type_index(typeid(GenericPool<T>)),
        [] { return std::unique_ptr<Platform::Component>(new GenericPool<T>()); },
        Platform::FrameHooks::Of<GenericPool<T>>());
}

}  // namespace

void RegisterGenericPools() {
    RegisterPoolOf<Platform::UiImage>("UiImage");
    RegisterPoolOf<Platform::MeshRenderer>("MeshRenderer");
}
}  // namespace Game
