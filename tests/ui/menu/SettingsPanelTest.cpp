// The settings card: the switches as stored, what each press changes, announces and buzzes,
// the web page, the quality list, and opening and closing.
#include "game/GameManager.h"
#include "platform/render/Sprite.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "services/GraphicQualityController.h"
#include "ui/menu/MenuFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using Game::GameManager;
using Platform::HapticPattern;
using Platform::Sprite;
using Platform::UiImage;
using testing::ElementsAre;
using testing::IsEmpty;
using UI::Panels::SettingsPanel;

namespace {

// A test fills the store before it calls LoadPanel, because the card reads its switches as it is
// created; root and panel are null until then.
class SettingsPanelTest : public TestSupport::MenuFixture {
protected:
    // This event is static and outlives the test, and the quality test subscribes a lambda that
    // refers to its own local vector. Without the clear, a later quality change would call into a
    // stack frame that is gone.
    ~SettingsPanelTest() override { Game::GraphicQualityController::OnGraphicQualitySet.Clear(); }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void LoadPanel() {
        root = Load("SettingsPanel");
        ASSERT_NE(root, nullptr);
        panel = root->GetComponent<SettingsPanel>();
        ASSERT_NE(panel, nullptr);
        // One owner can hold several handlers, as the sound test relies on. Loading twice in a
        // test therefore adds a second counter, so presses are counted only after a single load.
        SettingsPanel::OnAudioSettingChanged.Subscribe(this, [this] { ++audioChanges; });
    }
    static Sprite* Background(Platform::Button* b) { return b->GetComponent<UiImage>()->sprite; }
    // "on" or "off" when symbol and background agree, "mixed" otherwise.
    static std::string Shown(Platform::Button* b, UiImage* symbol, Sprite* onSymbol, Sprite* offSymbol,
                             const SettingsPanel& p) {
        // Sprites are compared by pointer, so the card has to assign the very objects its fields
        // hold. A press that swaps the symbol but not the background gives "mixed", which fails
        // either expectation.
        if (symbol->sprite == onSymbol && Background(b) == p.buttonActive) return "on";
        if (symbol->sprite == offSymbol && Background(b) == p.buttonDeactive) return "off";
        return "mixed";
    }
    std::string SoundShown() const {
        return Shown(panel->audioButton.Get(), panel->audioButtonImage.Get(), panel->audioOnSprite,
                     panel->audioOffSprite, *panel);
    }
    std::string VibrationShown() const {
        return Shown(panel->vibrationButton.Get(), panel->vibrationButtonImage.Get(),
                     panel->vibrationOnSprite, panel->vibrationOffSprite, *panel);
    }

