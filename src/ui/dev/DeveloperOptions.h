#pragma once
// The developer options overlay: a card over everything with shortcuts into the run
// (finish the level as won or lost, step back a level, jump to a level) and a reset of the
// stored preferences. It opens with F2 or the key left of 1 on a desktop, and on a phone
// with three quick taps in the screen's top-left corner; the taps are only watched, so the
// game and the UI still get them.
//
// The component sits on the overlay's root, which stays active so it can listen; the card
// below it is what opens and closes.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {
class Button;
class SceneNode;
class TextInput;
}  // namespace Platform

namespace UI::Dev {

class DeveloperOptions : public Platform::Component {
public:
    // Highest level the go-to field takes; keeps the stored number far from overflowing.
    static constexpr int kMaxLevel = 999999;

    Platform::Ref<Platform::SceneNode> card;                 // the card that opens and closes; none
    Platform::Ref<Platform::Button> nextLevelButton;         // ends the run as won; none
    Platform::Ref<Platform::Button> restartLevelButton;      // ends the run as lost; none
    Platform::Ref<Platform::Button> previousLevelButton;     // one level back; none
    Platform::Ref<Platform::TextInput> levelInput;           // the level to go to (digits only); none
    Platform::Ref<Platform::Button> goButton;                // goes to the typed level; none
    Platform::Ref<Platform::Button> clearPreferencesButton;  // deletes every preference; none
    Platform::Ref<Platform::SceneNode> clearedNote;          // shown for a moment after clearing; none
    Platform::Ref<Platform::Button> closeButton;             // closes the card; none
    float clearedNoteSeconds = 1.5f;                         // real seconds the note stays; 1.5
    Platform::Vec2 cornerSize{120, 120};                     // the secret corner, canvas units; 120 x 120
    int cornerTaps = 3;                                      // taps in the corner that open the card; 3
    float tapInterval = 0.5f;                                // most real seconds between two taps; 0.5

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    bool IsOpen() const;
    void Open();
    void Close();
    void Toggle();

    // The entries. Each says in the log what it did; the ones that end or change the run
    // close the card so the result shows.
    void NextLevel();
    void RestartLevel();
    void PreviousLevel();
    // Makes `level` the stored level: a running level ends as won and the game goes on at
    // `level`; in the menu the shown level is rebuilt. Below 1 or above kMaxLevel is refused.
    void GoToLevel(int level);
    // GoToLevel with the number typed in the field.
    void GoToTypedLevel();
    void ClearPreferences();

    // A level number in the field's text, if it holds one GoToLevel takes.
    static std::optional<int> ParseLevel(std::string_view text);

private:
    void WatchKeys();
    void WatchCornerTaps();
    void OnLevelTyped(const std::string& text);
    void ShowStoredLevel();
    void HideClearedNote();

    double lastCornerTap_ = 0;  // real time of the last tap in the corner
    int cornerTapCount_ = 0;    // quick corner taps in a row so far
    double noteHideAt_ = -1;    // real time the cleared note goes; below 0 while hidden
};
SR_DECLARE_COMPONENT(DeveloperOptions);

}  // namespace UI::Dev
