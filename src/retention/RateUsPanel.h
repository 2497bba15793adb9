#pragma once
// Asks once per installation for a rating. After a run at or beyond `reviewLevel` (the saved
// level, already advanced by a win) the request is due; the next return to the menu from a
// won run makes it: "IsReviewChecked" is stored as 1 at that moment, and the star panel shows
// (or, with `isActive` off, the review flow starts at once). Four or five stars hand over to
// the store's review through OnStartReview (RateUsHandler listens); fewer only thank.
//
// The panel is not one the UIManager manages: it shows itself. Its node starts active in
// the scene; on its first frame it reads the key, subscribes to the run's end and the game
// state, and switches its node off. Whether a request is due is not stored, so a new start
// of the game forgets it until the next run.
#include "game/GameState.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Sprite.h"
#include "platform/tween/DelayedCall.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "ui/UIPanel.h"

#include <string>
#include <vector>

namespace Game {

class RateUsPanel : public UI::Panels::UIPanel {
public:
    static constexpr const char* IsReviewChecked = "IsReviewChecked";
    static constexpr const char* kHighRatingEvent = "HighStarRated";
    static constexpr const char* kLowRatingEvent = "LowStarRated";
    // Seconds of real time the back button waits while the store's review starts.
    static constexpr float kReviewStartSeconds = 4.0f;

    bool isActive = true;  // off: no star panel, the store's review starts straight away
    int reviewLevel = 3;   // the saved level from which the request is due; 3
    // The stars in order: star i (from 1) rates i. Each one's image shows lit or unlit.
    std::vector<Platform::Ref<Platform::Button>> starButtons;
    Platform::Sprite* lightStarSprite = nullptr;
    Platform::Sprite* unlightStarSprite = nullptr;
    Platform::Ref<Platform::Button> rateButton;  // sends the rating; authored not interactable
    Platform::Ref<Platform::Button> backButton;  // closes the panel
    Platform::Ref<Platform::TextLabel> thankYouText;
    Platform::Ref<Platform::TextLabel> tapOnStarsText;
    Platform::Ref<Platform::TextLabel> backButtonText;

    // Asks for the store's review flow.
    static inline Platform::Event<> OnStartReview;

    // False once the request was made (the key holds 1); otherwise whether it is due.
    static bool IsReview();

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    int CurrentStarRating() const { return _currentStarRating; }

protected:
    void OnShowPanel() override;

private:
    void OnClickedStar(int starAmount);
    void OnClickedRateButton();
    void SetReviewStatus(bool isSuccessful);
    void CheckReviewStatus(Game::GameState oldState, Game::GameState newState);
    void SetPanel(bool showButtons);
    void UpdateStarSprites();
    void DeactivateBackButtonForDuration(float duration);
    void Back();

    int _currentStarRating = 0;
    std::string _backButtonCaption;
    Platform::DelayedCall _backButtonCall;

    static inline bool _isReviewStarted = false;
    static inline bool _isChecked = false;
};
SR_DECLARE_COMPONENT(RateUsPanel);

}  // namespace Game
