/*
 * Plays a clip onto a node tree in two stages. Bind looks up each curve's node and property once
 * and stores the result, so Sample can go straight from curve to destination without searching.
 * Curves on the same node and kind share one target, where their axes are merged before the node
 * is written. CollectEvents works apart from the pose, on play time that is not wrapped, and needs
 * just the bound clip. The clip is held by plain pointer, so it must outlive the binding.
 */
#include "platform/anim/ClipSampler.h"

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {
// Slack on event times, so an event at 0.5 s is passed on the 30th frame of 1/60 s.
constexpr float kSlack = 1e-5f;

std::string ClipName(const AnimationClip& clip) {
    return clip.AssetPath().empty() ? std::string("(clip made in code)") : clip.AssetPath();
}

// "localPosition.y" -> kind and axis bits.
bool TransformProperty(std::string_view property, int& kind, uint8_t& axes) {
    struct Entry {
        std::string_view name;
        int kind;
    };
    // The numbers must match the order of ClipSampler::Kind, because Bind casts them straight to
    // it.
    static constexpr Entry kNames[] = {{"localPosition", 0}, {"localEulerAngles", 1}, {"localScale", 2}};
    for (const Entry& e : kNames) {
        if (!property.starts_with(e.name)) continue;
        const std::string_view rest = property.substr(e.name.size());
        kind = e.kind;
        // Scale alone may be named without an axis; 7 sets all three bits, so one curve scales
        // evenly.
        if (rest.empty() && e.kind == 2) {
            axes = 7;
            return true;
        }
        // The axis letter becomes a bit: ".x" gives 1, ".y" gives 2, ".z" gives 4.
        if (rest.size() == 2 && rest[0] == '.' && rest[1] >= 'x' && rest[1] <= 'z') {
            axes = static_cast<uint8_t>(1u << (rest[1] - 'x'));
            return true;
        }
        // A known name with any other ending, such as "localPosition" alone, is refused here, and
        // Bind then tries it as a component property.
        return false;
    }
    return false;
}
}  // namespace

// Forgetting the clip and root also makes the next Bind do its full work. The vectors keep their
// capacity, so what Reserve made is not lost.
void ClipSampler::Reset() {
    clip_ = nullptr;
    root_ = nullptr;
    targets_.clear();
    bindings_.clear();
}

// A curve adds at most one target and one binding, so the curve count bounds both lists.
void ClipSampler::Reserve(size_t curves) {
    targets_.reserve(curves);
    bindings_.reserve(curves);
    passed_.reserve(curves);
}

// Only Euler targets need this, since Sample reads position and scale from the node each time.
void ClipSampler::Recapture() {
    for (Target& t : targets_)
        if (SceneNode* n = t.node.Get(); n && t.kind == Kind::Euler) t.base = n->LocalEulerAngles();
}

// Returns an index and not a pointer, because targets_ may move its storage as later curves add to
// it.
int ClipSampler::TargetFor(SceneNode& node, Kind kind) {
    for (size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].node.Get() == &node && targets_[i].kind == kind) return static_cast<int>(i);
    Target t;
    t.node = &node;
    t.kind = kind;
    t.base = node.LocalEulerAngles();
    targets_.push_back(t);
    return static_cast<int>(targets_.size() - 1);
}

void ClipSampler::Bind(SceneNode& root, const AnimationClip* clip) {
    // The test compares pointers only, so curves edited inside the same clip are not bound again
    // unless Reset is called first.
    if (clip == clip_ && root_.Get() == &root) return;
    Reset();
    clip_ = clip;
    root_ = &root;
    if (!clip) return;
    for (size_t i = 0; i < clip->curves.size(); ++i) {
        const AnimationClipCurve& c = clip->curves[i];
        SceneNode* node = c.path.empty() ? &root : root.Find(c.path);
        if (!node) {
            Log::Error(ClipName(*clip) + ": no node '" + c.path + "' under '" + root.Path() + "'");
            continue;
        }
        Binding b;
        // Curves that fail to bind are skipped, so a binding's place in the list can differ from
        // its curve's index, which is therefore stored.
        b.curve = i;
        int kind = 0;
        if (TransformProperty(c.property, kind, b.axes)) {
            b.target = TargetFor(*node, static_cast<Kind>(kind));
        } else if (!AnimatedProperty::Resolve(*node, c.property, b.setter)) {
            Log::Error(ClipName(*clip) + ": '" + node->Path() + "' has no animatable property '" +
                       c.property + "'");
            continue;
        }
        bindings_.push_back(b);
    }
}

