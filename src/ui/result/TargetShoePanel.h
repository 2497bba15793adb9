#pragma once
// The picture of the shoe the player has to build. It has three poses: large in the middle
// of the menu with its caption, small in the top-right corner during a run, and beside the
// podium at the finish. It follows the run by the game's events alone, and lets every
// touch through to what lies below.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "ui/UIPanel.h"

namespace UI::Panels {

class TargetShoePanel : public UIPanel {
public:
    static constexpr float kMenuScale = 2;
    static constexpr float kFinishScale = 1.42f;
    static constexpr float kMoveTime = 0.5f;
    // The corner pose: offset of the frame's top-right corner from the screen's.
    static constexpr Platform::Vec2 kCornerOffset{-25, -50};

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

private:
    void InsertTargetShoeSprite();
    void ChangeImagePosition();
    void ChangeForFinish();
    void ResetImagePosition(bool obj);
    // Stops every move, shrink and growth of the frame under way.
    static void StopMoves(Platform::UiRect& rect);
    // Re-anchors the frame at `point` of its parent (anchors and pivot alike) without moving it.
    void Reanchor(Platform::Vec2 point);
    // The frame's rect, reported once when it is missing.
    Platform::UiRect* FrameRect();

    Platform::Ref<Platform::UiImage> _targetShoeObject;        // the preview's frame, moved and scaled; none
    Platform::Ref<Platform::TextLabel> _matchShoeText;         // the caption of the large preview; none
    Platform::Ref<Platform::UiImage> _targetShoeImage;         // shows the level's target picture; none
    Platform::Ref<Platform::SceneNode> _placeHolderTransform;  // where the preview goes at the finish; none
    bool _reportedNoFrame = false;
};
SR_DECLARE_COMPONENT(TargetShoePanel);

}  // namespace UI::Panels
