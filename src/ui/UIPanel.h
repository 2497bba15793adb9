#pragma once
// The base of every panel of the game. A panel is a node of the UI canvas with a fade group
// on it: shown means the node is active and the group takes input, hidden means the node is
// off and the group lets everything through. Panels with their own show and hide steps
// override the two hooks and call the base first. The base never touches the group's alpha,
// so a panel that fades itself keeps control of it.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/FadeGroup.h"

#include <cstdint>

namespace UI::Panels {

class UIManager;

class UIPanel : public Platform::Component {
public:
    // Slide directions of MovePanel. LeftIn pairs with RightOut (everything moves left),
    // RightIn with LeftOut (everything moves right).
    enum class UIMoveDirection : int32_t { LeftIn = 0, RightIn = 1, LeftOut = 2, RightOut = 3 };

    // Seconds a MovePanel slide takes.
    static constexpr float kMoveTime = 0.25f;

    // The panel's place in a left-to-right row of pages; the bottom menu slides by it. 0.
    int32_t order = 0;

    // Raised after the panel was shown / hidden, every time (also when it already was).
    Platform::Event<> OnPanelShown;
    Platform::Event<> OnPanelHidden;

    // Panels with fields of their own list UIPanel's first: UIPanel::Reflect(v).
    void Reflect(Platform::FieldVisitor& v) override;

    bool IsShown() const { return _isShown; }
    // The fade group on the panel's own node (looked up once); null if the node has none.
    Platform::FadeGroup* CanvasGroup();

    void ShowPanel();
    void HidePanel(bool faded = true);
    // Slides the panel across its own width over a quarter of a second; the vertical
    // position is held at 0. Neither shows nor hides it.
    void MovePanel(UIMoveDirection direction);

protected:
    // Base: the node on, then the group interactable and taking touches.
    virtual void OnShowPanel();
    // Base: the group off, then the node off. `faded` is for panels that fade out.
    virtual void OnHidePanel(bool faded = true);
    void SetInteractions();

private:
    friend class UIManager;

    Platform::Ref<Platform::FadeGroup> _canvasGroup;
    bool _isShown = false;
    bool _reportedNoGroup = false;
};
SR_DECLARE_COMPONENT(UIPanel);

}  // namespace UI::Panels

SR_ENUM(UI::Panels::UIPanel::UIMoveDirection, LeftIn, RightIn, LeftOut, RightOut);
