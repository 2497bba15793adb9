/*
 * Runs a settings card whose switches read and write their state through the game manager and keep
 * no copy of it here. Waking paints both switches, hooks up the buttons that are set and records
 * the quality phrases before they are first translated. A press flips the stored setting and
 * repaints that switch alone. Showing and hiding go through the base panel, with a sound added
 * when the card really changes between closed and open.
 */
#include "ui/settings/SettingsPanel.h"

#include "game/GameManager.h"
#include "game/HapticManager.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"
#include "platform/services/Services.h"
#include "services/AudioController.h"

namespace UI::Panels {

void SettingsPanel::Reflect(Platform::FieldVisitor& v) {
    UIPanel::Reflect(v);
    v("openButton", openButton);
    v("vibrationButton", vibrationButton);
    v("vibrationButtonImage", vibrationButtonImage);
    v("vibrationOnSprite", vibrationOnSprite);
    v("vibrationOffSprite", vibrationOffSprite);
    v("audioButton", audioButton);
    v("audioButtonImage", audioButtonImage);
    v("audioOnSprite", audioOnSprite);
    v("audioOffSprite", audioOffSprite);
    v("privacyPolicyButton", privacyPolicyButton);
    v("backButton", backButton);
    v("buttonActive", buttonActive);
    v("buttonDeactive", buttonDeactive);
    v("qualityDropdown", qualityDropdown);
    v("studioPageUrl", studioPageUrl);
}

void SettingsPanel::Awake() {
    // The open button and the quality list are not reported, since a card may do without them;
    // they are simply skipped below when unset.
    Platform::ReportUnsetFields(*this, {{"vibrationButton", static_cast<bool>(vibrationButton)},
                                        {"audioButton", static_cast<bool>(audioButton)},
                                        {"privacyPolicyButton", static_cast<bool>(privacyPolicyButton)},
                                        {"backButton", static_cast<bool>(backButton)}});

    SetButtons();
    if (vibrationButton) vibrationButton->onClick.Subscribe(this, &SettingsPanel::ToggleVibration);
    if (audioButton) audioButton->onClick.Subscribe(this, &SettingsPanel::ToggleAudio);
    if (privacyPolicyButton) privacyPolicyButton->onClick.Subscribe(this, &SettingsPanel::OpenStudioPage);
    if (backButton) backButton->onClick.Subscribe(this, &SettingsPanel::Back);
    if (openButton) openButton->onClick.Subscribe(this, &SettingsPanel::Open);

    if (qualityDropdown) {
        // The phrases are copied before the first translation overwrites the option texts; taken
        // afterwards, they could already be in the player's language.
        for (const auto& option : qualityDropdown->options) _qualityPhrases.push_back(option.text);
        TranslateQualityOptions();
        Platform::Services::Localization().LanguageChanged.Subscribe(this, &SettingsPanel::OnLanguageChanged);
    }

    // The card starts closed. A card that wakes because it is being opened (its menu was
    // off until now) stays open.
    if (!IsShown()) Node().SetActive(false);
}

// The language event lives in the localization service, not in the card, so the subscription made
// in Awake is ended here before the card is gone.
void SettingsPanel::OnDestroy() {
    Platform::Services::Localization().LanguageChanged.Unsubscribe(this, &SettingsPanel::OnLanguageChanged);
}

void SettingsPanel::SetButtons() {
    ShowState(vibrationButton.Get(), vibrationButtonImage.Get(), vibrationOnSprite, vibrationOffSprite,
              Game::GameManager::IsVibrationEnabled(), buttonActive, buttonDeactive);
    ShowState(audioButton.Get(), audioButtonImage.Get(), audioOnSprite, audioOffSprite,
              Game::GameManager::IsAudioEnabled(), buttonActive, buttonDeactive);
}

void SettingsPanel::ShowState(Platform::Button* button, Platform::UiImage* symbol, Platform::Sprite* onSprite,
                              Platform::Sprite* offSprite, bool on, Platform::Sprite* active,
                              Platform::Sprite* inactive) {
    // Set before the button is checked, so the symbol still follows the setting when the button is
    // missing.
    if (symbol) symbol->sprite = on ? onSprite : offSprite;
    if (!button) return;
    if (auto* background = button->GetComponent<Platform::UiImage>())
        background->sprite = on ? active : inactive;
}

void SettingsPanel::ToggleVibration() {
    // Read once, before the store changes, because the pictures and the haptic both depend on the
    // old value. If vibration was on, false is stored, the off pictures appear and no haptic is
    // requested.
    const bool wasOn = Game::GameManager::IsVibrationEnabled();
    Game::GameManager::SetIsVibrationEnabled(!wasOn);
    ShowState(vibrationButton.Get(), vibrationButtonImage.Get(), vibrationOnSprite, vibrationOffSprite,
              !wasOn, buttonActive, buttonDeactive);
    // The player feels the new setting at once; switched off, there is nothing to feel.
    if (!wasOn) Game::HapticManager::Haptic(Game::HapticType::LightImpact);
}

void SettingsPanel::ToggleAudio() {
    const bool wasOn = Game::GameManager::IsAudioEnabled();
    Game::GameManager::SetIsAudioEnabled(!wasOn);
    ShowState(audioButton.Get(), audioButtonImage.Get(), audioOnSprite, audioOffSprite, !wasOn, buttonActive,
              buttonDeactive);
    // Raised last, so a listener that asks the game manager already finds the new setting.
    OnAudioSettingChanged.Raise();
}

void SettingsPanel::OpenStudioPage() {
    // The browser refuses (and reports) anything but an http or https address.
    Platform::Services::Browser().Open(studioPageUrl);
}

void SettingsPanel::OnShowPanel() {
    // Read before the base call, which may switch the node on. Asked afterwards, it could not tell
    // an opening from a repeated show, and an open card would sound again.
    const bool wasOpen = Node().ActiveSelf();
    UIPanel::OnShowPanel();
    if (!wasOpen) PlaySound(Audio::AudioType::PanelOpen);
}

void SettingsPanel::OnHidePanel(bool faded) {
    // Read first for the same reason: hiding a card that is already closed stays silent.
    const bool wasOpen = Node().ActiveSelf();
    UIPanel::OnHidePanel(faded);
    if (wasOpen) PlaySound(Audio::AudioType::PanelClose);
}

void SettingsPanel::PlaySound(Audio::AudioType type) {
    // Without an audio controller the request is dropped, and the card still opens or closes.
    if (Audio::AudioController* audio = Audio::AudioController::Instance()) audio->RequestAudio(type);
}

void SettingsPanel::Back() {
    HidePanel(true);
}

void SettingsPanel::Open() {
    ShowPanel();
}

void SettingsPanel::TranslateQualityOptions() {
    Platform::Dropdown* dropdown = qualityDropdown.Get();
    if (!dropdown) return;
    const auto& localization = Platform::Services::Localization();
    // Both lengths are checked because the option list can change after Awake recorded the
    // phrases. With three phrases and four options, the fourth keeps its text.
    for (size_t i = 0; i < dropdown->options.size() && i < _qualityPhrases.size(); ++i)
        dropdown->options[i].text = localization.TranslateOr(_qualityPhrases[i]);
    dropdown->RefreshShownValue();
}

void SettingsPanel::OnLanguageChanged(const std::string&) {
    TranslateQualityOptions();
}

}  // namespace UI::Panels
