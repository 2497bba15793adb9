#pragma once
// The properties a clip can write beyond the transform. Each area that owns animatable
// components registers a resolver that turns a property name on a node into a setter
// (the engine's own: "material.<name>" on a mesh renderer). Resolving happens once, when a
// clip starts; writing is then a plain call per frame.
#include "platform/core/Ref.h"

#include <string_view>

namespace Platform {

class Component;
class SceneNode;

class AnimatedProperty {
public:
    struct Setter {
        Ref<Component> component;  // what is written
        void (*write)(Component& component, int key, float value) = nullptr;
        int key = 0;  // the resolver's own: an axis, a material property id
    };
    // Fills `out` when it knows `property` on `node`.
    using Resolver = bool (*)(SceneNode& node, std::string_view property, Setter& out);

    // Resolvers are tried in the order they were registered; registering twice is harmless.
    static void Register(Resolver resolver);
    static bool Resolve(SceneNode& node, std::string_view property, Setter& out);
};

}  // namespace Platform
