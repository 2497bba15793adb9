#include "platform/ui/UiRect.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/UiSystem.h"

namespace Platform {

void UiRect::Reflect(FieldVisitor& v) {
    v("anchorMin", anchorMin_);                // lower left anchor, fraction of the parent; (0.5, 0.5)
    v("anchorMax", anchorMax_);                // upper right anchor; (0.5, 0.5)
    v("anchoredPosition", anchoredPosition_);  // pivot relative to the anchors' point; (0, 0)
    v("sizeDelta", sizeDelta_);                // size beyond the anchors' span; (100, 100)
    v("pivot", pivot_);                        // the node's origin in its rectangle; (0.5, 0.5)
    v("offsetMin", authoredOffsetMin_, FieldFlags::NotSaved);  // optional: lower left inset; unset
    v("offsetMax", authoredOffsetMax_, FieldFlags::NotSaved);  // optional: upper right inset; unset
}

void UiRect::Awake() {
    if (!std::isnan(authoredOffsetMin_.x)) SetOffsetMin(authoredOffsetMin_);
    if (!std::isnan(authoredOffsetMax_.x)) SetOffsetMax(authoredOffsetMax_);
    // Cleared so a copy made from this live rect keeps its current place, not the authored one.
    authoredOffsetMin_ = authoredOffsetMax_ = Vec2(std::numeric_limits<float>::quiet_NaN());
    Place();
}

UiRect* UiRect::ParentRect() const {
    SceneNode* parent = Node().Parent();
    return parent ? FindUiPart<UiRect>(*parent, UiRole::Rect) : nullptr;
}

Rect UiRect::ParentArea(bool& has) const {
    UiRect* parent = ParentRect();
    has = parent != nullptr;
    return parent ? parent->GetRect() : Rect{};
}

Rect UiRect::ComputeRect(const Rect* parentRect) const {
    const Vec2 parentSize = parentRect ? parentRect->Size() : Vec2(0);
    const Vec2 size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Rect UiRect::GetRect() const {
    // A fitter or a layout group may be owed a change of size.
    UiSystem::LayOutIfOwed();
    bool has = false;
    const Rect parent = ParentArea(has);
    return ComputeRect(has ? &parent : nullptr);
}

Vec2 UiRect::AnchorReference(const Rect* parentRect) const {
    if (!parentRect) return Vec2(0);
    const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parentRect->Min() + anchor * parentRect->Size();
}

void UiRect::SyncFromNode(const Rect* parentRect) const {
    if (!synced_) return;
    const Vec3& lp = Node().LocalPosition();
    if (lp.x == written_.x && lp.y == written_.y) return;
    written_ = Vec2(lp.x, lp.y);
    anchoredPosition_ = written_ - AnchorReference(parentRect);
}

void UiRect::PlaceIn(const Rect* parentRect) {
    SyncFromNode(parentRect);
    const Vec2 want = AnchorReference(parentRect) + anchoredPosition_;
    const Vec3& lp = Node().LocalPosition();
    if (lp.x != want.x || lp.y != want.y) Node().SetLocalPosition(Vec3(want, lp.z));
    written_ = want;
    synced_ = true;
}

void UiRect::Place() {
    bool has = false;
    const Rect parent = ParentArea(has);
    PlaceIn(has ? &parent : nullptr);
}

void UiRect::SyncChain() const {
    UiSystem::LayOutIfOwed();
    if (UiRect* parent = ParentRect()) parent->SyncChain();
    const_cast<UiRect*>(this)->Place();
}

Vec2 UiRect::AnchoredPosition() const {
    UiSystem::LayOutIfOwed();
    bool has = false;
    const Rect parent = ParentArea(has);
    SyncFromNode(has ? &parent : nullptr);
    return anchoredPosition_;
}

void UiRect::SetAnchoredPosition(Vec2 v) {
    bool has = false;
    const Rect parent = ParentArea(has);
    SyncFromNode(has ? &parent : nullptr);
    anchoredPosition_ = v;
    PlaceIn(has ? &parent : nullptr);
}

// Anchors, pivot and size keep the anchored position, as they do when authored; the node
// moves to match. A caller that wants the node to stay puts its local position back.
void UiRect::SetAnchorMin(Vec2 v) {
    AnchoredPosition();
    anchorMin_ = v;
    Place();
}

void UiRect::SetAnchorMax(Vec2 v) {
    AnchoredPosition();
    anchorMax_ = v;
    Place();
}

void UiRect::SetPivot(Vec2 v) {
    AnchoredPosition();
    pivot_ = v;
    Place();
}

void UiRect::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    // Size alone does not move the pivot; children follow on the next layout.
}

Vec2 UiRect::OffsetMin() const {
    return AnchoredPosition() - sizeDelta_ * pivot_;
}

Vec2 UiRect::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (Vec2(1) - pivot_);
}

void UiRect::SetOffsetMin(Vec2 v) {
    const Vec2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    SetAnchoredPosition(anchoredPosition_ + offset * (Vec2(1) - pivot_));
}

void UiRect::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    SetAnchoredPosition(anchoredPosition_ + offset * pivot_);
}

void UiRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
    bool has = false;
    const Rect parent = ParentArea(has);
    const int i = static_cast<int>(axis);
    const float parentSize = has ? parent.Size()[i] : 0.0f;
    sizeDelta_[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
}

void UiRect::GetLocalCorners(Vec3 (&corners)[4]) const {
    const Rect r = GetRect();
    corners[0] = Vec3(r.xMin(), r.yMin(), 0);
    corners[1] = Vec3(r.xMin(), r.yMax(), 0);
    corners[2] = Vec3(r.xMax(), r.yMax(), 0);
    corners[3] = Vec3(r.xMax(), r.yMin(), 0);
}

void UiRect::GetWorldCorners(Vec3 (&corners)[4]) const {
    SyncChain();
    GetLocalCorners(corners);
    const Mat4& m = Node().LocalToWorld();
    for (auto& c : corners) c = Vec3(m * Vec4(c, 1));
}

Rect UiRect::WorldBounds() const {
    Vec3 c[4];
    GetWorldCorners(c);
    Vec2 lo(c[0]), hi(c[0]);
    for (auto& p : c) {
        lo = glm::min(lo, Vec2(p));
        hi = glm::max(hi, Vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

}  // namespace Platform
