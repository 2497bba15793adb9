#pragma once
// The states an animation state player can be in: layers of named states, each playing a
// clip, with the state a layer starts in and, per state, the one that follows when its clip
// has played through (none: it holds its last pose, or loops if the clip loops).
//
//   { "type": "AnimatorController",
//     "layers": [ { "name": "Base", "defaultState": "Idle",
//                   "states": [ { "name": "Idle", "clip": {"asset": "clips/league_idle"} },
//                               { "name": "LeagueUp", "clip": {"asset": "clips/league_up"},
//                                 "next": "Idle" } ] } ] }
#include "platform/anim/AnimationClip.h"
#include "platform/core/Asset.h"
#include "platform/core/Reflection.h"

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct AnimatorState {
    std::string name;               // what Play() names; none by default
    AnimationClip* clip = nullptr;  // what plays in the state; none holds the pose as it is
    float speed = 1;                // play rate of this state; 1 by default
    std::string next;               // the state that follows the clip's end; none by default
    void Reflect(FieldVisitor& v) {
        v("name", name);
        v("clip", clip);
        v("speed", speed);
        v("next", next);
    }
};

struct AnimatorLayer {
    std::string name;                   // for the developer's eyes; none by default
    std::string defaultState;           // where the layer starts; the first state by default
    std::vector<AnimatorState> states;  // none by default
    void Reflect(FieldVisitor& v) {
        v("name", name);
        v("defaultState", defaultState);
        v("states", states);
    }
    // The index of a state by name, or -1.
    int Find(std::string_view stateName) const;
    int DefaultIndex() const;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorLayer> layers;  // applied in order, later layers over earlier ones; none by default

    void Reflect(FieldVisitor& v) override { v("layers", layers); }
};

}  // namespace Platform
