#pragma once
// The settings card: the sound and vibration switches, the picture quality, the studio's
// web page and a way back. The switches live in the preference store (through the game
// manager); the card shows them with on/off pictures, set once when it is created and after
// each press. Every press of the sound switch is announced on OnAudioSettingChanged, which
// the sound effects and the music listen to. The card starts closed.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/UiImage.h"
#include "services/AudioType.h"
#include "ui/UIPanel.h"

#include <string>
#include <vector>

namespace UI::Panels {

class SettingsPanel : public UIPanel {
public:
    // Opens the card from outside it (in the menu); none (the menu's own button may do it).
    Platform::Ref<Platform::Button> openButton;
    // The vibration switch; its own image is the background that shows the state. None.
    Platform::Ref<Platform::Button> vibrationButton;
    Platform::Ref<Platform::UiImage> vibrationButtonImage;  // the vibration symbol; none
    Platform::Sprite* vibrationOnSprite = nullptr;          // symbol while vibration is on; none
    Platform::Sprite* vibrationOffSprite = nullptr;         // symbol while it is off; none
    // The sound switch; its own image is the background that shows the state. None.
    Platform::Ref<Platform::Button> audioButton;
    Platform::Ref<Platform::UiImage> audioButtonImage;    // the sound symbol; none
    Platform::Sprite* audioOnSprite = nullptr;            // symbol while sound is on; none
    Platform::Sprite* audioOffSprite = nullptr;           // symbol while it is off; none
    Platform::Ref<Platform::Button> privacyPolicyButton;  // opens the studio's web page; none
    Platform::Ref<Platform::Button> backButton;           // closes the card; none
    Platform::Sprite* buttonActive = nullptr;             // a switch's background while on; none
    Platform::Sprite* buttonDeactive = nullptr;           // a switch's background while off; none
    // The picture quality list (Low, Medium, High: the quality levels in order). Its option
    // texts are English phrases, shown in the player's language. The quality controller
    // beside it stores and applies the choice. None.
    Platform::Ref<Platform::Dropdown> qualityDropdown;
    // The studio's page the web button opens; only http and https addresses are opened.
    // Our own studio page by default.
    std::string studioPageUrl = "https://example.com/shoe-runner";

    // Raised after every press of the sound switch, whichever way it went.
    static inline Platform::Event<> OnAudioSettingChanged;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

protected:
    // The card opens and closes with its own sounds.
    void OnShowPanel() override;
    void OnHidePanel(bool faded = true) override;

private:
    void SetButtons();
    static void PlaySound(Audio::AudioType type);
    static void ShowState(Platform::Button* button, Platform::UiImage* symbol, Platform::Sprite* onSprite,
                          Platform::Sprite* offSprite, bool on, Platform::Sprite* active,
                          Platform::Sprite* inactive);
    void ToggleVibration();
    void ToggleAudio();
    void OpenStudioPage();
    void Back();
    void Open();
    void TranslateQualityOptions();
    void OnLanguageChanged(const std::string& language);

    // The option texts as authored, so a change of language translates from English again.
    std::vector<std::string> _qualityPhrases;
};
SR_DECLARE_COMPONENT(SettingsPanel);

}  // namespace UI::Panels
