/*
 * Turns a property name on a node into a setter by asking a list of resolver functions in turn,
 * the first to return true winning. The material resolver is in the list from the start, so
 * registered ones are asked after it and cannot take over a name it accepts.
 */
#include "platform/anim/AnimatedProperty.h"

#include "platform/core/SceneNode.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <vector>

namespace Platform {
namespace {

bool ResolveMaterial(SceneNode& node, std::string_view property, AnimatedProperty::Setter& out) {
    constexpr std::string_view prefix = "material.";
    if (!property.starts_with(prefix)) return false;
    auto* renderer = node.GetComponent<MeshRenderer>();
    if (!renderer) return false;
    out.component = renderer;
    out.key = Material::PropertyToID(property.substr(prefix.size()));
    // The renderer's own copy, so a clip on one object does not recolour every other.
    out.write = [](Component& c, int id, float value) {
        static_cast<MeshRenderer&>(c).material()->SetFloat(id, value);
    };
    return true;
}

// Built on the first call, so a Register made while another source file's statics are being
// initialised already finds the list ready.
std::vector<AnimatedProperty::Resolver>& Resolvers() {
    static std::vector<AnimatedProperty::Resolver> list{&ResolveMaterial};
    return list;
}

}  // namespace

void AnimatedProperty::Register(Resolver resolver) {
    auto& list = Resolvers();
    if (std::find(list.begin(), list.end(), resolver) == list.end()) list.push_back(resolver);
}

bool AnimatedProperty::Resolve(SceneNode& node, std::string_view property, Setter& out) {
    for (Resolver r : Resolvers())
        if (r(node, property, out)) return true;
    return false;
}

}  // namespace Platform
