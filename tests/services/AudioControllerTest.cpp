/*
 * Exercises a controller that turns requests for a sound type into one-shot playbacks, using a
 * table of clip, volume, pitch and blocking window for each type. The fixture fills the table,
 * builds the controller in a scene and advances time in exact steps, while a recorder collects the
 * playback calls that the tests count. A request makes a sound only if the type has a usable
 * entry, its window has passed and neither the sound setting, the device mute nor a disabled
 * service stands in the way. Further tests cover the shipped table and the settings card, whose
 * opening and closing are heard through the same recorder.
 */
#include "platform/core/Log.h"
#include "services/AudioController.h"
#include "services/AudioFixture.h"
#include "ui/ExtensionMethod.h"

using namespace Audio;
using Platform::SceneNode;

namespace {

class AudioControllerTest : public TestSupport::AudioFixture {
protected:
    AudioControllerTest() {
        table_ = std::make_unique<AudioInfoData>();
        // The two entries cover both cases: the click is blocked for half a second at a time,
        // while success has no window and can be requested at any moment.
        Add(AudioType::ButtonClick, click_, 0.8f, 1.2f, 0.5f);
        Add(AudioType::Success, success_, 1.0f, 1.0f, 0.0f);
    }
    void Add(AudioType type, Platform::AudioClip* clip, float volume, float pitch, float window) {
        table_->audioInfos[type] = AudioInfoData::AudioClipInfo{clip, volume, pitch, window};
    }
    // Before the first frame unless `start`; `disableFirst` switches the service off the way
    // the settings handler does when it wakes before the controller.
    AudioController* Make(bool start = true, bool disableFirst = false) {
        // The node is built outside the scene and adopted last, so the table and a possible
        // Disable are in place before the controller wakes.
        auto tree = std::make_unique<SceneNode>("Audio");
        controller_ = tree->AddComponent<AudioController>();
        controller_->audioInfoData = table_.get();
        if (disableFirst) controller_->Disable();
        node_ = engine_.MainScene().Adopt(std::move(tree));
        if (start) Step(1);
        return controller_;
    }
    // Sixteenths of a second: exact in binary, so window boundaries are hit exactly.
    void Step(int frames) { engine_.StepFrames(frames, 1.0f / 16.0f); }
    size_t Clicks() const { return Count(Op::PlayOneShot, "sounds/click"); }

