#include "game/EventManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "save/PlayerPrefKeys.h"
#include "services/AudioController.h"
#include "services/AudioFixture.h"
#include "services/BGMController.h"

using namespace Audio;
using Game::GameState;
using Platform::SceneNode;

namespace {

class BGMControllerTest : public TestSupport::AudioFixture {
protected:
    BGMControllerTest() { Platform::Random::InitState(5); }

    // The music node as the game scene has it; `before` runs before the first frame.
    void Make(const std::function<void()>& before = {}) {
        manager_ = AddGameManager();
        auto tree = std::make_unique<SceneNode>("Music");
        source_ = tree->AddComponent<Platform::AudioSource>();
        music_ = tree->AddComponent<BGMController>();
        music_->audioSource = source_;
        music_->mainBGMClip = main_;
        music_->BGMClips = {first_, second_};
        music_->ambianceClips = {park_, crowd_};
        engine_.MainScene().Adopt(std::move(tree));
        if (before) before();
        Seconds(0.1);  // first frame: Loading
    }
    // Into the menu, and through the one-second fade of nothing before the main clip.
    void ToMenu() {
        manager_->OpenMenu();
        Seconds(1.1);
    }
    Platform::AudioClip* Playing() const { return source_->IsPlaying() ? source_->clip : nullptr; }

