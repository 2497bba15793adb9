/*
 * Looks up a layer's states by name, the first match winning when names repeat.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/AssetCache.h"

namespace Platform {

int AnimatorLayer::Find(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorLayer::DefaultIndex() const {
    if (states.empty()) return -1;
    const int named = defaultState.empty() ? 0 : Find(defaultState);
    // A default name that no state has falls back to the first state.
    return named >= 0 ? named : 0;
}

}  // namespace Platform
