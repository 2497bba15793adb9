/*
 * Update takes the layers in index order: it adds the scaled frame time, samples the clip through
 * the layer's sampler, collects the events passed, enters the next state if the clip has ended,
 * and then dispatches the events. Play, OnEnable and the hand-over switch states through Enter,
 * which raises changes_; Update compares that counter after an event call to learn that a receiver
 * has switched something. Play, OnEnable and Update call EnsureLayers first, so that layers_
 * matches the controller.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace Platform {

namespace {
// Lets a clip end when the summed frame steps fall just short of its length through float
// rounding.
constexpr float kSlack = 1e-5f;
}

void Animator::Reflect(FieldVisitor& v) {
    v("controller", controller);
    v("speed", speed);
    v("updateMode", updateMode);
}

// Rebuilds the layers when the controller pointer or its layer count changes. They come back with
// state -1, so they play nothing until Play or OnEnable enters a state. Raising changes_ makes a
// running event loop in Update return before it touches a Layer that has been replaced.
void Animator::EnsureLayers() {
    if (builtFor_ == controller && layers_.size() == static_cast<size_t>(LayerCount())) return;
    builtFor_ = controller;
    layers_.clear();
    layers_.resize(static_cast<size_t>(LayerCount()));
    ++changes_;
}

// Gives null for a layer or state index out of range, including the -1 of a layer that has not
// entered a state.
const AnimatorState* Animator::StateOf(size_t layer) const {
    if (!controller || layer >= controller->layers.size() || layer >= layers_.size()) return nullptr;
    const int s = layers_[layer].state;
    const auto& states = controller->layers[layer].states;
    return s >= 0 && static_cast<size_t>(s) < states.size() ? &states[static_cast<size_t>(s)] : nullptr;
}

void Animator::Enter(size_t layer, int state, float time) {
    Layer& l = layers_[layer];
    l.state = state;
    l.time = time;
    // Only a start at 0 counts as from the start; a Play part-way into the clip does not.
    l.fromStart = time <= 0;
    l.reportedNext = false;
    l.entered = true;
    ++changes_;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    EnsureLayers();
    if (!controller) {
        ErrorOn(*this, std::string("Play(\"") + std::string(stateName) + "\") without a controller");
        return;
    }
    int found = -1;
    size_t index = 0;
    if (layer < 0) {
        for (size_t i = 0; i < controller->layers.size() && found < 0; ++i)
            if ((found = controller->layers[i].Find(stateName)) >= 0) index = i;
    } else if (static_cast<size_t>(layer) < controller->layers.size()) {
        index = static_cast<size_t>(layer);
        found = controller->layers[index].Find(stateName);
    }
    if (found < 0) {
        ErrorOn(*this,
                std::string("no state '") + std::string(stateName) + "' on layer " + std::to_string(layer));
        return;
    }
    const AnimationClip* clip = controller->layers[index].states[static_cast<size_t>(found)].clip;
    // A normalizedTime of 1.5 on a 2 s clip starts at 3 s; negative values start at 0, and so does
    // a state without a clip.
    Enter(index, found, std::max(normalizedTime, 0.0f) * (clip ? clip->Length() : 0.0f));
    // Keeps OnEnable from replacing this state with the default one; the next Update clears it.
    layers_[index].requested = true;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return controller && layer >= 0 && static_cast<size_t>(layer) < controller->layers.size() &&
           controller->layers[static_cast<size_t>(layer)].Find(stateName) >= 0;
}

std::string_view Animator::CurrentStateName(int layer) const {
    const AnimatorState* s = layer >= 0 ? StateOf(static_cast<size_t>(layer)) : nullptr;
    return s ? std::string_view(s->name) : std::string_view();
}

bool Animator::IsInState(int layer, std::string_view stateName) const {
    const AnimatorState* s = layer >= 0 ? StateOf(static_cast<size_t>(layer)) : nullptr;
    return s && s->name == stateName;
}

// The time is not wrapped, so a looping 2 s clip gives 1.5 after 3 s.
float Animator::NormalizedTime(int layer) const {
    const AnimatorState* s = layer >= 0 ? StateOf(static_cast<size_t>(layer)) : nullptr;
    if (!s || !s->clip || s->clip->Length() <= 0) return 0;
    return layers_[static_cast<size_t>(layer)].time / s->clip->Length();
}

void Animator::OnEnable() {
    if (events_.capacity() == 0) events_.reserve(8);
    EnsureLayers();
    // Without a controller layers_ is empty, so the dereference in the loop is never reached.
    for (size_t i = 0; i < layers_.size(); ++i)
        if (!layers_[i].requested) Enter(i, controller->layers[i].DefaultIndex(), 0);
}

void Animator::Update() {
    EnsureLayers();
    const float dt =
        (updateMode == UpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) *
        std::max(speed, 0.0f);
    Ref<Animator> self(this);
    for (size_t i = 0; i < layers_.size(); ++i) {
        Layer& l = layers_[i];
        l.requested = false;
        const AnimatorState* state = StateOf(i);
        if (!state || !state->clip) continue;
        const AnimationClip& clip = *state->clip;
        const float from = l.time;
        const float to = from + dt * std::max(state->speed, 0.0f);
        l.time = to;
        const AnimationClip::WrapMode mode = clip.wrapMode;
        const float length = clip.Length();
        const bool repeats =
            mode == AnimationClip::WrapMode::Loop || mode == AnimationClip::WrapMode::PingPong;
        // Looping and ping-pong clips never hand over, even when the state names a next one.
        const bool ends = !repeats && !state->next.empty() && to + kSlack >= length;
        l.sampler.Bind(Node(), &clip);
        if (l.entered) l.sampler.Recapture();
        l.entered = false;
        l.sampler.Sample(AnimationClip::WrapTime(ends ? length : to, length, mode));
        l.sampler.CollectEvents(from, ends ? length : to, l.fromStart, mode, events_);
        l.fromStart = false;
        // Enter raises changes_, so the hand-over comes before the counter is noted below; the
        // other way round, the first event would look like a switch and the rest would be dropped.
        if (ends) {
            const int next = controller->layers[i].Find(state->next);
            if (next >= 0) {
                Enter(i, next, 0);
            } else if (!l.reportedNext) {
                // The end condition holds again on later updates, so without this flag the error
                // would repeat every frame. Enter resets it.
                l.reportedNext = true;
                ErrorOn(*this, std::string("state '") + state->name + "' hands over to '" + state->next +
                                   "', which layer " + std::to_string(i) + " does not have");
            }
        }
        // A receiver may play another state or switch the player off; what is left of this
        // step then belongs to a play that is over.
        const uint64_t change = changes_;
        for (size_t e = 0; e < events_.size(); ++e) {
            DispatchAnimationEvent(Node(), clip, *events_[e]);
            // self is tested first, because the members may only be read while this component
            // still exists.
            if (!self || changes_ != change || !IsActiveAndEnabled()) return;
        }
    }
}

}  // namespace Platform