    Platform::AudioClip* click_ = Clip("sounds/click", 0.1f);
    Platform::AudioClip* success_ = Clip("sounds/success", 2.0f);
    std::unique_ptr<AudioInfoData> table_;
    AudioController* controller_ = nullptr;
    SceneNode* node_ = nullptr;
};

TEST_F(AudioControllerTest, EachEntryGetsItsOwnPlayerAndPlaysAtVolumeSquared) {
    Make();
    EXPECT_EQ(AudioController::Instance(), controller_);
    Platform::AudioSource* clickPlayer = controller_->AudioSourceFor(AudioType::ButtonClick);
    ASSERT_NE(clickPlayer, nullptr);
    EXPECT_NE(clickPlayer, controller_->AudioSourceFor(AudioType::Success));
    // A type without a table entry has no player, so callers have to expect null.
    EXPECT_EQ(controller_->AudioSourceFor(AudioType::Fail), nullptr);
    EXPECT_FLOAT_EQ(clickPlayer->volume, 0.8f);
    EXPECT_FLOAT_EQ(clickPlayer->pitch, 1.2f);
    EXPECT_EQ(recorder_->Calls().size(), 0u);  // nothing plays by itself

    // Make has already taken one step, so this reaches 10/16 s, beyond the window of 8/16 s that
    // starts at creation.
    Step(9);  // past the click's window
    controller_->RequestAudio(AudioType::ButtonClick);
    controller_->RequestAudio(AudioType::Fail);  // no entry: ignored
    ASSERT_EQ(recorder_->Calls().size(), 1u);
    const auto& call = recorder_->Calls()[0];
    EXPECT_EQ(call.op, Op::PlayOneShot);
    EXPECT_EQ(call.clip, "sounds/click");
    // The player itself already has volume 0.8, yet the playback is recorded at 0.64: the entry's
    // volume counts twice.
    EXPECT_FLOAT_EQ(call.volume, 0.8f * 0.8f);
    EXPECT_FLOAT_EQ(call.pitch, 1.2f);
    EXPECT_TRUE(Platform::Log::Errors().empty());

    // Without a window, playbacks of one type overlap.
    controller_->RequestAudio(AudioType::Success);
    // Both requests fall in the same instant. Since the end of a window still blocks, a window of
    // 0 has to skip the check, or this second one would be dropped.
    controller_->RequestAudio(AudioType::Success);
    EXPECT_EQ(Count(Op::PlayOneShot, "sounds/success"), 2u);
}

TEST_F(AudioControllerTest, AWindowCountsFromStartAndBlocksUpToAndIncludingItsEnd) {
    Make();  // created at 0, now 1/16
    struct Case {
        int stepBefore;  // sixteenths to step before the request
        bool plays;
        const char* what;
    };
    // In sixteenths since creation the requests come at 1, 8, 9, 9, 17 and 18. The playback at 9
    // opens a new window that ends at 17, which still blocks, so the next sound comes at 18.
    const Case cases[] = {
        {0, false, "1/16 s after creation: still inside the first window"},
        {7, false, "exactly 0.5 s after creation: the boundary still blocks"},
        {1, true, "9/16 s: past the window"},
        {0, false, "again at once"},
        {8, false, "exactly 0.5 s after the last playback"},
        {1, true, "9/16 s after it"},
    };
    size_t expected = 0;
    for (const Case& c : cases) {
        Step(c.stepBefore);
        controller_->RequestAudio(AudioType::ButtonClick);
        // The refused request at 8/16 s does not restart the window, otherwise the one at 9/16 s
        // would be refused as well.
        if (c.plays) ++expected;
        EXPECT_EQ(Clicks(), expected) << c.what;
    }
}

TEST_F(AudioControllerTest, TheSharedButtonNotificationPlaysTheClick) {
    Make();
    // Moves past the window that opens at creation, so the first notification can be heard.
    Step(9);
    UI::Panels::ExtensionMethod::OnButtonClicked.Raise();
    EXPECT_EQ(Clicks(), 1u);
    // A button wired twice notifies twice per press; the window keeps it to one click.
    UI::Panels::ExtensionMethod::OnButtonClicked.Raise();
    EXPECT_EQ(Clicks(), 1u);
}

TEST_F(AudioControllerTest, TheSoundSettingAndTheDeviceMuteSilenceEffectsAtOnce) {
    Make();
    struct Switch {
        const char* name;
        std::function<void(bool off)> set;
    };
    const Switch switches[] = {
        {"sound setting", [](bool off) { SetSound(!off); }},
        {"device mute", [this](bool off) { mute_->SetMuted(off); }},
    };
    for (const Switch& s : switches) {
        // Without clearing, the playback from the previous switch would be counted in this round
        // too.
        recorder_->ClearCalls();
        s.set(true);
        EXPECT_FALSE(controller_->IsEnabled()) << s.name;
        // Success has no window, so silence here can come only from the switch, and the request
        // after switching back can sound at once.
        controller_->RequestAudio(AudioType::Success);
        EXPECT_EQ(Count(Op::PlayOneShot, "sounds/success"), 0u) << s.name;
        s.set(false);
        controller_->RequestAudio(AudioType::Success);
        EXPECT_EQ(Count(Op::PlayOneShot, "sounds/success"), 1u) << s.name;
    }
    // Sound off while the device is muted stays off when the device is unmuted.
    mute_->SetMuted(true);
    SetSound(false);
    mute_->SetMuted(false);
    // Unmuting must look at the sound setting again instead of simply enabling the controller.
    EXPECT_FALSE(controller_->IsEnabled());
}

TEST_F(AudioControllerTest, SoundOffAtStartIsReadOnTheFirstFrame) {
    // The setting is changed before the controller exists, so no change notice can reach it; it
    // has to look the value up itself.
    Game::GameManager::SetIsAudioEnabled(false);
    Make(false);
    EXPECT_FALSE(controller_->IsEnabled());  // not checked before the first frame
    Step(1);
    controller_->RequestAudio(AudioType::Success);
    EXPECT_EQ(recorder_->Calls().size(), 0u);
    SetSound(true);
    controller_->RequestAudio(AudioType::Success);
    EXPECT_EQ(recorder_->Calls().size(), 1u);
}

TEST_F(AudioControllerTest, TheServiceSwitchedOffStaysSilent) {
    // Switched off before the controller wakes: its node goes inactive and no player is made.
    Make(true, true);
    // A switched-off controller still registers as the instance, so callers find an object that
    // ignores their requests.
    EXPECT_EQ(AudioController::Instance(), controller_);
    EXPECT_FALSE(node_->ActiveSelf());
    EXPECT_EQ(controller_->AudioSourceFor(AudioType::Success), nullptr);
    controller_->RequestAudio(AudioType::Success);
    UI::Panels::ExtensionMethod::OnButtonClicked.Raise();
    EXPECT_EQ(recorder_->Calls().size(), 0u);
}

TEST_F(AudioControllerTest, TheServiceSwitchedOffAfterStartStaysSilent) {
    Make();
    controller_->Disable();
    // Turning the sound on enables a controller that the setting had silenced, but it must not
    // revive one that was disabled as a service.
    SetSound(true);
    controller_->RequestAudio(AudioType::Success);
    EXPECT_FALSE(controller_->CanPlay());
    EXPECT_EQ(recorder_->Calls().size(), 0u);
}

TEST_F(AudioControllerTest, BrokenTableDataIsReportedAndStaysSilent) {
    // The entry has to be in the table before Make, since the clips are checked at start.
    Add(AudioType::Fail, nullptr, 1.0f, 1.0f, 0.0f);
    Make();
    EXPECT_TRUE(ErrorMentions({"Fail", "no clip"}));
    // Counted after the start has reported the clip, so the comparison below shows that a request
    // adds no further error.
    const size_t errors = Platform::Log::ErrorCount();
    controller_->RequestAudio(AudioType::Fail);
    EXPECT_EQ(recorder_->Calls().size(), 0u);
    EXPECT_EQ(Platform::Log::ErrorCount(), errors);  // said once, at start

    table_.reset();
    // Built by hand because Make assigns a table; here audioInfoData is left unset.
    auto tree = std::make_unique<SceneNode>("NoTable");
    auto* bare = tree->AddComponent<AudioController>();
    engine_.MainScene().Adopt(std::move(tree));
    Step(1);
    EXPECT_TRUE(ErrorMentions({"NoTable", "no sound table"}));
    bare->RequestAudio(AudioType::ButtonClick);
    EXPECT_EQ(recorder_->Calls().size(), 0u);
}

TEST_F(AudioControllerTest, AudioTestPlaysTheEntryOnTheTestPlayer) {
    auto* tester = Node("Tester")->AddComponent<Platform::AudioSource>();
    // Not stepped yet, so the test player can be assigned before the first frame.
    Make(false);
    controller_->testAudioSource = tester;
    Step(1);
    // Only 1/16 s has passed since creation, when RequestAudio would still refuse the click.
    // AudioTest is not held back by the window.
    controller_->AudioTest(AudioType::ButtonClick);
    EXPECT_EQ(tester->OneShotCount(), 1u);
    // The entry's pitch is carried over to the test player, which was created without it.
    EXPECT_FLOAT_EQ(tester->pitch, 1.2f);
    ASSERT_EQ(recorder_->Calls().size(), 1u);
    EXPECT_FLOAT_EQ(recorder_->Calls()[0].volume, 0.8f * 0.8f);
}

// The table the game ships with, and its sounds.
TEST(AudioInfoDataAsset, TheShippedTableNamesAPlayableClipForEveryType) {
    Platform::Engine engine;
    // Errors left by earlier tests would otherwise be blamed on this load.
    Platform::Log::ClearErrors();
    auto* data = Platform::AssetCache::Load<AudioInfoData>("data/AudioInfoData");
    ASSERT_NE(data, nullptr);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Platform::Log::Errors().empty()) << Platform::Log::Errors().front();
    // The types are listed by hand, so a new one is checked only once it is added here.
    for (AudioType type : {AudioType::ButtonClick, AudioType::PanelOpen, AudioType::PanelClose,
                           AudioType::Success, AudioType::Fail}) {
        const AudioInfoData::AudioClipInfo* info = data->audioInfos.Get(type);
        // ASSERT stops the test at a null pointer, which the lines after it would dereference.
        ASSERT_NE(info, nullptr) << Platform::EnumName(type);
        ASSERT_NE(info->audioClip, nullptr) << Platform::EnumName(type);
        EXPECT_TRUE(info->audioClip->IsValid()) << Platform::EnumName(type);
        EXPECT_GT(info->audioClip->Length(), 0.05f) << Platform::EnumName(type);
        EXPECT_GT(info->volume, 0.0f);
    }
}

}  // namespace

