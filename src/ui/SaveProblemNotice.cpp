#include "ui/SaveProblemNotice.h"

#include "game/GameManager.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/store/StoreFile.h"
#include "platform/ui/UiTweens.h"

namespace UI {

void SaveProblemNotice::Reflect(Platform::FieldVisitor& v) {
    v("showSeconds", showSeconds);
    v("fadeSeconds", fadeSeconds);
    v("hideButton", hideButton);
}

void SaveProblemNotice::Awake() {
    _group = Node().GetComponent<Platform::FadeGroup>();
    if (!_group) {
        Platform::ErrorOn(*this, "has no FadeGroup beside it");
        return;
    }
    _group->alpha = 0;
    SetVisible(false);
    if (hideButton) hideButton->onClick.Subscribe(this, &SaveProblemNotice::Hide);
}

void SaveProblemNotice::Update() {
    if (!_group) return;
    if (IsShown()) {
        // Saved after all (the folder became writable): the warning no longer holds.
        if (Platform::StoreFile::HasCurrent() && Platform::StoreFile::Current().CanSave()) Hide();
        return;
    }
    if (_shown || !Platform::StoreFile::HasCurrent() || Platform::StoreFile::Current().CanSave()) return;
    // Over the menu only: during a run it would cover the track.
    const Game::GameManager* manager = Game::GameManager::Instance();
    if (manager && manager->CurrentGameState() == Game::GameState::Menu) Show();
}

void SaveProblemNotice::Show() {
    _shown = true;
    SetVisible(true);
    Platform::UiTweens::Fade(_group.Get(), 1, fadeSeconds).SetUpdate(true);
    _hideCall = Platform::DelayedCall(
                    showSeconds, [this] { Hide(); }, true)
                    .SetLink(this);
}

void SaveProblemNotice::Hide() {
    if (!IsShown()) return;
    _hidden = true;
    _hideCall.Kill();
    SetVisible(false);
    Platform::UiTweens::Fade(_group.Get(), 0, fadeSeconds).SetUpdate(true);
}

void SaveProblemNotice::SetVisible(bool visible) {
    // A hidden notice lets every touch through to the menu beneath.
    _group->blocksHits = visible;
    _group->interactable = visible;
}

}  // namespace UI
