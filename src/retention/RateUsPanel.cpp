/*
 * Runs the rating request from the end of a run to the store's review. SetReviewStatus marks the
 * request due, CheckReviewStatus uses it up on the way back to the menu, and the star and rate
 * buttons carry the player's choice to analytics and OnStartReview. Two static flags hold the
 * state between these steps, and the stored key keeps _isChecked across restarts.
 */
#include "retention/RateUsPanel.h"

#include "game/EventManager.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/services/Services.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/UiImage.h"
#include "save/LevelSaveData.h"

namespace Game {

namespace {

void SetNodeActive(Platform::Component* component, bool active) {
    if (component) component->Node().SetActive(active);
}

}  // namespace

// Reads the key again on each call, so the answer does not depend on Start having filled
// _isChecked.
bool RateUsPanel::IsReview() {
    _isChecked = Platform::PrefStore::Current().GetInt(IsReviewChecked, 0) == 1;
    return !_isChecked && _isReviewStarted;
}

void RateUsPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("isActive", isActive);
    v("reviewLevel", reviewLevel);
    v("starButtons", starButtons);
    v("lightStarSprite", lightStarSprite);
    v("unlightStarSprite", unlightStarSprite);
    v("rateButton", rateButton, Platform::FieldFlags::Required);
    v("backButton", backButton, Platform::FieldFlags::Required);
    v("thankYouText", thankYouText);
    v("tapOnStarsText", tapOnStarsText);
    v("backButtonText", backButtonText);
}

void RateUsPanel::Awake() {
    for (size_t i = 0; i < starButtons.size(); ++i) {
        // Each handler captures its own rating, so index 0 reports 1 and index 4 reports 5; an
        // unset entry keeps its place and does not shift the others.
        const int rating = static_cast<int>(i) + 1;
        if (starButtons[i])
            starButtons[i]->onClick.Subscribe(this, [this, rating] { OnClickedStar(rating); });
        else
            Platform::ErrorOn(*this, "star " + std::to_string(rating) + " is not set; it cannot be pressed");
    }
    if (rateButton) rateButton->onClick.Subscribe(this, &RateUsPanel::OnClickedRateButton);
    if (backButton) backButton->onClick.Subscribe(this, &RateUsPanel::Back);
    Platform::ReportUnsetFields(*this, {{"rateButton", bool(rateButton)}, {"backButton", bool(backButton)}});
    SetPanel(true);
}

void RateUsPanel::Start() {
    _isChecked = Platform::PrefStore::Current().GetInt(IsReviewChecked, 0) == 1;
    // A due request is not kept across starts of the game; this panel is made once a start.
    _isReviewStarted = false;
    Game::EventManager::GameplayFinished.Subscribe(this, &RateUsPanel::SetReviewStatus);
    Game::EventManager::GameStateChanged.Subscribe(this, &RateUsPanel::CheckReviewStatus);
    // Switched off only after subscribing: the handlers must be in place while the panel is
    // hidden, since one of them shows it.
    Node().SetActive(false);
}

void RateUsPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (Platform::FadeGroup* group = CanvasGroup()) group->alpha = 1.0f;
}

// The outcome is ignored, so a lost run can also make the request due; it then waits for a return
// from a won one.
void RateUsPanel::SetReviewStatus(bool /*isSuccessful*/) {
    if (_isChecked) return;
    if (Save::LevelSaveData::GetLevel() >= reviewLevel) _isReviewStarted = true;
}

void RateUsPanel::CheckReviewStatus(Game::GameState oldState, Game::GameState newState) {
    if (oldState != Game::GameState::FinishSuccess || newState != Game::GameState::Menu) return;
    if (_isChecked || !_isReviewStarted) return;
    _isReviewStarted = false;
    // Marked and stored before anything is shown, so closing the panel without rating still counts
    // as asked.
    _isChecked = true;
    Platform::PrefStore::Current().SetInt(IsReviewChecked, 1);
    if (isActive)
        ShowPanel();
    else
        OnStartReview.Raise();
}

void RateUsPanel::OnClickedStar(int starAmount) {
    _currentStarRating = starAmount;
    UpdateStarSprites();
    if (rateButton) rateButton->interactable = true;
}

void RateUsPanel::OnClickedRateButton() {
    // The stars and the rate button go first, so the same showing cannot send a second rating.
    SetPanel(false);
    const bool high = _currentStarRating > 3;
    Platform::Services::Analytics().DesignEvent(high ? kHighRatingEvent : kLowRatingEvent);
    if (!high) return;
    DeactivateBackButtonForDuration(kReviewStartSeconds);
    OnStartReview.Raise();
}

void RateUsPanel::SetPanel(bool showButtons) {
    for (const Platform::Ref<Platform::Button>& star : starButtons) SetNodeActive(star.Get(), showButtons);
    SetNodeActive(rateButton.Get(), showButtons);
    SetNodeActive(tapOnStarsText.Get(), showButtons);
    SetNodeActive(thankYouText.Get(), !showButtons);
}

void RateUsPanel::UpdateStarSprites() {
    for (size_t i = 0; i < starButtons.size(); ++i) {
        if (!starButtons[i]) continue;
        // A rating of 3 lights indexes 0, 1 and 2; index 3 fails the test and stays unlit.
        if (auto* image = starButtons[i]->Node().GetComponent<Platform::UiImage>())
            image->sprite = static_cast<int>(i) < _currentStarRating ? lightStarSprite : unlightStarSprite;
    }
}

void RateUsPanel::DeactivateBackButtonForDuration(float duration) {
    if (!backButton) return;
    backButton->interactable = false;
    if (backButtonText) {
        _backButtonCaption = backButtonText->Text();
        backButtonText->SetText(Platform::Services::Localization().TranslateOr("Loading..."));
    }
    // Drops an earlier timer, which could otherwise enable the button before the new wait is over.
    _backButtonCall.Kill();
    _backButtonCall = Platform::DelayedCall(
        duration,
        [this] {
            if (backButtonText) backButtonText->SetText(_backButtonCaption);
            if (backButton) backButton->interactable = true;
        },
        true);
}

void RateUsPanel::Back() {
    HidePanel(true);
}

}  // namespace Game
