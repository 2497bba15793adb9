/*
 * Steps every top-level tween once per Update phase and writes its value to a scene node or a
 * setter. A new entry waits in pending_ until Compact, run at the start of Step, moves it to
 * active_. Advance then takes an entry through Begin (reads the start values), PassAt (turns time
 * into a loop and a progress), Pose (writes the value) and Finish. A sequence is an entry too, and
 * RunPassTo drives its children through the same Advance and Pose. Ending or killing only sets the
 * state; the slot is freed at a later Compact, so references held further up the call stack stay
 * good while callbacks run.
 */
#include "platform/tween/TweenManager.h"

#include "platform/tween/TweenEntry.h"

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Platform {
namespace {
// Process-wide, so that a handle kept from an earlier engine never names a tween of this one.
uint64_t g_nextSerial = 0;

// Written so that t = 0 and t = 1 give the ends exactly.
Vec4 Mix(const Vec4& a, const Vec4& b, float t) {
    // The form a + (b - a) * t could miss b by a rounding error at t = 1.
    return a * (1 - t) + b * t;
}

// The shortest way from a to b; t = 1 lands on b itself.
Quat ShortestSlerp(const Quat& a, const Quat& b, float t) {
    // b and -b are the same rotation; the one whose dot product with a is not negative lies on the
    // short arc.
    const Quat to = glm::dot(a, b) < 0 ? -b : b;
    if (t == 0) return a;
    if (t == 1) return to;
    return glm::slerp(a, to, t);
}

// Height of the hops at linear progress t: `count` parabolas, each rising to 1 and landing at 0.
float HopHeight(float t, int count) {
    if (t <= 0 || t >= 1) return 0;
    // With 2 hops, t = 0.25 gives p = 0.5 and height 1; t = 0.5 gives p = 1, which the floor
    // brings to 0: the landing between the hops.
    float p = t * static_cast<float>(count);
    p -= std::floor(p);
    return 4 * p * (1 - p);
}

// A repeatable random number in [0, 1) for a shake's seed, point and axis.
float Noise(uint32_t seed, uint32_t point, uint32_t axis) {
    // Each point takes three consecutive numbers, one per axis, so no two axes of a shake share a
    // value.
    uint64_t z = (static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(point) * 3 + axis);
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    z ^= z >> 31;
    // The top 24 bits are what a float holds exactly, so the largest result is 16777215 / 16777216
    // and 1 is not reached.
    return static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
}

using namespace TweenKinds;
using State = TweenEntry::State;
using Item = SequenceItem;

// Capturer and Applier use the node unchecked for these kinds, so Capture and Pose ask here first
// and refuse a missing one. A kind newly added to the variant counts as driving a node unless it
// is listed here.
bool DrivesNode(const TweenEntry& e) {
    return !e.Is<Value>() && !e.Is<Call>() && !e.Is<Sequence>();
}

Vec3 NodePosition(const SceneNode& node, Space space) {
    return space == Space::Local ? node.LocalPosition() : node.Position();
}

void SetNodePosition(SceneNode& node, Space space, const Vec3& p) {
    if (space == Space::Local)
        node.SetLocalPosition(p);
    else
        node.SetPosition(p);
}

// A further pass of an incremental loop starts where the last one ended and changes as much again.
void Carry(Vec4& from, Vec4& to) {
    // Taken before `from` is overwritten: 2 to 5 becomes 5 to 8.
    const Vec4 change = to - from;
    from = to;
    to += change;
}

// The result depends on the arguments alone, so showing the same moment again gives the same
// offset. With vibrato 10 and 0.5 seconds there are 5 segments; t = 0.5 gives x = 2.5, halfway
// between point 2 (negative) and point 3 (positive), and point 2 is faded to 1 - 2/5 = 0.6 of its
// strength.
Vec3 ShakeOffset(const ShakeScale& k, double duration, float t) {
    // Random points that alternate in sign, one per shake, joined by straight lines; the
    // first and last are 0 so the shake starts and ends on the rest value. Randomness (0 to
    // 180 degrees) widens how far each point may fall short of the full strength.
    const int points = std::max(1, static_cast<int>(std::lround(k.vibrato * duration)));
    // 90 degrees gives 0.5, so each point lies between half and full strength; 0 gives full
    // strength at each point.
    const float spread = std::clamp(k.randomness, 0.0f, 180.0f) / 180.0f;
    auto point = [&](int i) {
        if (i <= 0 || i >= points) return Vec3(0);
        const float fade = k.fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(points) : 1;
        const float sign = (i & 1) ? 1.0f : -1.0f;
        Vec3 p;
        for (uint32_t axis = 0; axis < 3; ++axis)
            p[static_cast<int>(axis)] =
                sign * (1 - spread + spread * Noise(k.seed, static_cast<uint32_t>(i), axis));
        return p * k.strength * fade;
    };
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(points);
    // At t = 1, x equals `points`; holding i one lower makes f = 1 and lands on the last point,
    // which is 0.
    const int i = std::min(static_cast<int>(x), points - 1);
    const float f = x - static_cast<float>(i);
    return point(i) * (1 - f) + point(i + 1) * f;
}

// Reads the start values; false when the node it drives is gone.
struct Capturer {
    // May be null for a value, a call or a sequence, whose overloads do not touch it.
    SceneNode* node;
    bool relative;
    void operator()(Value& k) const {
        // A one-part value travels in x, where Applier reads it back.
        if (!k.hasFrom) k.from = k.getFloat ? Vec4(k.getFloat(), 0, 0, 0) : k.get();
        // Turns an amount into an end value: from 3 with a relative 2 ends at 5. Begin captures
        // once per entry, so the amount is not added twice.
        if (relative) k.to += k.from;
    }
    void operator()(Move& k) const {
        k.from = Vec4(NodePosition(*node, k.space), 0);
        if (relative) k.to += k.from;
    }
    void operator()(Jump& k) const {
        k.from = Vec4(NodePosition(*node, k.space), 0);
        if (relative) k.to += k.from;
    }
    void operator()(Scale& k) const {
        k.from = Vec4(node->LocalScale(), 0);
        if (relative) k.to += k.from;
    }
    // The strength is already an offset from the rest scale, so `relative` changes nothing here.
    void operator()(ShakeScale& k) const { k.rest = node->LocalScale(); }
    void operator()(Rotate& k) const {
        k.qFrom = k.space == Space::Local ? node->LocalRotation() : node->Rotation();
        const Vec3 angles = ToEuler(k.qFrom);
        if (k.turn == Turn::Quaternion) {
            // Multiplying on the right turns the node about its own axes as they stand at the
            // start.
            if (relative) k.qTo = k.qFrom * k.qTo;
        } else if (k.turn == Turn::Shortest) {
            // Going through one quaternion drops whole turns: 370 degrees about an axis ends where
            // 10 does.
            k.qTo = Euler(relative ? angles + Vec3(k.to) : Vec3(k.to));
        } else {
            // Here the angles themselves are kept for blending, so whole turns survive.
            k.from = Vec4(angles, 0);
            if (relative) k.to += k.from;
        }
    }
    void operator()(Call&) const {}
    void operator()(Sequence&) const {}
};

// Moves an incremental tween on by `passes` passes.
struct Incrementer {
    // More than 1 when a long step crosses several passes.
    int passes;
    void operator()(Value& k) const { Repeat(k.from, k.to); }
    void operator()(Move& k) const { Repeat(k.from, k.to); }
    void operator()(Scale& k) const { Repeat(k.from, k.to); }
    void operator()(Jump& k) const { Repeat(k.from, k.to); }
    void operator()(Rotate& k) const {
        Repeat(k.from, k.to);
        for (int i = 0; i < passes; ++i) {
            // The turn that takes qFrom to qTo, applied once more to qTo: 0 to 90 degrees about an
            // axis becomes 90 to 180.
            const Quat turn = k.qTo * glm::inverse(k.qFrom);
            k.qFrom = k.qTo;
            k.qTo = turn * k.qTo;
        }
    }
    // A shake ends each pass back on its rest value, so there is nothing to carry over.
    void operator()(ShakeScale&) const {}
    void operator()(Call&) const {}
    void operator()(Sequence&) const {}
    void Repeat(Vec4& from, Vec4& to) const {
        for (int i = 0; i < passes; ++i) Carry(from, to);
    }
};

// Shows the tween at eased progress `eased` (and clock progress `linear`).
struct Applier {
    SceneNode* node;
    double duration;
    // `linear` has no ease but is already reversed on a yoyo's backward pass.
    float eased, linear;
    void operator()(Value& k) const {
        const Vec4 v = Mix(k.from, k.to, eased);
        if (k.setFloat)
            k.setFloat(v.x);
        else
            k.set(v);
    }
    void operator()(Move& k) const {
        Vec3 p = Vec3(Mix(k.from, k.to, eased));
        // Bit 0 is x, bit 1 is y, bit 2 is z: a mask of 5 drives x and z. The other axes are read
        // back from the node at each step, so something else can move them meanwhile.
        if (k.axes != 7) {
            const Vec3 now = NodePosition(*node, k.space);
            for (int axis = 0; axis < 3; ++axis)
                if (!(k.axes & (1 << axis))) p[axis] = now[axis];
        }
        SetNodePosition(*node, k.space, p);
    }
    void operator()(Scale& k) const { node->SetLocalScale(Vec3(Mix(k.from, k.to, eased))); }
    void operator()(Rotate& k) const {
        const Quat q = k.turn == Turn::Euler ? Euler(Vec3(Mix(k.from, k.to, eased)))
                                             : ShortestSlerp(k.qFrom, k.qTo, eased);
        if (k.space == Space::Local)
            node->SetLocalRotation(q);
        else
            node->SetRotation(q);
    }
    void operator()(Jump& k) const {
        // The travel follows the ease; the hops follow the clock, like a thrown object.
        Vec3 p = Vec3(Mix(k.from, k.to, eased));
        // The hop height is 0 at both ends, so the jump still starts at `from` and lands on `to`.
        p.y += k.height * HopHeight(linear, k.hops);
        SetNodePosition(*node, k.space, p);
    }
    // Takes the clock progress, so the ease has no effect on a shake.
    void operator()(ShakeScale& k) const { node->SetLocalScale(k.rest + ShakeOffset(k, duration, linear)); }
    void operator()(Call&) const {}
    void operator()(Sequence&) const {}
};

// Lets Items() return a reference for kinds that have no timeline.
const std::vector<Item> kNoItems;
}  // namespace

const std::vector<SequenceItem>& TweenEntry::Items() const {
    const Sequence* s = As<Sequence>();
    return s ? s->items : kNoItems;
}

// With no engine at construction, engine_ stays null and OnFrame asks for the current one on each
// frame.
TweenManager::TweenManager() : engine_(Engine::HasCurrent() ? &Engine::Current() : nullptr) {
    // Callbacks nested up to 16 deep are tracked without allocating.
    calling_.reserve(16);
}

// Defined here because destroying the unique_ptrs in entries_ needs the complete TweenEntry.
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Get() {
    return Engine::Current().GetSystem<TweenManager>();
}

// Unlike Get, this copes with having no current engine, so a handle can be used after its engine
// is gone.
TweenManager* TweenManager::Find() {
    return Engine::HasCurrent() ? Engine::Current().FindSystem<TweenManager>() : nullptr;
}

void TweenManager::OnFrame(FramePhase phase) {
    if (phase != FramePhase::Update) return;
    const TimeState& time = engine_ ? engine_->Time() : Engine::Current().Time();
    Step(time.deltaTime, time.unscaledDeltaTime);
}

TweenHandle TweenManager::HandleOf(const TweenEntry& e) {
    return {e.index, e.serial};
}

// --- stepping ------------------------------------------------------------------------------

void TweenManager::Step(float scaledDelta, float realDelta) {
    // Takes in the tweens made since the last step; one made by a callback below waits for the
    // next Step.
    Compact();
    // The list does not change in the loop: what callbacks make goes to pending_.
    for (size_t i = 0; i < active_.size(); ++i) {
        // Each entry has its own heap allocation, so this reference survives a callback that makes
        // tweens and grows entries_.
        TweenEntry& e = At(active_[i]);
        if (e.state != State::Alive || e.paused || e.nested) continue;
        // A tween whose target or link was destroyed is dropped without OnComplete.
        if (!LinksAlive(e)) {
            Drop(e);
            continue;
        }
        Advance(e, e.time + (e.realTime ? realDelta : scaledDelta), false);
    }
}

void TweenManager::Compact() {
    if (!compactDue_ && pending_.empty()) return;
    compactDue_ = false;
    active_.insert(active_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // Filters in place and keeps the order: 4 alive, 7 done, 9 alive becomes 4, 9. `kept` cannot
    // pass the read position, so no index is overwritten before it is read.
    size_t kept = 0;
    for (uint32_t index : active_) {
        TweenEntry& e = At(index);
        // A nested entry belongs to its sequence, which frees it; a free one went with its sequence.
        if (e.state == State::Free || e.nested) continue;
        if (e.state == State::Alive)
            active_[kept++] = index;
        else
            Free(index);
    }
    active_.resize(kept);
}

void TweenManager::Free(uint32_t index) {
    SR_ASSERT(index < entries_.size() && At(index).state != State::Free, "only a used slot is freed");
    TweenEntry& e = At(index);
    // The children go first, while the item list still exists; the reset below destroys it.
    for (const Item& item : e.Items()) {
        if (item.childSerial == 0) continue;
        TweenEntry& child = At(item.child);
        // A slot that was already freed, or given to another tween, has a different serial and is
        // left alone.
        if (child.serial == item.childSerial) Free(item.child);
    }
    // Releases whatever the callbacks captured, and sets the serial to 0 so that old handles no
    // longer resolve.
    e = TweenEntry{};
    free_.push_back(index);
}

// Returns an entry whose kind is still an empty Value. The caller must fill in the kind, with its
// getter and setter if it is a value, before the next Step, because capturing calls them.
TweenEntry& TweenManager::Create(float duration, SceneNode* target) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
        SR_ASSERT(At(index).state == State::Free, "a slot on the free list is not in use");
    } else {
        index = static_cast<uint32_t>(entries_.size());
        entries_.push_back(std::make_unique<TweenEntry>());
        // Room for every slot to come free, so ending tweens never allocate in a step.
        if (free_.capacity() < entries_.size()) free_.reserve(entries_.size() * 2);
    }
    TweenEntry& e = At(index);
    e.index = index;
    // Incremented first, so 0 is free to mean "no tween" in a handle and "callback" in a sequence
    // item.
    e.serial = ++g_nextSerial;
    e.state = State::Alive;
    e.duration = Sanitize(duration, "tween duration");
    e.target = target;
    pending_.push_back(index);
    // Compact can then append pending_ to active_ inside a step without allocating.
    if (active_.capacity() < active_.size() + pending_.size())
        active_.reserve(2 * (active_.size() + pending_.size()));
    return e;
}