    Platform::AudioClip* main_ = Clip("music/main", 30.0f);
    Platform::AudioClip* first_ = Clip("music/first", 20.0f);
    Platform::AudioClip* second_ = Clip("music/second", 25.0f);
    Platform::AudioClip* park_ = Clip("music/park", 15.0f);
    Platform::AudioClip* crowd_ = Clip("music/crowd", 15.0f);
    Game::GameManager* manager_ = nullptr;
    Platform::AudioSource* source_ = nullptr;
    BGMController* music_ = nullptr;
};

TEST_F(BGMControllerTest, EachStateChangeFadesOutAndTheNewStateChoosesWhatFollows) {
    Make();
    EXPECT_EQ(recorder_->Calls().size(), 0u);  // loading is silent

    manager_->OpenMenu();
    Seconds(0.5);
    EXPECT_EQ(Playing(), nullptr);  // the one-second fade of nothing comes first
    Seconds(0.6);
    ASSERT_EQ(Playing(), main_);
    EXPECT_TRUE(source_->loop);
    EXPECT_LT(source_->volume, 0.1f);
    Seconds(10);
    EXPECT_NEAR(source_->volume, BGMController::kMusicVolume, 1e-4);

    manager_->CheckConnectionAndStartGameplay();
    Seconds(0.5);
    EXPECT_EQ(Playing(), main_);
    EXPECT_LT(source_->volume, 0.5f);
    EXPECT_GT(source_->volume, 0.0f);
    Seconds(0.6);
    EXPECT_EQ(Count(Op::Stop, "music/main"), 1u);
    Platform::AudioClip* ambience = Playing();
    ASSERT_TRUE(ambience == park_ || ambience == crowd_);
    Seconds(5);
    EXPECT_NEAR(source_->volume, BGMController::kAmbianceVolume, 1e-4);

    Game::EventManager::OnGameplayFinished(true);
    Seconds(1.1);
    EXPECT_EQ(manager_->CurrentGameState(), GameState::FinishSuccess);
    EXPECT_EQ(Playing(), nullptr);
    EXPECT_EQ(source_->clip, nullptr);
    EXPECT_FALSE(source_->loop);

    // Back in the menu the main clip starts over from its beginning.
    manager_->ReturnMenu();
    Seconds(1.1);
    EXPECT_EQ(Playing(), main_);
    EXPECT_LE(source_->Time(), 0.25f);
    EXPECT_EQ(Count(Op::Play, "music/main"), 2u);
}

TEST_F(BGMControllerTest, ThePlaylistStartsOnePlaceAfterTheStoredIndexWrapsAndIsRemembered) {
    struct Case {
        int stored;
        int next;  // the playlist entry that follows the main clip
        int storedAfter;
    };
    const Case cases[] = {
        {0, 1, 1},
        {1, 0, 0},   // the last clip wraps to the first
        {7, 0, 0},   // past the end of a shorter playlist
        {-2, 1, 1},  // not a position at all: reported, from the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Platform::Log::ClearErrors();
        Save::PlayerPrefKeys::SetBGMClipIndex(c.stored);
        Make();
        EXPECT_EQ(c.stored < 0, ErrorMentions({"Music", "playlist position"}));
        ToMenu();
        // Ten seconds before the main clip's end it hands over: the position moves on at once...
        Seconds(19.8);
        EXPECT_EQ(Save::PlayerPrefKeys::GetBGMClipIndex(), c.stored);
        Seconds(0.4);
        EXPECT_EQ(Save::PlayerPrefKeys::GetBGMClipIndex(), c.storedAfter);
        // ...while the main clip takes ten seconds to fade, and the next one follows.
        Seconds(9.6);
        EXPECT_EQ(Playing(), main_);
        Seconds(0.4);
        Platform::AudioClip* next = c.next == 0 ? first_ : second_;
        EXPECT_EQ(Playing(), next);
        EXPECT_EQ(Count(Op::Play, next->AssetPath()), 1u);
        engine_.MainScene().Clear();
        recorder_->ClearCalls();
    }
}

TEST_F(BGMControllerTest, EveryHandOverMovesOnAndTheLastClipWrapsToTheFirst) {
    Make();
    ToMenu();
    Seconds(30.2);  // main (30 s) hands over at 20 s, then ten seconds of fade
    ASSERT_EQ(Playing(), second_);
    EXPECT_EQ(Save::PlayerPrefKeys::GetBGMClipIndex(), 1);
    Seconds(25);  // second (25 s) hands over at 15 s, wrapping the position to 0
    EXPECT_EQ(Playing(), first_);
    EXPECT_EQ(Save::PlayerPrefKeys::GetBGMClipIndex(), 0);
    Seconds(20);
    EXPECT_EQ(Playing(), second_);
    EXPECT_EQ(Save::PlayerPrefKeys::GetBGMClipIndex(), 1);
}

TEST_F(BGMControllerTest, SoundOffPausesThePlayerAndTheHandOverAndOnResumesBoth) {
    struct Switch {
        const char* name;
        std::function<void(bool off)> set;
    };
    const Switch switches[] = {
        {"sound setting", [](bool off) { SetSound(!off); }},
        {"device mute", [this](bool off) { mute_->SetMuted(off); }},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        Make();
        ToMenu();
        Seconds(5);
        s.set(true);
        EXPECT_TRUE(source_->IsPaused());
        EXPECT_EQ(Count(Op::Pause, "music/main"), 1u);
        const float at = source_->Time();
        Seconds(40);  // far past the hand-over that was due
        EXPECT_EQ(source_->clip, main_);
        EXPECT_FLOAT_EQ(source_->Time(), at);
        EXPECT_EQ(Save::PlayerPrefKeys::GetBGMClipIndex(), 0);

        s.set(false);
        EXPECT_EQ(Count(Op::Resume, "music/main"), 1u);
        EXPECT_EQ(Playing(), main_);
        // The hand-over was 15 s away when sound went off; it still is.
        Seconds(14.8);
        EXPECT_EQ(Save::PlayerPrefKeys::GetBGMClipIndex(), 0);
        Seconds(0.4);
        EXPECT_EQ(Save::PlayerPrefKeys::GetBGMClipIndex(), 1);

        engine_.MainScene().Clear();
        recorder_->ClearCalls();
        Save::PlayerPrefKeys::SetBGMClipIndex(0);
    }
}

TEST_F(BGMControllerTest, SoundOffAtStartAndSwitchedOnInTheMenuStartsTheMainClip) {
    Make([] { Game::GameManager::SetIsAudioEnabled(false); });
    ToMenu();
    Seconds(3);
    EXPECT_EQ(recorder_->Calls().size(), 0u);
    SetSound(true);
    EXPECT_EQ(Playing(), main_);
    EXPECT_EQ(Count(Op::Play, "music/main"), 1u);
}

TEST_F(BGMControllerTest, AStateChangeDuringAHandOverReplacesItsFadeAndItsFollowUp) {
    Make();
    ToMenu();
    Seconds(23);  // three seconds into the hand-over's ten-second fade
    ASSERT_EQ(Playing(), main_);
    manager_->CheckConnectionAndStartGameplay();
    Seconds(1.1);
    Platform::AudioClip* ambience = Playing();
    EXPECT_TRUE(ambience == park_ || ambience == crowd_);
    Seconds(15);
    EXPECT_EQ(Count(Op::Play, "music/first"), 0u);
    EXPECT_EQ(Count(Op::Play, "music/second"), 0u);
    EXPECT_EQ(Playing(), ambience);
}

TEST_F(BGMControllerTest, AHandOverFadeEndingWhileSoundIsOffLeavesTheNextClipWaiting) {
    Make();
    ToMenu();
    Seconds(25);  // mid-way through the hand-over fade
    SetSound(false);
    Seconds(6);  // the fade ends and the next clip starts, held
    EXPECT_EQ(source_->clip, second_);
    EXPECT_TRUE(source_->IsPaused());
    EXPECT_EQ(Playing(), nullptr);
    SetSound(true);
    EXPECT_EQ(Playing(), second_);
}

TEST_F(BGMControllerTest, WithTheMusicSwitchedOffNothingPlays) {
    // The settings asset's switch, applied at start, also holds when sound is switched on
    // later in the menu before any music played.
    auto tree = std::make_unique<SceneNode>("Audio");
    auto* effects = tree->AddComponent<AudioController>();
    Make([&] {
        effects->bgmController = music_;
        engine_.MainScene().Adopt(std::move(tree));
        effects->DisableBGM();
        Game::GameManager::SetIsAudioEnabled(false);
    });
    EXPECT_FALSE(music_->IsActived());
    ToMenu();
    SetSound(true);
    manager_->CheckConnectionAndStartGameplay();
    Seconds(2);
    Game::EventManager::OnGameplayFinished(false);
    manager_->ReturnMenu();
    Seconds(40);
    EXPECT_EQ(Count(Op::Play, "music/main"), 0u);
    EXPECT_EQ(Count(Op::Play, "music/park"), 0u);
    EXPECT_EQ(Count(Op::Play, "music/crowd"), 0u);
}

TEST_F(BGMControllerTest, MusicPlaysWhileTheEffectsServiceIsSwitchedOff) {
    AudioInfoData table;
    Platform::AudioClip* click = Clip("sounds/click", 0.1f);
    table.audioInfos[AudioType::ButtonClick] = AudioInfoData::AudioClipInfo{click, 1, 1, 0};
    auto tree = std::make_unique<SceneNode>("Audio");
    auto* effects = tree->AddComponent<AudioController>();
    effects->audioInfoData = &table;
    effects->Disable();  // the settings handler woke first
    engine_.MainScene().Adopt(std::move(tree));
    Make();
    ToMenu();
    effects->RequestAudio(AudioType::ButtonClick);
    EXPECT_EQ(Count(Op::PlayOneShot, "sounds/click"), 0u);
    EXPECT_EQ(Playing(), main_);
}

TEST_F(BGMControllerTest, MissingClipsAreReportedAndTheMusicCarriesOn) {
    manager_ = AddGameManager();
    auto tree = std::make_unique<SceneNode>("Music");
    source_ = tree->AddComponent<Platform::AudioSource>();
    music_ = tree->AddComponent<BGMController>();
    music_->audioSource = source_;
    music_->mainBGMClip = main_;
    engine_.MainScene().Adopt(std::move(tree));
    Seconds(0.1);
    EXPECT_TRUE(ErrorMentions({"Music", "empty playlist"}));
    EXPECT_TRUE(ErrorMentions({"Music", "no ambience"}));
    ToMenu();
    // With no playlist the main clip follows itself.
    Seconds(30.2);
    EXPECT_EQ(Playing(), main_);
    EXPECT_EQ(Count(Op::Play, "music/main"), 2u);
    EXPECT_EQ(Save::PlayerPrefKeys::GetBGMClipIndex(), 0);
    // A run without ambience is silent.
    manager_->CheckConnectionAndStartGameplay();
    Seconds(2);
    EXPECT_EQ(Playing(), nullptr);
}

TEST(ShippedMusic, EveryMusicAndAmbienceClipIsLongEnoughToHandOver) {
    Platform::Engine engine;
    for (const char* path : {"sounds/music_menu_theme", "sounds/music_parade", "sounds/music_stroll",
                             "sounds/ambience_park", "sounds/ambience_crowd"}) {
        auto* clip = Platform::AssetCache::Load<Platform::AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->FileFormat(), Platform::AudioClip::Format::OggVorbis) << path;
        EXPECT_GE(clip->Length(), 40.0f) << path;
    }
}

}  // namespace