namespace {

// The settings card opens and closes with its own sounds, once each way.
class SettingsCardSoundTest : public AudioControllerTest {};

TEST_F(SettingsCardSoundTest, OpeningAndClosingTheCardPlayItsSoundsOnce) {
    // Both entries have to be added before Make, because players are created from the table as the
    // controller starts. With a window of 0 a repeated sound would not be swallowed, so the counts
    // below show every playback.
    Add(AudioType::PanelOpen, Clip("sounds/open", 0.5f), 1.0f, 1.0f, 0.0f);
    Add(AudioType::PanelClose, Clip("sounds/close", 0.5f), 1.0f, 1.0f, 0.0f);
    Make();
    auto* card = engine_.MainScene().CreateNode("Settings")->AddComponent<UI::Panels::SettingsPanel>();
    Step(1);
    EXPECT_EQ(Count(Op::PlayOneShot, "sounds/close"), 0u);  // it starts closed without a sound
    card->ShowPanel();
    Step(1);
    card->HidePanel(true);
    // Hiding a card that is already closing or closed must not play the sound again, hence the
    // count of one for two calls.
    card->HidePanel(true);
    Step(1);
    EXPECT_EQ(Count(Op::PlayOneShot, "sounds/open"), 1u);
    EXPECT_EQ(Count(Op::PlayOneShot, "sounds/close"), 1u);
}

}  // namespace
