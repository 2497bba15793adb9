/*
 * Runs a card of developer controls that finish the current run, change the level or clear the
 * saved data. Update polls the keys and corner taps that open the card, while the buttons wired in
 * Awake call the entries directly. Entries that act on a run fetch the controller through Gameplay
 * at each press and give up with an error when there is none. Whether the card is open is not
 * stored apart: the active flag of its node is the only record. The level field is refilled from
 * the stored preferences by ShowStoredLevel, and noteHideAt_ times the note shown after clearing.
 */
#include "ui/dev/DeveloperOptions.h"

#include "game/GameManager.h"
#include "game/GameplayController.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Keyboard.h"
#include "platform/input/Screen.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/UiSystem.h"
#include "save/LevelSaveData.h"
#include "save/PlayerPrefKeys.h"
#include "ui/ExtensionMethod.h"

#include <charconv>
#include <cmath>

namespace UI::Dev {

using Platform::Log;

namespace {

// The run controller, or null with an error naming the entry that needed it.
Game::GameplayController* Gameplay(const char* entry) {
    // A missing manager and a manager without a controller end the same way, in one error and
    // null. Callers then return early and leave the card as it was.
    Game::GameManager* manager = Game::GameManager::Instance();
    Game::GameplayController* gameplay = manager ? manager->gameplayController.Get() : nullptr;
    if (!gameplay) Log::Error(std::string("developer options: no gameplay controller for '") + entry + "'");
    return gameplay;
}

// The stored level as the game would read it, without writing the first-read default: the
// card must not put back a key that was just cleared.
int StoredLevel() {
    const Platform::PrefStore& prefs = Platform::PrefStore::Current();
    return prefs.HasKey(Save::LevelSaveData::Level) ? prefs.GetInt(Save::LevelSaveData::Level, 1) : 1;
}

// True for a focused field anywhere in the UI, not just the level field. Without an engine or UI
// system nothing can have focus, so the answer is false.
bool TextFieldBeingEdited() {
    if (!Platform::Engine::HasCurrent()) return false;
    const Platform::UiSystem* ui = Platform::Engine::Current().FindSystem<Platform::UiSystem>();
    return ui && ui->FocusedInput();
}

}  // namespace

void DeveloperOptions::Reflect(Platform::FieldVisitor& v) {
    v("card", card);
    v("nextLevelButton", nextLevelButton);
    v("restartLevelButton", restartLevelButton);
    v("previousLevelButton", previousLevelButton);
    v("levelInput", levelInput);
    v("goButton", goButton);
    v("clearPreferencesButton", clearPreferencesButton);
    v("clearedNote", clearedNote);
    v("closeButton", closeButton);
    v("clearedNoteSeconds", clearedNoteSeconds);
    v("cornerSize", cornerSize);
    v("cornerTaps", cornerTaps);
    v("tapInterval", tapInterval);
}

void DeveloperOptions::Awake() {
    // An unset button is reported and skipped, so the remaining ones still get wired.
    const auto wire = [this](Platform::Button* button, const char* field, void (DeveloperOptions::*entry)()) {
        if (!button) {
            ErrorOn(*this, std::string(field) + " is not set");
            return;
        }
        button->onClick.Subscribe(this, entry);
        Panels::ExtensionMethod::PlayButtonClickSound(button);
    };
    wire(nextLevelButton.Get(), "nextLevelButton", &DeveloperOptions::NextLevel);
    wire(restartLevelButton.Get(), "restartLevelButton", &DeveloperOptions::RestartLevel);
    wire(previousLevelButton.Get(), "previousLevelButton", &DeveloperOptions::PreviousLevel);
    wire(goButton.Get(), "goButton", &DeveloperOptions::GoToTypedLevel);
    wire(clearPreferencesButton.Get(), "clearPreferencesButton", &DeveloperOptions::ClearPreferences);
    wire(closeButton.Get(), "closeButton", &DeveloperOptions::Close);
    if (Platform::TextInput* input = levelInput.Get())
        input->onValueChanged.Subscribe(this, &DeveloperOptions::OnLevelTyped);
    else
        ErrorOn(*this, "levelInput is not set");
    if (!card) ErrorOn(*this, "card is not set; nothing can open");

    // Whatever the template says, the game starts without the card in the way.
    if (Platform::SceneNode* c = card.Get()) c->SetActive(false);
    HideClearedNote();
}

void DeveloperOptions::Update() {
    WatchKeys();
    WatchCornerTaps();
    // A negative noteHideAt_ means no note is waiting. Unscaled time lets the note run out even
    // while game time is slowed or stopped.
    if (noteHideAt_ >= 0 && Platform::Time::UnscaledNow() >= noteHideAt_) HideClearedNote();
}

// The two keys share one condition, so pressing both in the same frame toggles once instead of
// opening and closing again.
void DeveloperOptions::WatchKeys() {
    using Platform::Key;
    // The key left of 1 types a character while a field is edited; F2 always works.
    if (Platform::Keyboard::WasPressed(Key::F2) ||
        (Platform::Keyboard::WasPressed(Key::Backquote) && !TextFieldBeingEdited()))
        Toggle();
}

// Counts taps that begin in the top left corner. The limit is the gap between neighbouring taps,
// not the whole series: with cornerTaps 3 and tapInterval 0.5, taps at 0, 0.4 and 0.8 seconds open
// the card, while taps at 0, 0.4 and 1.0 leave the count at 1. Two touches that begin there in the
// same frame count as two taps.
void DeveloperOptions::WatchCornerTaps() {
    const auto& touches = Platform::Input::Touches();
    for (const Platform::Touch& touch : touches) {
        if (touch.phase != Platform::TouchPhase::Began) continue;
        // Canvas units, like the layout: the corner keeps its place beside the UI on every screen.
        const Platform::Canvas* canvas = GetComponentInParent<Platform::Canvas>();
        const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
        const float top = static_cast<float>(Platform::Screen::Height());
        // Touch y grows upwards, so the top edge is the screen height. A corner of 100 by 100
        // units at scale 2 on a screen 1920 high takes x up to 200 and y from 1720.
        const bool inCorner =
            touch.position.x <= cornerSize.x * scale && touch.position.y >= top - cornerSize.y * scale;
        // One tap elsewhere breaks the series, so ordinary play does not add up to an opening.
        if (!inCorner) {
            cornerTapCount_ = 0;
            continue;
        }
        const double now = Platform::Time::UnscaledNow();
        const bool quick = cornerTapCount_ > 0 && now - lastCornerTap_ <= static_cast<double>(tapInterval);
        cornerTapCount_ = quick ? cornerTapCount_ + 1 : 1;
        lastCornerTap_ = now;
        if (cornerTapCount_ >= cornerTaps) {
            // Cleared so that the next series starts from nothing, also when the card was already
            // open and Open does nothing.
            cornerTapCount_ = 0;
            Open();
        }
    }
}

bool DeveloperOptions::IsOpen() const {
    const Platform::SceneNode* c = card.Get();
    return c && c->ActiveSelf();
}

// An open card is left alone, so a number being typed is not overwritten by the stored one.
void DeveloperOptions::Open() {
    Platform::SceneNode* c = card.Get();
    if (!c || c->ActiveSelf()) return;
    c->SetActive(true);
    ShowStoredLevel();
    Log::Info("developer options: opened");
}

void DeveloperOptions::Close() {
    Platform::SceneNode* c = card.Get();
    if (!c || !c->ActiveSelf()) return;
    // Editing ends before the card goes off, because a field that keeps the focus would keep the
    // Backquote key from toggling.
    if (Platform::TextInput* input = levelInput.Get()) input->DeactivateInputField();
    HideClearedNote();
    c->SetActive(false);
    Log::Info("developer options: closed");
}

void DeveloperOptions::Toggle() {
    if (IsOpen())
        Close();
    else
        Open();
}

// Ends the run as won. Without a run the card stays open and only a log line tells why.
void DeveloperOptions::NextLevel() {
    Game::GameplayController* gameplay = Gameplay("next level");
    if (!gameplay) return;
    if (!gameplay->IsActive()) {
        Log::Info("developer options: next level: no run in progress, nothing to finish");
        return;
    }
    Log::Info("developer options: next level");
    gameplay->FinishGameplay(true);
    Close();
}

void DeveloperOptions::RestartLevel() {
    Game::GameplayController* gameplay = Gameplay("restart level");
    if (!gameplay) return;
    if (!gameplay->IsActive()) {
        Log::Info("developer options: restart level: no run in progress, nothing to finish");
        return;
    }
    Log::Info("developer options: restart level");
    // False ends the run as lost, the counterpart of the true in NextLevel.
    gameplay->FinishGameplay(false);
    Close();
}

// Unlike the two entries above, this one does not ask for a run in progress.
void DeveloperOptions::PreviousLevel() {
    Game::GameplayController* gameplay = Gameplay("previous level");
    if (!gameplay) return;
    Log::Info("developer options: previous level");
    gameplay->PrevLevel();
    Close();
}

void DeveloperOptions::GoToLevel(int level) {
    // Checked here as well as in ParseLevel, since a direct caller has not been through the
    // parser. A refused number changes nothing but the field, which goes back to the stored level.
    if (level < 1 || level > kMaxLevel) {
        Log::Error("developer options: " + std::to_string(level) + " is not a level number (1 to " +
                   std::to_string(kMaxLevel) + ")");
        ShowStoredLevel();
        return;
    }
    Game::GameplayController* gameplay = Gameplay("go to level");
    if (!gameplay) return;
    Log::Info("developer options: go to level " + std::to_string(level));
    if (gameplay->IsActive()) {
        // The won finish moves the stored number on by one, so the run lands on `level`.
        gameplay->GotoLevel(level - 1);
        Close();
    } else {
        // No run to finish and so no step on: the number is stored as it is. The menu shows a
        // level that is already built, so it is built again, or the next run would play the
        // old level and step past the chosen one.
        gameplay->GotoLevel(level);
        const Game::GameManager* manager = Game::GameManager::Instance();
        // RestartLevel below is the controller's, not this class's own entry, which would refuse
        // without a run. In states other than Menu the card stays open, with the refilled field as
        // the reply.
        if (manager && manager->CurrentGameState() == Game::GameState::Menu) {
            gameplay->RestartLevel();
            Close();
        }
    }
    ShowStoredLevel();
}

void DeveloperOptions::GoToTypedLevel() {
    // An unset field reads as empty text, which ParseLevel refuses, so it ends in the same error
    // as a bad number.
    const std::string text = levelInput ? levelInput->Text() : std::string();
    if (const std::optional<int> level = ParseLevel(text)) {
        GoToLevel(*level);
        return;
    }
    Log::Error("developer options: '" + text + "' is not a level number (1 to " + std::to_string(kMaxLevel) +
               ")");
    ShowStoredLevel();
}

void DeveloperOptions::ClearPreferences() {
    Log::Info("developer options: clear preferences");
    Save::PlayerPrefKeys::ResetGameData();
    // Has to follow the reset: with the level key gone StoredLevel falls back to 1, and the field
    // shows that.
    ShowStoredLevel();
    if (Platform::SceneNode* note = clearedNote.Get()) {
        note->SetActive(true);
        // Clearing again while the note is up moves this time on, so the note stays for the full
        // span after the last press.
        noteHideAt_ = Platform::Time::UnscaledNow() + static_cast<double>(clearedNoteSeconds);
    }
}

// Accepts the text only as a whole. "12a" stops before the end, " 12" and "+12" do not parse, a
// number too large for int gives an error, and "0" and "-5" fail the range; "007" is taken as 7.
std::optional<int> DeveloperOptions::ParseLevel(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int level = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, level);
    if (error != std::errc() || stop != end || level < 1 || level > kMaxLevel) return std::nullopt;
    return level;
}

void DeveloperOptions::OnLevelTyped(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits.push_back(c);
    // Pasted or typed text such as "1a2" becomes "12". Setting it without notifying keeps this
    // handler from being called again by its own change.
    if (digits != text) levelInput->SetTextWithoutNotify(digits);
}

void DeveloperOptions::ShowStoredLevel() {
    if (Platform::TextInput* input = levelInput.Get())
        input->SetTextWithoutNotify(std::to_string(StoredLevel()));
}

void DeveloperOptions::HideClearedNote() {
    // Reset even when no note is wired; a time left in the past would make Update call this every
    // frame.
    noteHideAt_ = -1;
    if (Platform::SceneNode* note = clearedNote.Get()) note->SetActive(false);
}

}  // namespace UI::Dev
