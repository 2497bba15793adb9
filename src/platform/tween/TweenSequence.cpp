/*
 * Forwards each building step of a sequence to the manager, which owns the timeline; only the
 * handle is kept here. Every method does nothing when no manager is found, and returns a copy of
 * itself so that calls chain. A position is given in seconds from the start, or as -1 for the end
 * of what has been added.
 */
#include "platform/tween/TweenSequence.h"

#include "platform/tween/TweenManager.h"

namespace Platform {
namespace {
// Serial 0 marks an inert handle, so steps on a default-made sequence stop here.
TweenManager* Manager(const TweenHandle& h) {
    return h.serial ? TweenManager::Find() : nullptr;
}
}  // namespace

TweenSequence TweenSequence::Append(const Tween& tween) const {
    if (auto* m = Manager(Handle())) m->Insert(Handle(), -1, false, tween.Handle(), "Append");
    return *this;
}

// The flag picks the place, the last tween's own start; the 0 is not used as a time.
TweenSequence TweenSequence::Join(const Tween& tween) const {
    if (auto* m = Manager(Handle())) m->Insert(Handle(), 0, true, tween.Handle(), "Join");
    return *this;
}

// Clamped because a negative time would read as the append marker: -1 becomes 0, the start.
TweenSequence TweenSequence::Insert(float seconds, const Tween& tween) const {
    if (auto* m = Manager(Handle()))
        m->Insert(Handle(), std::max(seconds, 0.0f), false, tween.Handle(), "Insert");
    return *this;
}

TweenSequence TweenSequence::AppendInterval(float seconds) const {
    if (auto* m = Manager(Handle())) m->AppendInterval(Handle(), seconds, false, "AppendInterval");
    return *this;
}

TweenSequence TweenSequence::PrependInterval(float seconds) const {
    if (auto* m = Manager(Handle())) m->AppendInterval(Handle(), seconds, true, "PrependInterval");
    return *this;
}

TweenSequence TweenSequence::AppendCallback(std::function<void()> callback) const {
    if (auto* m = Manager(Handle())) m->InsertCallback(Handle(), -1, std::move(callback), "AppendCallback");
    return *this;
}

TweenSequence TweenSequence::InsertCallback(float seconds, std::function<void()> callback) const {
    if (auto* m = Manager(Handle()))
        m->InsertCallback(Handle(), std::max(seconds, 0.0f), std::move(callback), "InsertCallback");
    return *this;
}

}  // namespace Platform