// Works in three passes: fill each target with starting values, lay the curve values over them,
// then write each node. Axes without a curve are thus written back with their starting value.
void ClipSampler::Sample(float clipTime) {
    if (!clip_) return;
    for (Target& t : targets_) {
        SceneNode* n = t.node.Get();
        if (!n) continue;
        switch (t.kind) {
            case Kind::Position:
                t.value = n->LocalPosition();
                break;
            case Kind::Euler:
                // Starting from the captured angles gives an axis without a curve the same value
                // in every call until Recapture, whatever was written to the node in between.
                t.value = t.base;
                break;
            case Kind::Scale:
                t.value = n->LocalScale();
                break;
        }
    }
    for (const Binding& b : bindings_) {
        // The clip may have lost curves since it was bound.
        if (b.curve >= clip_->curves.size()) continue;
        const float v = clip_->curves[b.curve].curve.Evaluate(clipTime);
        if (b.target >= 0) {
            Target& t = targets_[static_cast<size_t>(b.target)];
            // Bits 2 change y alone, bits 7 all three axes. If two curves drive the same axis, the
            // later one wins.
            for (int a = 0; a < 3; ++a)
                if (b.axes & (1u << a)) t.value[a] = v;
        } else if (Component* c = b.setter.component.Get()) {
            b.setter.write(*c, b.setter.key, v);
        }
    }
    for (const Target& t : targets_) {
        SceneNode* n = t.node.Get();
        if (!n) continue;
        switch (t.kind) {
            case Kind::Position:
                n->SetLocalPosition(t.value);
                break;
            case Kind::Euler:
                n->SetLocalEulerAngles(t.value);
                break;
            case Kind::Scale:
                n->SetLocalScale(t.value);
                break;
        }
    }
}

void ClipSampler::CollectEvents(float from, float to, bool fromStart, AnimationClip::WrapMode mode,
                                std::vector<const AnimationClipEvent*>& out) {
    out.clear();
    if (!clip_ || clip_->events.empty() || to < from) return;
    const float length = clip_->Length();
    const bool repeats =
        length > 0 && (mode == AnimationClip::WrapMode::Loop || mode == AnimationClip::WrapMode::PingPong);
    // The window leaves out its lower end and includes its upper one, both moved by the same
    // slack, so steps that join share no event and leave none out. The -1 lets events at 0 in.
    const float lowest = fromStart ? -1.0f : from + kSlack;
    const float highest = to + kSlack;
    passed_.clear();
    const int64_t firstPass = repeats ? static_cast<int64_t>(std::floor(std::max(from, 0.0f) / length)) : 0;
    // A step spans a frame, so only a clip far shorter than a frame crosses many passes.
    const int64_t lastPass =
        repeats ? std::min(static_cast<int64_t>(std::floor(highest / length)), firstPass + 64) : 0;
    for (int64_t k = firstPass; k <= lastPass; ++k) {
        const bool backward = mode == AnimationClip::WrapMode::PingPong && (k % 2) == 1;
        for (const AnimationClipEvent& e : clip_->events) {
            // An event set beyond the clip's end is passed at the end instead of being lost.
            const float inPass = std::clamp(e.time, 0.0f, length);
            const float at = static_cast<float>(k) * length + (backward ? length - inPass : inPass);
            if (at <= lowest || at > highest) continue;
            // Kept in order as they come, equal times in clip order: a stable sort would
            // allocate its buffer in every step that passes an event.
            const auto later = std::upper_bound(passed_.begin(), passed_.end(), at,
                                                [](float t, const auto& p) { return t < p.first; });
            passed_.emplace(later, at, &e);
        }
    }
    // The pointers lead into the clip's own event list and hold only while that list is unchanged.
    for (auto& p : passed_) out.push_back(p.second);
}

}  // namespace Platform