float TweenManager::Sanitize(float seconds, const char* what) {
    // NaN fails the first comparison and infinity the second test. A duration that falls back to 0
    // makes the tween jump to its end when it first plays.
    if (seconds >= 0 && std::isfinite(seconds)) return seconds;
    Log::Error(std::string("Tweens: ") + what + " " + std::to_string(seconds) +
               " is not a time in seconds; using 0");
    return 0;
}

TweenEntry* TweenManager::Resolve(TweenHandle handle) {
    if (handle.serial == 0 || handle.index >= entries_.size()) return nullptr;
    TweenEntry& e = At(handle.index);
    // The serial rejects a handle whose slot was reused; the state rejects a tween that has ended
    // but whose slot Compact has not yet freed.
    return e.serial == handle.serial && e.state == State::Alive ? &e : nullptr;
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    // Tweens still in pending_ count as well, since they are alive from Create on.
    auto count = [&](const std::vector<uint32_t>& list) {
        for (uint32_t index : list) {
            const TweenEntry& e = *entries_[index];
            if (e.state == State::Alive && !e.nested) ++n;
        }
    };
    count(active_);
    count(pending_);
    return n;
}

bool TweenManager::Running(const TweenEntry& e) {
    // A nested tween stays alive after finishing, because the sequence's next pass may play it
    // again; passDone keeps it out of the rest of this one.
    return e.state == State::Alive && !(e.nested && e.passDone);
}

