#pragma once
// The manager's record of one tween, sequence or delayed call. Private to the tween module:
// only the manager, Tweens, DelayedCall and TweenSequence include this; game code holds
// handles (TweenControl) and never sees a record.
//
// What every kind shares (timing, loops, links, callbacks) lives in TweenEntry itself; what
// only one kind needs lives in that kind's small record, held in `kind`. A slot is reused
// for any kind: emplacing a record into the variant allocates nothing, except a sequence's
// timeline as it grows.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/tween/TweenControl.h"

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace Platform {

class SceneNode;

namespace TweenKinds {

// Whether a node tween works in world space or in its parent's space.
enum class Space : uint8_t { World, Local };
// How rotation tweens turn: towards a quaternion, towards Euler angles by the shortest
// way, or through the Euler angles themselves (so 505 degrees is more than a full turn).
enum class Turn : uint8_t { Quaternion, Shortest, Euler };

// Any value, through a getter and a setter (floats and vectors, packed in a Vec4).
// One-part values keep their own getter and setter (getFloat, setFloat, used when set):
// wrapping them in a packed one would allocate for every float tween.
struct Value {
    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;
    bool hasFrom = false;  // `from` was given, not read from the getter
    Vec4 from{0}, to{0};
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
};

struct Move {
    Space space = Space::World;
    uint8_t axes = 7;  // which of x, y, z it drives
    Vec4 from{0}, to{0};
};

struct Scale {
    Vec4 from{0}, to{0};
};

struct Rotate {
    Space space = Space::World;
    Turn turn = Turn::Quaternion;
    Vec4 from{0}, to{0};  // Euler angles (Turn::Euler; the target of Turn::Shortest)
    Quat qFrom{1, 0, 0, 0}, qTo{1, 0, 0, 0};
};

// Travels to `to` while hopping `hops` times up to `height`.
struct Jump {
    Space space = Space::World;
    float height = 0;
    int hops = 1;
    Vec4 from{0}, to{0};
};

// Shakes the local scale around its value at the start.
struct ShakeScale {
    Vec3 rest{1};
    Vec3 strength{0};
    int vibrato = 1;       // shakes per second
    float randomness = 0;  // degrees, 0 to 180
    bool fadeOut = true;   // the strength falls to 0 towards the end
    uint32_t seed = 0;
};

// A delayed call: nothing but its delay and OnComplete.
struct Call {};

// One place on a sequence's timeline: a tween (an entry owned by the sequence) or a callback.
struct SequenceItem {
    double at = 0;
    double span = 0;
    uint32_t child = 0;
    uint64_t childSerial = 0;  // 0 for a callback
    bool fired = false;        // the callback ran in this pass
    std::function<void()> callback;
};

struct Sequence {
    std::vector<SequenceItem> items;  // sorted by `at`
    double cursor = 0;                // position in the current pass
    double lastAt = 0;                // where the last tween was appended or inserted
};

}  // namespace TweenKinds

using TweenKind =
    std::variant<TweenKinds::Value, TweenKinds::Move, TweenKinds::Scale, TweenKinds::Rotate, TweenKinds::Jump,
                 TweenKinds::ShakeScale, TweenKinds::Call, TweenKinds::Sequence>;

struct TweenEntry {
    enum class State : uint8_t { Free, Alive, Done, Killed };

    uint32_t index = 0;
    uint64_t serial = 0;
    State state = State::Free;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    bool realTime = false;
    bool paused = false;
    bool started = false;   // start values read, OnStart ran
    bool ending = false;    // in its last step: a second Complete is a no-op
    bool nested = false;    // owned by the sequence `parent`
    bool passDone = false;  // nested: finished in the sequence's current pass
    int loops = 1;          // -1: for ever
    int loopIndex = 0;      // the pass last shown
    double duration = 0;    // one pass (sequences: the length of the timeline)
    float delay = 0;
    double time = 0;  // since the tween was made, its delay included
    uint32_t parent = 0;
    Ref<SceneNode> target;
    Ref<Object> link;
    std::function<void()> onStart, onUpdate, onComplete;
    TweenKind kind;

    template <class K>
    K* As() {
        return std::get_if<K>(&kind);
    }
    template <class K>
    const K* As() const {
        return std::get_if<K>(&kind);
    }
    template <class K>
    bool Is() const {
        return std::holds_alternative<K>(kind);
    }
    // A sequence's timeline; empty for every other kind.
    const std::vector<TweenKinds::SequenceItem>& Items() const;
};

}  // namespace Platform