    Platform::SceneNode* root = nullptr;
    SettingsPanel* panel = nullptr;
    int audioChanges = 0;
};

TEST_F(SettingsPanelTest, TheCardStartsClosedShowingTheStoredSwitches) {
    struct Row {
        const char* what;
        int storedSound, storedVibration;  // -1: never stored (a fresh install)
        const char* sound;
        const char* vibration;
    };
    // In the last row vibration is stored as 7. A plain non-zero check would show "on"; the card
    // has to show "off".
    const Row rows[] = {
        {"fresh install", -1, -1, "on", "on"},
        {"both off", 0, 0, "off", "off"},
        {"sound off", 0, 1, "off", "on"},
        {"an odd stored value reads as off", 1, 7, "on", "off"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // An empty store for each row makes -1 mean an absent key wherever the row stands in the
        // list.
        Platform::PrefStore::Current().DeleteAll();
        if (row.storedSound >= 0) Platform::PrefStore::Current().SetInt("IsAudioEnabled", row.storedSound);
        if (row.storedVibration >= 0)
            Platform::PrefStore::Current().SetInt("IsVibrationEnabled", row.storedVibration);
        LoadPanel();
        // ShowPanel has not been called, so the card must have set its pictures while loading,
        // although it is closed.
        EXPECT_EQ(SoundShown(), row.sound);
        EXPECT_EQ(VibrationShown(), row.vibration);
        EXPECT_FALSE(panel->IsShown());
        EXPECT_FALSE(root->ActiveSelf());
    }
    EXPECT_TRUE(Platform::Log::Errors().empty());
}

TEST_F(SettingsPanelTest, VibrationSwitchedOnBuzzesOnceSwitchedOffNot) {
    LoadPanel();
    // Shown directly rather than through an opening button, whose own press buzz would end up in
    // the record.
    panel->ShowPanel();
    panel->vibrationButton->Press();
    EXPECT_FALSE(GameManager::IsVibrationEnabled());
    EXPECT_EQ(VibrationShown(), "off");
    EXPECT_THAT(haptics_->Played(), IsEmpty());
    panel->vibrationButton->Press();
    EXPECT_TRUE(GameManager::IsVibrationEnabled());
    EXPECT_EQ(VibrationShown(), "on");
    // The record is cumulative: one entry after two presses means that switching off added none.
    EXPECT_THAT(haptics_->Played(), ElementsAre(HapticPattern::LightImpact));
    EXPECT_EQ(audioChanges, 0);
}

TEST_F(SettingsPanelTest, EverySoundPressIsAnnouncedOnceEitherWay) {
    LoadPanel();
    panel->ShowPanel();
    // Starts as true so that the first press has to turn it false, which happens only if the
    // handler runs after the new value is stored.
    bool enabledWhenAnnounced = true;
    SettingsPanel::OnAudioSettingChanged.Subscribe(
        this, [&] { enabledWhenAnnounced = GameManager::IsAudioEnabled(); });
    panel->audioButton->Press();
    EXPECT_EQ(audioChanges, 1);
    EXPECT_FALSE(enabledWhenAnnounced);  // stored before it is announced
    EXPECT_EQ(SoundShown(), "off");
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Platform::PrefStore::Current().GetInt("IsAudioEnabled", -1), 0);
    panel->audioButton->Press();
    EXPECT_EQ(audioChanges, 2);
    EXPECT_TRUE(enabledWhenAnnounced);
    EXPECT_EQ(SoundShown(), "on");
    EXPECT_THAT(haptics_->Played(), IsEmpty());
}

// Records how the card is hidden.
class RecordingSettings : public SettingsPanel {
public:
    std::vector<std::string> log;

protected:
    void OnHidePanel(bool faded) override {
        // The base runs first, so the card really hides and the log only adds to that.
        SettingsPanel::OnHidePanel(faded);
        log.push_back(faded ? "hide(faded)" : "hide");
    }
};

TEST_F(SettingsPanelTest, BackHidesFadedAndOpenShowsAgainWithTheSamePictures) {
    // The open button hangs on the canvas, not on the card, whose node is inactive while it is
    // closed.
    Platform::SceneNode* open = canvas_->CreateChild("Open");
    auto* openButton = open->AddComponent<Platform::Button>();
    Platform::SceneNode* card = canvas_->CreateChild("Settings");
    // Inactive while it is put together, so the panel starts up only once its buttons and sprites
    // are set. Activating it earlier would start it with empty fields.
    card->SetActive(false);
    card->AddComponent<Platform::UiRect>();
    card->AddComponent<Platform::FadeGroup>();
    auto* settings = card->AddComponent<RecordingSettings>();
    auto add = [card](const char* name) { return card->CreateChild(name)->AddComponent<Platform::Button>(); };
    settings->audioButton = add("Sound");
    settings->vibrationButton = add("Vibration");
    settings->privacyPolicyButton = add("Web");
    settings->backButton = add("Back");
    settings->openButton = openButton;
    // The vibration picture, the background sprites and the quality list are not set here, so this
    // card has to open and close without them.
    auto* symbol = settings->audioButton->Node().CreateChild("Symbol")->AddComponent<UiImage>();
    settings->audioButtonImage = symbol;
    settings->audioOnSprite = Platform::AssetCache::Load<Sprite>("ui/icons/sound_on");
    settings->audioOffSprite = Platform::AssetCache::Load<Sprite>("ui/icons/sound_off");
    card->SetActive(true);  // created: it closes itself
    EXPECT_FALSE(card->ActiveSelf());
    EXPECT_EQ(symbol->sprite, settings->audioOnSprite);

    int shown = 0;
    settings->OnPanelShown.Subscribe(this, [&] { ++shown; });
    openButton->Press();
    EXPECT_TRUE(settings->IsShown());
    EXPECT_TRUE(card->ActiveSelf());
    EXPECT_EQ(shown, 1);
    // Changed behind the card's back: it does not look again.
    GameManager::SetIsAudioEnabled(false);
    settings->backButton->Press();
    // A single entry also shows that the card's closing of itself at creation did not go through
    // OnHidePanel.
    EXPECT_THAT(settings->log, ElementsAre("hide(faded)"));
    EXPECT_FALSE(settings->IsShown());
    // No frame has run since the press: the node is inactive at once, even for a hide flagged as
    // faded.
    EXPECT_FALSE(card->ActiveSelf());
    openButton->Press();
    EXPECT_TRUE(settings->IsShown());
    EXPECT_EQ(shown, 2);
    // The stored value is now off, yet the symbol still shows on: opening does not read the store
    // again.
    EXPECT_EQ(symbol->sprite, settings->audioOnSprite);
}

TEST_F(SettingsPanelTest, TheWebButtonOpensOnlyAWebAddress) {
    LoadPanel();
    panel->ShowPanel();
    panel->privacyPolicyButton->Press();
    EXPECT_THAT(browser_->Opened(), ElementsAre(panel->studioPageUrl));
    // rfind from position 0 can match only at the very start, so 0 means the address begins with
    // https.
    EXPECT_EQ(panel->studioPageUrl.rfind("https://", 0), 0u);

    panel->studioPageUrl = "file:///etc/passwd";
    panel->privacyPolicyButton->Press();
    // Still the one page from the first press; the refused address is only named in the error log.
    EXPECT_EQ(browser_->Opened().size(), 1u);
    EXPECT_TRUE(ErrorMentions({"file:///etc/passwd", "not opened"}));
}

TEST_F(SettingsPanelTest, TheQualityListShowsTheStoredLevelInThePlayersLanguageAndStoresAChoice) {
    localization_->SetTranslation("de", "Medium", "Mittel");
    localization_->SetTranslation("de", "High", "Hoch");
    localization_->SetLanguage("de");
    // Stored before the load, so the list has to pick up level 2, High, by itself.
    Platform::PrefStore::Current().SetInt(Game::GraphicQualityController::QualityKey, 2);
    std::vector<Game::GraphicQuality> announced;
    Game::GraphicQualityController::OnGraphicQualitySet.Subscribe(
        this, [&](Game::GraphicQuality q) { announced.push_back(q); });
    LoadPanel();
    panel->ShowPanel();
    Platform::Dropdown* list = panel->qualityDropdown.Get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Value(), 2);
    EXPECT_EQ(list->captionText->Text(), "Hoch");
    EXPECT_EQ(list->options[0].text, "Low");  // no German for it: the English stands

    list->OnItemPicked(0);
    EXPECT_EQ(Platform::PrefStore::Current().GetInt(Game::GraphicQualityController::QualityKey, -1), 0);
    // Only the last announcement is checked, so an earlier one, made while loading, would not
    // matter.
    EXPECT_EQ(announced.back(), Game::GraphicQuality::Low);
    localization_->SetLanguage("en");
    EXPECT_EQ(list->captionText->Text(), "Low");
    list->SetValue(1);
    // "Low" reads the same in both languages here, so this is the check that proves the switch to
    // English: in German the caption would be "Mittel".
    EXPECT_EQ(list->captionText->Text(), "Medium");
}

}  // namespace