bool TweenManager::LinksAlive(const TweenEntry& e) {
    // A handle that was set and no longer resolves is a destroyed object; an unset one is fine.
    if (e.target.Handle().index != 0 && !e.target) return false;
    if (e.link.Handle().index != 0 && !e.link) return false;
    return true;
}

bool TweenManager::Targets(const TweenEntry& e, const Object* target) {
    // Without this, a null target would match each tween that has no link.
    if (!target) return false;
    return static_cast<const Object*>(e.target.Get()) == target || e.link.Get() == target;
}

double TweenManager::Span(const TweenEntry& e) {
    // A delay of 0.5 and three loops of 2 seconds give 6.5; the delay is not repeated. An endless
    // tween counts as one loop.
    return e.delay + e.duration * std::max(e.loops, 1);
}

void TweenManager::Drop(TweenEntry& e) {
    if (e.state != State::Alive) return;
    // Set before the children are visited. The slot itself stays in use until Compact, so a caller
    // that still holds the entry can check its state. OnComplete does not run.
    e.state = State::Killed;
    compactDue_ = true;
    for (const Item& item : e.Items())
        if (item.childSerial != 0) Drop(At(item.child));
}

bool TweenManager::Invoke(TweenEntry& e, const std::function<void()>& callback) {
    // Records the address of the slot itself, which is how Replace knows that this function is
    // still running.
    calling_.push_back(&callback);
    callback();
    calling_.pop_back();
    if (!deferred_.empty()) {
        for (size_t i = 0; i < deferred_.size();) {
            Deferred& d = deferred_[i];
            // The slot may also be running further out, if the callback led back to itself; its
            // replacement then waits for the outer call to return. Replacements are applied in the
            // order they were made, so the last one for a slot stays.
            if (std::find(calling_.begin(), calling_.end(), d.slot) != calling_.end()) {
                ++i;
                continue;
            }
            *d.slot = std::move(d.callback);
            deferred_.erase(deferred_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // False means that the callback ended or killed the tween, and the caller must stop working on
    // it.
    return Running(e);
}

void TweenManager::Replace(std::function<void()>& slot, std::function<void()> callback) {
    // The function that is running must stay where it is until it returns.
    if (std::find(calling_.begin(), calling_.end(), &slot) != calling_.end()) {
        // Assigning now would destroy the running function and its captures; Invoke stores the new
        // one after the call returns.
        deferred_.push_back({&slot, std::move(callback)});
        return;
    }
    slot = std::move(callback);
}

// --- one tween -----------------------------------------------------------------------------

void TweenManager::Advance(TweenEntry& e, double time, bool toEnd) {
    // Stops a callback of the last step from finishing the tween a second time.
    if (e.ending) return;
    if (e.Is<Sequence>()) return AdvanceSequence(e, time, toEnd);
    e.time = time;
    // Nothing is read during the delay, so the start values are those found when it runs out.
    if (!toEnd && time < e.delay) return;
    if (!Begin(e)) return;
    // A delayed call has no value to show, so it ends as soon as its delay is over.
    if (e.Is<Call>()) return Finish(e);
    const Pass pass = PassAt(e, time - e.delay, toEnd);
    // Set before Pose and OnUpdate because both can run game code, which may try to complete this
    // tween.
    if (pass.last) e.ending = true;
    if (!Pose(e, pass)) return Drop(e);
    // If OnUpdate killed the tween, Finish and OnComplete are skipped.
    if (e.onUpdate && !Invoke(e, e.onUpdate)) return;
    if (pass.last) Finish(e);
}

bool TweenManager::Begin(TweenEntry& e) {
    if (e.started) return true;
    // Capturing before OnStart means that the callback cannot change the start values by moving
    // the node.
    if (!Capture(e)) {
        Drop(e);
        return false;
    }
    // Set before OnStart, so a Complete inside that callback does not begin the tween again. It
    // stays set across a sequence's passes: a nested tween reads its start values and runs OnStart
    // once.
    e.started = true;
    return !e.onStart || Invoke(e, e.onStart);
}

void TweenManager::Finish(TweenEntry& e) {
    e.ending = true;
    if (e.nested) {
        // Stays alive for later passes, so OnComplete of a nested tween runs again in each forward
        // pass that reaches its end.
        e.passDone = true;
    } else {
        // Changed before OnComplete runs, so inside that callback the tween's own handle no longer
        // resolves.
        e.state = State::Done;
        compactDue_ = true;
        // The children were kept alive for further passes; with none left, their handles must stop
        // resolving too.
        for (const Item& item : e.Items())
            if (item.childSerial != 0 && At(item.child).state == State::Alive)
                At(item.child).state = State::Done;
    }
    if (e.onComplete) Invoke(e, e.onComplete);
}

TweenManager::Pass TweenManager::PassAt(const TweenEntry& e, double played, bool toEnd) {
    Pass pass;
    // Also keeps the division below from dividing by zero. An endless tween of no length ends at
    // once.
    if (e.duration <= 0) {
        // Nothing to play: straight to the end of the last pass.
        pass.loop = e.loops > 0 ? e.loops - 1 : 0;
        pass.t = 1;
        pass.last = true;
        return pass;
    }
    // With a duration of 2 and 3 loops, 5 seconds played is 2.5 passes: loop 2, t = 0.5. At 6
    // seconds the loop would be 3, so it becomes loop 2 with t = 1, and last.
    const double passes = std::max(played, 0.0) / e.duration;
    const double whole = std::floor(passes);
    // Converting a double beyond the range of int is undefined, so the loop number is held at the
    // maximum.
    pass.loop =
        whole >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(whole);
    pass.t = passes - whole;
    // Completing an endless tween ends it at the end of the pass it is in.
    if (toEnd || (e.loops > 0 && pass.loop >= e.loops)) {
        if (e.loops > 0) pass.loop = e.loops - 1;
        pass.t = 1;
        pass.last = true;
    }
    return pass;
}

bool TweenManager::Capture(TweenEntry& e) {
    SceneNode* node = e.target.Get();
    // Checked before the visit, because Capturer uses the node without a test.
    if (DrivesNode(e) && !node) return false;
    std::visit(Capturer{node, e.relative}, e.kind);
    return true;
}

bool TweenManager::Pose(TweenEntry& e, const Pass& pass) {
    // Moves the ends on once for each pass since the one last shown: from loop 1 to loop 3 carries
    // twice.
    if (e.loopType == LoopType::Incremental && pass.loop > e.loopIndex)
        std::visit(Incrementer{pass.loop - e.loopIndex}, e.kind);
    e.loopIndex = pass.loop;
    float t = static_cast<float>(pass.t);
    // Reversed before the ease is applied, so the way back retraces the same curve: t = 0.25 is
    // shown as 0.75.
    if (e.loopType == LoopType::Yoyo && (pass.loop & 1)) t = 1 - t;
    SceneNode* node = e.target.Get();
    if (DrivesNode(e) && !node) return false;
    std::visit(Applier{node, e.duration, EaseValue(e.ease, t), t}, e.kind);
    return true;
}

// --- sequences -----------------------------------------------------------------------------

bool TweenManager::Forward(const TweenEntry& s, int loop) {
    // Pass 0 of a yoyo runs forward, pass 1 backward, and so on; other loop types run forward
    // throughout.
    return !(s.loopType == LoopType::Yoyo && (loop & 1));
}

void TweenManager::AdvanceSequence(TweenEntry& s, double time, bool toEnd) {
    s.time = time;
    if (!toEnd && time < s.delay) return;
    if (!Begin(s)) return;
    const Pass pass = PassAt(s, time - s.delay, toEnd);
    if (pass.last) s.ending = true;
    // Plays out each pass that the step crosses, so none of its callbacks or end values is
    // skipped. A 1-second sequence going from 0.9 to 2.3 finishes pass 0, runs all of pass 1, then
    // plays pass 2 up to 0.3.
    while (s.loopIndex < pass.loop) {
        if (!RunPassTo(s, Forward(s, s.loopIndex) ? s.duration : 0)) return;
        // Must come before StartPass, which takes the new pass's direction from loopIndex.
        ++s.loopIndex;
        StartPass(s);
    }
    const double along = pass.t * s.duration;
    // On a backward pass the position is mirrored: 0.3 into a 1-second pass is 0.7 on the
    // timeline.
    if (!RunPassTo(s, Forward(s, s.loopIndex) ? along : s.duration - along)) return;
    if (s.onUpdate && !Invoke(s, s.onUpdate)) return;
    if (pass.last) Finish(s);
}

bool TweenManager::RunPassTo(TweenEntry& s, double position) {
    SR_ASSERT(s.Is<Sequence>(), "only a sequence plays a timeline");
    // May be held across callbacks: the entry does not move, and BuildableSequence refuses to add
    // items after the start.
    Sequence& timeline = *s.As<Sequence>();
    std::vector<Item>& items = timeline.items;
    if (Forward(s, s.loopIndex)) {
        // Index loop and fresh lookups: the items are fixed once the sequence runs, but the
        // entries may be added to by callbacks.
        for (size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            // The items are sorted, so none after this one is due either.
            if (item.at > position) break;
            if (item.childSerial == 0) {
                if (item.fired) continue;
                // The loop starts from the first item at each step, so this mark is what limits a
                // callback to one run per pass. It is set before the call so that re-entry cannot
                // run it again.
                item.fired = true;
                if (item.callback) {
                    calling_.push_back(&item.callback);
                    item.callback();
                    calling_.pop_back();
                    if (!Running(s)) return false;
                }
                continue;
            }
            TweenEntry& child = At(item.child);
            if (!Running(child)) continue;
            if (!LinksAlive(child)) {
                Drop(child);
                continue;
            }
            const double local = position - item.at;
            // For an item at 1 with a span of 2, position 2.5 plays its time 1.5; position 3.5
            // plays time 2 and forces the end. `local` includes the child's own delay, and the
            // explicit end does not rely on sums of times matching exactly.
            Advance(child, std::min(local, item.span), local >= item.span);
            // A callback of the child may have ended or killed the whole sequence.
            if (!Running(s)) return false;
        }
    } else {
        // Played backwards: values only, latest first, so the earliest tween has the last word.
        for (size_t i = items.size(); i-- > 0;) {
            const Item& item = items[i];
            if (item.childSerial == 0) continue;
            TweenEntry& child = At(item.child);
            // A child that has not started has no start values to go back to.
            if (child.state != State::Alive || !child.started) continue;
            // The cursor is where the last step stopped. Going back from 3 to 2 touches the items
            // that overlap 2 to 3: one that starts at 3.5 was already rewound, and one that ends
            // at 1.5 is not reached yet.
            if (item.at > timeline.cursor || item.at + item.span < position) continue;
            if (!LinksAlive(child)) {
                Drop(child);
                continue;
            }
            // An item the step passed over completely is clamped to 0 and so put back to its
            // start.
            const double local = std::clamp(position - item.at, 0.0, item.span);
            child.time = local;
            const Pass pass =
                local <= child.delay ? Pass{} : PassAt(child, local - child.delay, local >= item.span);
            if (!Pose(child, pass)) Drop(child);
        }
    }
    // Read by the next backward step to find which items lie between the two positions.
    timeline.cursor = position;
    return Running(s);
}

void TweenManager::StartPass(TweenEntry& s) {
    SR_ASSERT(s.Is<Sequence>(), "only a sequence plays a timeline");
    Sequence& timeline = *s.As<Sequence>();
    const bool forward = Forward(s, s.loopIndex);
    // A yoyo pass begins where the one before it ended, so it has nothing to put back.
    if (forward && s.loopType != LoopType::Yoyo) {
        // Back to where the sequence began, latest first so the earliest start values win.
        for (size_t i = timeline.items.size(); i-- > 0;) {
            const Item& item = timeline.items[i];
            if (item.childSerial == 0) continue;
            TweenEntry& child = At(item.child);
            if (child.state != State::Alive || !child.started) continue;
            // If the first tween moves a node from 0 to 5 and the second from 5 to 9, posing the
            // second and then the first leaves the node at 0.
            if (!LinksAlive(child) || !Pose(child, Pass{})) Drop(child);
        }
    }
    for (Item& item : timeline.items) {
        item.fired = false;
        if (item.childSerial == 0) continue;
        TweenEntry& child = At(item.child);
        // Clears what would make Advance and RunPassTo skip the child in the new pass. `started`
        // is kept, so start values and OnStart are not repeated.
        child.time = 0;
        child.passDone = false;
        child.ending = false;
    }
    // A backward pass starts at the far end of the timeline.
    timeline.cursor = forward ? 0 : s.duration;
}

TweenEntry* TweenManager::BuildableSequence(TweenHandle sequence, const char* what) {
    TweenEntry* s = Resolve(sequence);
    // A handle that has ended or names another kind is ignored without a message; only a late
    // addition is logged.
    if (!s || !s->Is<Sequence>()) return nullptr;
    if (s->started) {
        Log::Error(std::string("TweenSequence::") + what +
                   ": the sequence has already started; nothing added");
        return nullptr;
    }
    return s;
}

namespace {
void AddItem(TweenEntry& s, Item item) {
    // Sorted by time; equal times keep the order they were added in.
    std::vector<Item>& items = s.As<Sequence>()->items;
    // upper_bound finds the place after any items with the same time, which keeps the order of
    // adding.
    auto at = std::upper_bound(items.begin(), items.end(), item.at,
                               [](double t, const Item& other) { return t < other.at; });
    const double end = item.at + item.span;
    items.insert(at, std::move(item));
    // The length is the latest end so far: an item at 3 with a span of 2 makes a 4-second sequence
    // last 5.
    s.duration = std::max(s.duration, end);
}
}  // namespace

void TweenManager::Insert(TweenHandle sequence, double at, bool atLastTween, TweenHandle tween,
                          const char* what) {
    TweenEntry* s = BuildableSequence(sequence, what);
    if (!s) return;
    TweenEntry* child = Resolve(tween);
    std::string problem;
    if (!child)
        problem = "the tween has ended or was never made";
    else if (child == s || child->Is<Sequence>() || child->Is<Call>())
        problem = "only tweens go into a sequence (use AppendCallback for calls)";
    else if (child->nested)
        problem = "the tween already belongs to a sequence";
    else if (child->started || child->time > 0)
        problem = "the tween has already started";
    if (!problem.empty()) {
        Log::Error(std::string("TweenSequence::") + what + ": " + problem + "; nothing added");
        return;
    }
    if (child->loops < 0) {
        Log::Error(std::string("TweenSequence::") + what +
                   ": a tween that loops for ever cannot end; playing it once");
        // Must come before Span is taken below, since the item needs a finite length.
        child->loops = 1;
    }
    Sequence& timeline = *s->As<Sequence>();
    // A negative time means after everything added so far.
    if (atLastTween)
        at = timeline.lastAt;
    else if (at < 0)
        at = s->duration;
    // The place a later call with atLastTween will use; callbacks do not change it.
    timeline.lastAt = at;
    // From here on Step passes over the tween and its sequence advances and frees it. Compact
    // takes its index off the lists, which is why one is requested.
    child->nested = true;
    compactDue_ = true;
    child->parent = s->index;
    // Pause ignores nested tweens, so a pause from before is cleared here.
    child->paused = false;
    // The span is fixed at this point, which is why SetDelay and SetLoops refuse a tween that is
    // already nested.
    AddItem(*s, Item{at, Span(*child), child->index, child->serial, false, {}});
}

void TweenManager::InsertCallback(TweenHandle sequence, double at, std::function<void()> callback,
                                  const char* what) {
    TweenEntry* s = BuildableSequence(sequence, what);
    if (!s) return;
    // A child serial of 0 marks the item as a callback; its span of 0 means that it lengthens the
    // sequence only if placed past the end.
    AddItem(*s, Item{at < 0 ? s->duration : at, 0, 0, 0, false, std::move(callback)});
}

void TweenManager::AppendInterval(TweenHandle sequence, float seconds, bool prepend, const char* what) {
    TweenEntry* s = BuildableSequence(sequence, what);
    if (!s) return;
    const float length = Sanitize(seconds, "interval");
    // Prepending shifts each item, and lastAt with them. Appending stores nothing but a longer
    // duration, so after 1 second added to a 4-second sequence the next append lands at 5.
    if (prepend) {
        Sequence& timeline = *s->As<Sequence>();
        for (Item& item : timeline.items) item.at += length;
        timeline.lastAt += length;
    }
    s->duration += length;
}

// --- kill and complete ---------------------------------------------------------------------

void TweenManager::CompleteEntry(TweenEntry& e) {
    if (!Running(e) || e.ending) return;
    if (e.nested) {
        // The child's length on the timeline is kept in its item. The child jumps to its end while
        // the sequence stays where it is, and passDone then keeps it out of the rest of the pass.
        for (const Item& item : At(e.parent).Items())
            if (item.childSerial == e.serial) return Advance(e, item.span, true);
        return;
    }
    // Forcing the end also skips a delay that is still running; Begin still reads the start values
    // and runs OnStart if that has not happened.
    Advance(e, e.time, true);
}

void TweenManager::KillEntry(TweenEntry& e, bool complete) {
    if (e.state != State::Alive) return;
    if (complete) {
        // Already on its way to the end within this step: let it finish.
        if (e.ending) return;
        CompleteEntry(e);
    }
    // Does nothing to a top-level tween that has just completed. A nested one is still alive after
    // completing, and this takes it out of later passes.
    Drop(e);
}

void TweenManager::KillMatching(std::vector<uint32_t>& list, const Object* target, bool all, bool complete) {
    // By index and up to the size at the start: completions may make new tweens, which stay.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // The index is read from the list each time, since a callback that makes a tween may
        // reallocate the list.
        TweenEntry& e = At(list[i]);
        if (e.state != State::Alive || e.nested) continue;
        if (all || Targets(e, target)) {
            KillEntry(e, complete);
            continue;
        }
        // The sequence itself does not match, so only its matching children are killed and the
        // rest plays on.
        const std::vector<Item>& items = e.Items();
        for (size_t k = 0; k < items.size(); ++k) {
            const Item& item = items[k];
            if (item.childSerial == 0) continue;
            TweenEntry& child = At(item.child);
            if (child.state == State::Alive && Targets(child, target)) KillEntry(child, complete);
        }
    }
}

void TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return;
    KillMatching(active_, target, false, complete);
    KillMatching(pending_, target, false, complete);
}

void TweenManager::KillAll(bool complete) {
    KillMatching(active_, nullptr, true, complete);
    KillMatching(pending_, nullptr, true, complete);
}

// --- the handles ---------------------------------------------------------------------------

namespace TweenDetail {
namespace {
TweenEntry* Live(TweenHandle h) {
    // Uses Find rather than Get, so calls on an empty handle, or on one that outlived its engine,
    // do nothing.
    TweenManager* m = h.serial ? TweenManager::Find() : nullptr;
    return m ? m->Resolve(h) : nullptr;
}
// Timing set once a tween is placed on a sequence's timeline would move it off its place.
bool Retimable(TweenEntry& e, const char* what) {
    if (!e.nested) return true;
    Log::Error(std::string("Tween::") + what + ": the tween belongs to a sequence; set it before adding it");
    return false;
}
}  // namespace

void SetEase(TweenHandle h, Ease ease) {
    // May change while the tween runs; the next Pose uses the new curve.
    if (auto* e = Live(h)) e->ease = ease;
}
void SetDelay(TweenHandle h, float seconds) {
    auto* e = Live(h);
    // Once started, the delay has been used up, and changing it would shift the time played.
    if (!e || e->started || !Retimable(*e, "SetDelay")) return;
    // A negative or non-finite delay becomes 0 without a message.
    e->delay = std::max(0.0f, seconds >= 0 && std::isfinite(seconds) ? seconds : 0.0f);
}
void SetLoops(TweenHandle h, int count, LoopType type) {
    auto* e = Live(h);
    if (!e || !Retimable(*e, "SetLoops")) return;
    // Any negative count means for ever, and 0 is raised to a single pass.
    e->loops = count < 0 ? -1 : std::max(count, 1);
    e->loopType = type;
}
void SetUpdate(TweenHandle h, bool realTime) {
    // Step reads this for top-level tweens; a nested one follows the clock of its sequence.
    if (auto* e = Live(h)) e->realTime = realTime;
}
void SetLink(TweenHandle h, const Object* target) {
    // When this object is destroyed the tween is dropped, and Kill with this object as its target
    // finds the tween.
    if (auto* e = Live(h)) e->link = Ref<Object>(const_cast<Object*>(target));
}
void SetRelative(TweenHandle h, bool relative) {
    auto* e = Live(h);
    // Refused after the start, when Capturer has already worked out the end value.
    if (e && !e->started) e->relative = relative;
}
void OnStart(TweenHandle h, std::function<void()> callback) {
    // Goes through Replace because a callback may replace itself while it is running.
    if (auto* e = Live(h)) TweenManager::Get().Replace(e->onStart, std::move(callback));
}
void OnUpdate(TweenHandle h, std::function<void()> callback) {
    if (auto* e = Live(h)) TweenManager::Get().Replace(e->onUpdate, std::move(callback));
}
void OnComplete(TweenHandle h, std::function<void()> callback) {
    if (auto* e = Live(h)) TweenManager::Get().Replace(e->onComplete, std::move(callback));
}
void Pause(TweenHandle h) {
    // A nested tween has no clock of its own to stop; its sequence is what can be paused.
    if (auto* e = Live(h); e && !e->nested) e->paused = true;
}
void Play(TweenHandle h) {
    if (auto* e = Live(h)) e->paused = false;
}
void Kill(TweenHandle h, bool complete) {
    if (auto* e = Live(h)) TweenManager::Get().KillEntry(*e, complete);
}
void Complete(TweenHandle h) {
    if (auto* e = Live(h)) TweenManager::Get().CompleteEntry(*e);
}
bool IsActive(TweenHandle h) {
    // True for a paused tween too, and for a nested one that has finished its current pass.
    return Live(h) != nullptr;
}
bool IsPlaying(TweenHandle h) {
    auto* e = Live(h);
    // True during the delay as well, since the tween's clock is already running.
    return e && !e->paused && !(e->nested && e->passDone);
}
}  // namespace TweenDetail

}  // namespace Platform
