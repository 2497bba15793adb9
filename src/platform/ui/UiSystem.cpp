/*
 * Runs the UI by recursive walks over each canvas's node tree: one places rects, one emits quads,
 * one finds the node under a point. The three share the per-node part cache behind Parts, and hit
 * testing goes through canvases and children in the reverse of drawing order so that the topmost
 * node wins. Touches become pointer events early in the frame, and layout follows in LateUpdate or
 * stays owed until a reader asks for it. Handlers may change the tree while events run, so targets
 * are kept as handles and looked up again between calls.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiNodeParts.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiSpace.h"

#include <algorithm>

namespace Platform {
namespace {

// Components that are disabled do not count, so an event passes over them to an ancestor that can
// take it.
template <class T>
bool HasHandler(const SceneNode& node) {
    for (auto& c : node.Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<T*>(c.get())) return true;
    return false;
}

// The node an event goes to: the first from `node` up that has a component taking it.
template <class T>
SceneNode* FindHandler(SceneNode* node) {
    for (; node; node = node->Parent())
        if (HasHandler<T>(*node)) return node;
    return nullptr;
}

// Calls `method` on every running component of `node` that takes the event. Handles, as a
// handler may destroy or disable the others.
template <class T>
void Execute(SceneNode* node, std::vector<Ref<Component>>& scratch, void (T::*method)(PointerEventData&),
             PointerEventData& data) {
    if (!node) return;
    // The scratch list is used as a stack: a handler that sets off another event appends above
    // this call's entries, and the nested call cuts the list back to where it began. Entries are
    // reached by index because such growth can move the storage.
    const size_t start = scratch.size();
    for (auto& c : node->Components())
        if (dynamic_cast<T*>(c.get())) scratch.emplace_back(c.get());
    for (size_t i = start; i < scratch.size(); ++i) {
        Component* c = scratch[i].Get();
        // Checked just before each call, as an earlier handler in this loop may have destroyed or
        // disabled this one.
        if (!c || !c->IsActiveAndEnabled()) continue;
        (dynamic_cast<T*>(c)->*method)(data);
    }
    scratch.resize(start);
}

template <class T>
T* IfEnabled(T* part) {
    return part && part->Enabled() ? part : nullptr;
}

// Works from parent to child, since a child's anchors need the parent's finished rectangle. A node
// without an enabled rect passes null on, so its children are placed as if they had no parent
// rectangle.
void LayoutNode(UiSystem& ui, SceneNode& node, const Rect* parentRect) {
    // Only the parts layout uses: asking every part whether it is enabled costs more, on
    // every node of every frame, than the layout itself.
    const UiNodeParts parts = ui.Parts(node);
    Rect own;
    const Rect* childParent = nullptr;
    if (UiRect* rect = IfEnabled(parts.rect)) {
        rect->PlaceIn(parentRect);
        if (auto* fitter = IfEnabled(parts.fitter)) fitter->Fit();
        if (auto* layout = IfEnabled(parts.layout)) layout->Arrange();
        // Computed only after the fitter and the layout group have run, so the children are placed
        // against the fitted size and not the one PlaceIn started from.
        own = rect->ComputeRect(parentRect);
        childParent = &own;
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        SceneNode& child = *node.Child(i);
        if (child.ActiveSelf()) LayoutNode(ui, child, childParent);
    }
}

struct MeshWalk {
    UiSystem& ui;
    UiMesh& mesh;
    bool clipped = false;
    Rect clip;

    // Draws a node before its children, so later nodes land on top. Alpha multiplies down the
    // tree: a group of 0.5 inside another of 0.5 draws at 0.25, unless it ignores its parents and
    // starts again from its own 0.5.
    void Emit(SceneNode& node, const Rect* parentRect, float alpha) {
        const UiNodeParts parts = ui.Parts(node).Live();
        if (parts.group)
            alpha = parts.group->ignoreParentGroups ? parts.group->alpha : alpha * parts.group->alpha;
        // Ends the walk for the whole subtree, not just for this node.
        if (alpha <= 0.0f) return;
        // A node without a live rect draws nothing itself and does not clip, but its group's alpha
        // still reaches the children.
        if (!parts.rect) {
            for (size_t i = 0; i < node.ChildCount(); ++i)
                if (node.Child(i)->ActiveSelf()) Emit(*node.Child(i), nullptr, alpha);
            return;
        }
        const Rect rect = parts.rect->ComputeRect(parentRect);
        const Mat4& m = node.LocalToWorld();
        if (parts.graphic && (!parts.mask || parts.mask->showMaskGraphic))
            parts.graphic->PopulateMesh(mesh, m, rect, alpha);
        // The mask's own graphic is already emitted above, so it is cut by the outer clip but not
        // by its own. The outer clip is saved here and put back after the children, or the mask
        // would go on cutting its later siblings.
        const bool wasClipped = clipped;
        const Rect previous = clip;
        if (parts.mask) {
            const Rect bounds = UiSpace::TransformBounds(m, rect);
            // Nested masks only narrow the clip: 0..100 with 50..150 inside it leaves 50..100. The
            // clip is a screen-aligned box, so a rotated mask cuts by its bounds.
            clip = clipped ? clip.Intersect(bounds) : bounds;
            clipped = true;
            mesh.SetClip(&clip);
        }
        for (size_t i = 0; i < node.ChildCount(); ++i)
            if (node.Child(i)->ActiveSelf()) Emit(*node.Child(i), &rect, alpha);
        if (parts.mask) {
            clipped = wasClipped;
            clip = previous;
            mesh.SetClip(clipped ? &clip : nullptr);
        }
    }
};

// The system of the engine made last, so the walks need no lookup by type.
UiSystem* g_current = nullptr;

}  // namespace

// Registers the renderer as a canvas source and puts this system in front of the one made before
// it, which the destructor puts back.
UiSystem::UiSystem()
    : renderer_(std::make_unique<UiRenderer>(*this)), engine_(&Engine::Current()), previous_(g_current) {
    scratchHandlers_.reserve(16);
    g_current = this;
    // Made before us, so it is still there when we go (the engine ends its systems newest first).
    engine_->GetSystem<RenderSystem>().AddCanvasSource(renderer_.get());
}

UiSystem::~UiSystem() {
    // Without this, the static LayOutIfOwed would call into a destroyed system.
    if (owing_ == this) owing_ = nullptr;
    if (auto* render = engine_->FindSystem<RenderSystem>()) render->RemoveCanvasSource(renderer_.get());
    if (g_current == this) g_current = previous_;
}

UiSystem& UiSystem::Get() {
    Engine& engine = Engine::Current();
    // The shortcut holds only while the newest system belongs to the current engine; with several
    // engines alive the lookup by type decides.
    if (g_current && g_current->engine_ == &engine) return *g_current;
    return engine.GetSystem<UiSystem>();
}

// Returns a copy because callers keep it while recursing into children, and a child's first lookup
// can grow the vector. A changed parts version empties the whole cache.
UiNodeParts UiSystem::Parts(const SceneNode& node) {
    if (partsVersion_ != UiBehaviour::PartsVersion()) {
        parts_.clear();
        partsVersion_ = UiBehaviour::PartsVersion();
    }
    const uint32_t slot = node.UiSlot();
    // A node's slot can outlive the cache it was given for, so it is trusted only if the record
    // there names this very node. After a clear, a node still holding slot 7 in a list of 3 fails
    // the test and is given slot 3.
    if (slot < parts_.size() && parts_[slot].node == &node) {
        NodeRecord& record = parts_[slot];
        // A changed component count means the scan is out of date even though the parts version
        // has not moved.
        if (record.parts.componentCount != node.Components().size()) record.parts = UiNodeParts::Scan(node);
        return record.parts;
    }
    node.SetUiSlot(static_cast<uint32_t>(parts_.size()));
    parts_.push_back({&node, UiNodeParts::Scan(node)});
    return parts_.back().parts;
}

void UiSystem::OnFrame(FramePhase phase) {
    if (phase == FramePhase::EarlyUpdate)
        ReadTouches();
    else if (phase == FramePhase::LateUpdate) {
        if (layoutOnDemand_)
            owing_ = this;
        else
            UpdateLayout();
    }
    if (phase == FramePhase::EarlyUpdate && !glyphsWarm_) WarmUpGlyphs();
}

void UiSystem::WarmUpGlyphs() {
    // Only where something draws: headless, glyphs are drawn when a label asks for them.
    const RenderSystem* render = engine_->FindSystem<RenderSystem>();
    if (!render || !render->Backend()) return;
    if (!firstFrameSeen_) {
        firstFrameSeen_ = true;
        return;
    }
    constexpr int kGlyphsPerFrame = 8;
    bool more = false;
    // The call stands to the left of the || so that the bold font gets its share even while the
    // regular one has glyphs left. The warm-up ends in the first frame where neither font reports
    // more; a missing font counts as done.
    for (bool bold : {false, true})
        if (Font* font = Font::Default(bold)) more = font->WarmUpAscii(kGlyphsPerFrame) || more;
    glyphsWarm_ = !more;
}

void UiSystem::ReadTouches() {
    InputSystem* input = engine_->FindSystem<InputSystem>();
    if (!input) return;
    for (const Touch& t : input->Touches()) {
        // The finger id indexes the fixed pointer array, so ids outside 0 to 9 are dropped.
        if (t.fingerId < 0 || t.fingerId >= kMaxPointers) continue;
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                break;
            case TouchPhase::Moved:
                PointerMove(t.fingerId, t.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                PointerUp(t.fingerId, t.position);
                break;
            case TouchPhase::Canceled:
                PointerCancel(t.fingerId);
                break;
        }
    }
}

Vec2 UiSystem::ScreenSize() const {
    return Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

void UiSystem::SetScreenSize(Vec2 size) {
    // Written as a negated test so that NaN, which fails every comparison, is refused along with
    // sizes below one pixel.
    if (!(size.x >= 1 && size.y >= 1)) {
        Log::Error("UI: ignoring a screen size of " + std::to_string(size.x) + " x " +
                   std::to_string(size.y));
        return;
    }
    Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    for (Canvas* c : canvases_) c->Refresh();
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // Adding a canvas twice keeps its first place; a second entry would have it laid out and drawn
    // twice.
    if (std::find(canvases_.begin(), canvases_.end(), canvas) != canvases_.end()) return;
    canvases_.push_back(canvas);
    canvasesUnsorted_ = true;
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    // Erasing keeps the remaining order, so no new sort is needed.
    std::erase(canvases_, canvas);
}

void UiSystem::SortCanvases() {
    if (!canvasesUnsorted_) return;
    // The sort has to be stable: canvases with equal sortingOrder stay in the order they were
    // added.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    canvasesUnsorted_ = false;
}

const std::vector<Canvas*>& UiSystem::Canvases() {
    SortCanvases();
    return canvases_;
}

void UiSystem::SetLayoutOnDemand(bool onDemand) {
    layoutOnDemand_ = onDemand;
    // Settles a layout still owed from on-demand mode, instead of leaving it until the next reader
    // or frame.
    if (!onDemand) LayOutIfOwed();
}

void UiSystem::UpdateLayout() {
    // First, so that rects read while laying out do not start another layout.
    if (owing_ == this) owing_ = nullptr;
    SortCanvases();
    for (Canvas* canvas : canvases_) {
        canvas->Refresh();
        LayoutNode(*this, canvas->Node(), nullptr);
    }
}

// Lays this canvas out again even if the frame's layout has run, so changes made since then show
// in the quads. The walk starts with full alpha and no clip.
void UiSystem::BuildMesh(Canvas& canvas, UiMesh& mesh) {
    LayOutIfOwed();
    mesh.Clear();
    canvas.Refresh();
    LayoutNode(*this, canvas.Node(), nullptr);
    MeshWalk walk{*this, mesh, false, Rect{}};
    walk.Emit(canvas.Node(), nullptr, 1.0f);
}

// --- hits ----------------------------------------------------------------------------------

bool UiSystem::RaycastNode(SceneNode& node, Vec2 point, bool blocks, SceneNode*& hit) {
    const UiNodeParts parts = Parts(node).Live();
    // Works like alpha in the mesh walk: one group that does not block hits switches off
    // everything below it, until a group that ignores its parents starts afresh.
    if (parts.group)
        blocks =
            parts.group->ignoreParentGroups ? parts.group->blocksHits : blocks && parts.group->blocksHits;
    Rect rect;
    Vec2 local(0);
    bool inside = false;
    if (parts.rect) {
        rect = parts.rect->GetRect();
        inside = UiSpace::ScreenToNodePoint(node, point, local) && rect.Contains(local);
        // Nothing below a mask takes a touch outside it.
        if (parts.mask && !inside) return false;
    }
    // Children go first and from last to first, as they are drawn over their parent and over
    // earlier siblings. They are tried even when the point is outside this rect, since without a
    // mask they may stick out of it.
    for (size_t i = node.ChildCount(); i-- > 0;) {
        SceneNode& child = *node.Child(i);
        if (child.ActiveSelf() && RaycastNode(child, point, blocks, hit)) return true;
    }
    // Being inside the rect is not required here; the graphic's HitTest has the last word.
    if (blocks && parts.graphic && parts.rect && parts.graphic->raycastTarget &&
        UiSpace::ScreenToNodePoint(node, point, local) && parts.graphic->HitTest(local, rect)) {
        hit = &node;
        return true;
    }
    return false;
}

SceneNode* UiSystem::Raycast(Vec2 point) {
    LayOutIfOwed();
    SortCanvases();
    SceneNode* hit = nullptr;
    for (size_t i = canvases_.size(); i-- > 0;)
        if (RaycastNode(canvases_[i]->Node(), point, true, hit)) return hit;
    return nullptr;
}

// --- pointers --------------------------------------------------------------------------------

bool UiSystem::IsPointerDown(int id) const {
    return id >= 0 && id < kMaxPointers && pointers_[id].down;
}

void UiSystem::PointerDown(int id, Vec2 point) {
    if (id < 0 || id >= kMaxPointers) return;
    // Ends the old press without a click, so its handlers still get their up and end-drag events
    // before the data is reset.
    if (pointers_[id].down) Release(id, false);  // a release we never heard of
    UpdateLayout();
    Pointer& p = pointers_[id];
    p.down = true;
    PointerEventData& d = p.data;
    d = PointerEventData{};
    d.pointerId = id;
    d.position = d.pressPosition = point;
    d.eligibleForClick = true;
    SceneNode* hit = Raycast(point);
    d.hitNode = hit;

    // A press anywhere but on the field being edited ends the editing.
    if (TextInput* input = focused_.Get()) {
        SceneNode& own = input->Node();
        if (!hit || (hit != &own && !hit->IsChildOf(&own))) input->DeactivateInputField();
    }
    if (!hit) return;
    SceneNode* press = FindHandler<IPointerDownHandler>(hit);
    // Press and drag targets are looked up separately, so a touch on a button in a scroll view can
    // press the one and drag the other.
    d.pointerDrag = FindHandler<IDragHandler>(hit);
    if (press)
        Execute(press, scratchHandlers_, &IPointerDownHandler::OnPointerDown, d);
    else
        press = FindHandler<IPointerClickHandler>(hit);
    // With no down handler, the nearest click handler becomes the press target, so a click-only
    // node can still be clicked on release.
    d.pointerPress = press;
}

void UiSystem::Drag(Pointer& p) {
    PointerEventData& d = p.data;
    SceneNode* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging) {
        // Measured from where the press began, not from the last move: slow steps add up, and an
        // offset of (6, 8) has length 10 and starts the drag.
        const bool past = !d.useDragThreshold || glm::length(d.position - d.pressPosition) >= kDragThreshold;
        if (!past) return;
        d.dragging = true;
        Execute(drag, scratchHandlers_, &IBeginDragHandler::OnBeginDrag, d);
    }
    // A drag that someone else takes (a scroll view under a button) takes the press away.
    if (SceneNode* press = d.pointerPress.Get(); press && press != drag) {
        Execute(press, scratchHandlers_, &IPointerUpHandler::OnPointerUp, d);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
    }
    // Read again because the handlers above may have destroyed the drag node. The move that starts
    // a drag also delivers its first OnDrag.
    if ((drag = d.pointerDrag.Get())) Execute(drag, scratchHandlers_, &IDragHandler::OnDrag, d);
}

void UiSystem::PointerMove(int id, Vec2 point) {
    if (!IsPointerDown(id)) return;
    Pointer& p = pointers_[id];
    p.data.delta = point - p.data.position;
    // Without movement there is no drag event and no layout.
    if (p.data.delta == Vec2(0)) return;
    p.data.position = point;
    UpdateLayout();
    Drag(p);
}

void UiSystem::PointerUp(int id, Vec2 point) {
    if (!IsPointerDown(id)) return;
    // Delivers the last stretch of movement first, so a quick swipe can still cross the drag
    // threshold before the release is judged.
    PointerMove(id, point);
    Release(id, true);
}

void UiSystem::PointerCancel(int id) {
    if (!IsPointerDown(id)) return;
    Release(id, false);
}

// Sends up, then click, then end drag, and clears the targets last because the handlers are given
// this data. A cancel takes the same path without the hit test and the click, so a begun drag
// still gets its end.
void UiSystem::Release(int id, bool click) {
    Pointer& p = pointers_[id];
    PointerEventData& d = p.data;
    p.down = false;
    d.delta = Vec2(0);
    SceneNode* hit = click ? Raycast(d.position) : nullptr;
    d.hitNode = hit;
    SceneNode* press = d.pointerPress.Get();
    if (press) Execute(press, scratchHandlers_, &IPointerUpHandler::OnPointerUp, d);
    // A click needs the release to resolve to the same node as the press. The last comparison
    // drops it if OnPointerUp destroyed that node or cleared the press.
    if (click && press && d.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == press &&
        press == d.pointerPress.Get())
        Execute(press, scratchHandlers_, &IPointerClickHandler::OnPointerClick, d);
    if (d.dragging) {
        if (SceneNode* drag = d.pointerDrag.Get())
            Execute(drag, scratchHandlers_, &IEndDragHandler::OnEndDrag, d);
    }
    d.dragging = false;
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
}

// --- text input ------------------------------------------------------------------------------

TextInput* UiSystem::FocusedInput() const {
    return focused_.Get();
}

void UiSystem::BeginEditing(TextInput* input) {
    TextInput* current = focused_.Get();
    // The old field is stopped before the new one takes the focus, so the hook's last call is the
    // true below.
    if (current && current != input) current->DeactivateInputField();
    focused_ = input;
    if (textInputHook_) textInputHook_(true);
}

void UiSystem::EndEditing(TextInput* input) {
    // A field that no longer has the focus cannot switch off the keyboard of the one that took
    // over. The null test matters when nothing is focused, as null would then equal null.
    if (focused_.Get() != input || !input) return;
    focused_ = nullptr;
    if (textInputHook_) textInputHook_(false);
}

void UiSystem::TextEntered(std::string_view utf8) {
    // Text that arrives while no field is being edited is dropped.
    if (TextInput* input = focused_.Get()) input->AppendText(utf8);
}

void UiSystem::KeyPressed(UiKey key) {
    TextInput* input = focused_.Get();
    if (!input) return;
    switch (key) {
        case UiKey::Backspace:
            input->DeleteLastCharacter();
            break;
        case UiKey::Enter:
        case UiKey::Escape:
            input->DeactivateInputField();
            break;
    }
}

}  // namespace Platform
