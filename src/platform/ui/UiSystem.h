#pragma once
// The UI of one engine: the screen size, the canvases, the layout pass, pointer and text
// input for the canvases, and what hands them to the renderer.
//
// Each frame, after the LateUpdate of the components, every canvas is laid out: rects are
// placed against their parents, content size fitters size their nodes, layout groups place
// their children. The renderer then asks for each canvas's quads, built just then, and
// draws them over the 3D scene. Where nothing draws (headless play), layout on demand
// leaves the frame's layout owed instead, and whatever reads placed rectangles (a hit
// test, a tap, world corners or bounds, a screen point in a rect) lays out first: it sees
// what the frame's layout would have placed, and a frame nobody looks at costs nothing.
//
// Pointer input comes in through PointerDown/Move/Up, in screen pixels with y up: at the
// start of each frame the system hands on the input system's touches (when there is an
// input system), and tests call them directly. Text typed while a text field is edited
// comes in through TextEntered and KeyPressed; the platform's text input (the on-screen
// keyboard) is switched on and off through the hook the window gives.
//
// The screen size is the input area's Screen, which the window keeps up to date.
#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UiNodeParts.h"

#include <array>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Platform {

class Canvas;
class Component;
class SceneNode;
class TextInput;
class UiMesh;
class UiRenderer;

enum class UiKey { Backspace, Enter, Escape };

class UiSystem : public EngineSystem {
public:
    static constexpr int kMaxPointers = 10;
    // How far (pixels) a finger moves before a press becomes a drag.
    static constexpr float kDragThreshold = 10;

    UiSystem();
    ~UiSystem() override;
    // The current engine's UI system.
    static UiSystem& Get();

    void OnFrame(FramePhase phase) override;
    // After the input system, which gathers the frame's touches first.
    int SystemOrder() const override { return 100; }

    // --- screen ------------------------------------------------------------------------
    // The screen in pixels (1080 x 1920 until the window says otherwise).
    void SetScreenSize(Vec2 size);
    Vec2 ScreenSize() const;

    // --- canvases ----------------------------------------------------------------------
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    // By sorting order, then in the order they were enabled.
    const std::vector<Canvas*>& Canvases();
    // Lays every canvas out now (also done every frame).
    void UpdateLayout();
    // Off by default. On, the frame's layout waits until something reads a placed rect.
    void SetLayoutOnDemand(bool onDemand);
    bool LayoutOnDemand() const { return layoutOnDemand_; }
    // Lays out now if a frame's layout is owed; what readers of placed rects call first.
    static void LayOutIfOwed() {
        if (owing_) owing_->UpdateLayout();
    }
    // The quads of a canvas, laid out first; what the renderer draws.
    void BuildMesh(Canvas& canvas, UiMesh& mesh);

    // The UI parts of a node, kept until a UI component is made or destroyed.
    UiNodeParts Parts(const SceneNode& node);

    // --- hits ----------------------------------------------------------------------------
    // The topmost node whose graphic takes a touch at a screen point, or null.
    SceneNode* Raycast(Vec2 screenPoint);
    bool IsPointerOverUi(Vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    // --- pointers ----------------------------------------------------------------------
    void PointerDown(int pointerId, Vec2 screenPoint);
    void PointerMove(int pointerId, Vec2 screenPoint);
    void PointerUp(int pointerId, Vec2 screenPoint);
    // The pointer is gone without a release (the app went to the background): no click.
    void PointerCancel(int pointerId);
    bool IsPointerDown(int pointerId) const;

    // --- text input ----------------------------------------------------------------------
    // Called with true when a text field starts editing and false when it stops.
    void SetTextInputHook(std::function<void(bool active)> hook) { textInputHook_ = std::move(hook); }
    void TextEntered(std::string_view utf8);
    void KeyPressed(UiKey key);
    TextInput* FocusedInput() const;
    // Text fields call these.
    void BeginEditing(TextInput* input);
    void EndEditing(TextInput* input);

    // --- drawing -------------------------------------------------------------------------
    UiRenderer& Renderer() { return *renderer_; }

private:
    // The default fonts' printable ASCII, drawn a few glyphs a frame from the second frame
    // on (the loading screen), so that a panel opening later finds them in the atlas and
    // the first frame shown draws only its own.
    void WarmUpGlyphs();
    // The system whose layout is owed, or null: one test for every reader of a rect.
    static inline UiSystem* owing_ = nullptr;
    bool layoutOnDemand_ = false;
    bool glyphsWarm_ = false;
    bool firstFrameSeen_ = false;
    struct Pointer {
        bool down = false;
        PointerEventData data;
    };
    void SortCanvases();
    bool RaycastNode(SceneNode& node, Vec2 point, bool blocks, SceneNode*& hit);
    void Drag(Pointer& p);
    void Release(int pointerId, bool click);
    void ReadTouches();

    std::vector<Canvas*> canvases_;
    bool canvasesUnsorted_ = false;
    std::array<Pointer, kMaxPointers> pointers_{};
    Ref<TextInput> focused_;
    std::function<void(bool)> textInputHook_;
    std::unique_ptr<UiRenderer> renderer_;
    std::vector<Ref<Component>> scratchHandlers_;
    struct NodeRecord {
        const SceneNode* node;
        UiNodeParts parts;
    };
    std::vector<NodeRecord> parts_;  // found through each node's UiSlot
    uint64_t partsVersion_ = 0;
    Engine* engine_ = nullptr;
    UiSystem* previous_ = nullptr;
};

}  // namespace Platform
