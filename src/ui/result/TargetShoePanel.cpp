#include "ui/result/TargetShoePanel.h"

#include "game/EventManager.h"
#include "game/RunReferences.h"
#include "levels/LevelData.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiTweens.h"

namespace UI::Panels {

using Platform::Ref;
using Platform::SceneNode;
using Platform::Vec2;
using Platform::Vec3;

void TargetShoePanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("_targetShoeObject", _targetShoeObject);
    v("_matchShoeText", _matchShoeText);
    v("_targetShoeImage", _targetShoeImage);
    v("_placeHolderTransform", _placeHolderTransform);
}

void TargetShoePanel::Awake() {
    using Game::EventManager;
    EventManager::LevelLoaded.Subscribe(this, &TargetShoePanel::InsertTargetShoeSprite);
    EventManager::GameplayStarted.Subscribe(this, &TargetShoePanel::ChangeImagePosition);
    EventManager::FinishStage.Subscribe(this, &TargetShoePanel::ChangeForFinish);
    EventManager::GameplayFinished.Subscribe(this, &TargetShoePanel::ResetImagePosition);
    if (!_targetShoeImage) Platform::ErrorOn(*this, "_targetShoeImage is not set; the target is not shown");
    if (!_matchShoeText) Platform::ErrorOn(*this, "_matchShoeText is not set");
    if (!_placeHolderTransform)
        Platform::ErrorOn(*this, "_placeHolderTransform is not set; the preview stays put at the finish");
    FrameRect();
}

Platform::UiRect* TargetShoePanel::FrameRect() {
    Platform::UiRect* rect =
        _targetShoeObject ? _targetShoeObject->Node().GetComponent<Platform::UiRect>() : nullptr;
    if (!rect && !_reportedNoFrame) {
        _reportedNoFrame = true;
        Platform::ErrorOn(*this, "_targetShoeObject is not set or has no UiRect; the preview cannot move");
    }
    return rect;
}

void TargetShoePanel::StopMoves(Platform::UiRect& rect) {
    // The move into the corner runs on the rectangle, the others on its node.
    Platform::Tweens::Kill(&rect.Node());
    Platform::Tweens::Kill(&rect);
}

void TargetShoePanel::Reanchor(Vec2 point) {
    Platform::UiRect* rect = FrameRect();
    if (!rect) return;
    SceneNode& frame = rect->Node();
    const Vec3 kept = frame.LocalPosition();
    rect->SetPivot(point);
    rect->SetAnchorMin(point);
    rect->SetAnchorMax(point);
    frame.SetLocalPosition(kept);
    frame.SetLocalRotation(Platform::Quat(1, 0, 0, 0));
}

void TargetShoePanel::InsertTargetShoeSprite() {
    if (Platform::UiRect* rect = FrameRect()) {
        // A pose still on its way (a run that ended within a second) must not land over this
        // one. The pose itself is set at once: a zero-length tween would wait for the next
        // update, and a pose change in between (killing tweens as this one does) would lose it.
        StopMoves(*rect);
        rect->Node().SetLocalScale(Vec3(kMenuScale));
    }
    RunnerTools::Scripts::LevelData* level = RunnerTools::Scripts::RunReferences::ActiveLevelData();
    if (!level) {
        Platform::ErrorOn(*this, "a level was loaded but there is no active level");
        return;
    }
    if (!level->targetShoeSprite)
        Platform::Log::Error("TargetShoePanel: level " + std::to_string(level->levelID) +
                             " has no targetShoeSprite");
    if (!_targetShoeImage) return;
    // The last level's picture is not shown again before that level comes back: its GPU copy
    // goes (the file stays), so that a session does not hold a picture for every level played.
    if (Platform::Sprite* previous = _targetShoeImage->sprite;
        previous && previous != level->targetShoeSprite && previous->texture() &&
        (!level->targetShoeSprite || previous->texture() != level->targetShoeSprite->texture()))
        previous->texture()->ReleaseGpuCopy();
    _targetShoeImage->sprite = level->targetShoeSprite;
}

void TargetShoePanel::ChangeImagePosition() {
    Platform::UiRect* rect = FrameRect();
    if (_matchShoeText) _matchShoeText->Node().SetActive(false);
    if (!rect) return;
    SceneNode& frame = rect->Node();
    StopMoves(*rect);
    const Platform::Rect r = rect->GetRect();
    Reanchor({1, 1});
    // The pivot moved to the corner, which shifted the picture by half its scaled size; this
    // puts it back where it was before it shrinks into the corner. Height goes with x and
    // width with y, as the preview has always done (it is square, so nobody sees it).
    const Vec3 s = frame.LocalScale();
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2(r.height * 0.5f * s.x, r.width * 0.5f * s.y));
    Ref<Platform::UiRect> target(rect);
    Platform::Tweens::Scale(&frame, 1.0f, kMoveTime).OnComplete([target] {
        if (Platform::UiRect* settled = target.Get())
            Platform::UiTweens::AnchorPos(settled, kCornerOffset, kMoveTime);
    });
}

void TargetShoePanel::ChangeForFinish() {
    Platform::UiRect* rect = FrameRect();
    if (!rect) return;
    SceneNode& frame = rect->Node();
    StopMoves(*rect);
    Reanchor({0.5f, 0.5f});
    SceneNode* place = _placeHolderTransform.Get();
    if (!place) return;
    Ref<SceneNode> target(&frame);
    Platform::Tweens::Move(&frame, place->Position(), kMoveTime).OnComplete([target] {
        if (SceneNode* arrived = target.Get()) Platform::Tweens::Scale(arrived, kFinishScale, kMoveTime);
    });
}

void TargetShoePanel::ResetImagePosition(bool /*obj*/) {
    if (Platform::UiRect* rect = FrameRect()) {
        SceneNode& frame = rect->Node();
        StopMoves(*rect);
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        frame.SetLocalPosition(Vec3(0));
        frame.SetLocalScale(Vec3(1));
    }
    if (_matchShoeText) _matchShoeText->Node().SetActive(true);
}

}  // namespace UI::Panels
