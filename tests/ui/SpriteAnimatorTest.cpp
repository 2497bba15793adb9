/*
 * Checks clip playback on an image: choosing a clip, advancing its clock, picking the frame, and
 * running the completion callback. SetUp builds a library of three clips over shared sprites and
 * switches the node on, so each test starts with "Spin" already playing. Tests then move the clock
 * either through engine frames or by calling UpdateAnimation with seconds, and compare the
 * resulting frame with the sprite of the same index. Rejected input is checked through the log,
 * the return value and the clip that is still current.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/UiImage.h"
#include "ui/SpriteAnimator/SpriteAnimator.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vexlo::SpriteAnimator;
using Platform::Log;
using Platform::Sprite;

namespace {

class SpriteAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ten sprites are enough for "Long", the clip with the most frames.
        for (auto& s : sprites) s = std::make_unique<Sprite>();
        library.SpriteAnimations.push_back(Clip("Spin", 10, 4, SpriteAnimationType::Looping));
        library.SpriteAnimations.push_back(Clip("Pop", 20, 5, SpriteAnimationType::PlayOnce));
        library.SpriteAnimations.push_back(Clip("Long", 5, 10, SpriteAnimationType::Looping));
        node = engine.MainScene().CreateNode("Coin");
        // The node stays off until the library and the image are assigned, because switching it on
        // is what starts the default clip.
        node->SetActive(false);
        image = node->AddComponent<Platform::UiImage>();
        animator = node->AddComponent<SpriteAnimator>();
        animator->_spriteAnimationObject = &library;
        animator->_spriteRenderer = image;
        node->SetActive(true);  // plays the default clip, "Spin"
        Log::ClearErrors();
    }
    // Frame i of every clip is sprites[i], so a test can name the expected sprite by frame index.
    // The clip only borrows the sprites, and frames must not exceed ten.
    SpriteAnimation Clip(const char* name, int fps, int frames, SpriteAnimationType type) {
        SpriteAnimation a;
        a.Name = name;
        a.FPS = fps;
        a.SpriteAnimationType = type;
        for (int i = 0; i < frames; ++i) a.Frames.push_back(sprites[static_cast<size_t>(i)].get());
        return a;
    }
    // Errors expected by a test, without printing them.
    std::vector<std::string> Quietly(const std::function<void()>& f) {
        Log::SetQuiet(true);
        // Clearing first means the result holds only what f logged. It is returned by value, so a
        // later clear does not change it.
        Log::ClearErrors();
        f();
        Log::SetQuiet(false);
        return Log::Errors();
    }

    Platform::Engine engine;
    std::unique_ptr<Sprite> sprites[10];
    SpriteAnimationObject library;
    Platform::SceneNode* node = nullptr;
    Platform::UiImage* image = nullptr;
    SpriteAnimator* animator = nullptr;
};

TEST_F(SpriteAnimatorTest, TheDefaultClipPlaysOnEnableAndSwapsTheImagesSprite) {
    ASSERT_NE(animator->CurrentAnimation(), nullptr);
    EXPECT_EQ(animator->CurrentAnimation()->Name, "Spin");
    engine.StepFrames(6, 1.0f / 60);  // 10 FPS: one frame in
    EXPECT_EQ(image->sprite, sprites[1].get());
    animator->Pause();
    // At 10 FPS these 0.2 s would move the clock two frames on if the pause did not hold it. The
    // same step after Resume takes it from frame 1 to frame 3.
    engine.StepFrames(12, 1.0f / 60);
    EXPECT_EQ(image->sprite, sprites[1].get());
    animator->Resume();
    engine.StepFrames(12, 1.0f / 60);
    EXPECT_EQ(image->sprite, sprites[3].get());
}

TEST_F(SpriteAnimatorTest, AnUnknownNameIsReportedAndTheCurrentClipPlaysOn) {
    const auto errors = Quietly([&] { EXPECT_EQ(animator->Play("Wheel"), nullptr); });
    EXPECT_EQ(errors, std::vector<std::string>{"Animation with name 'Wheel' not found"});
    EXPECT_EQ(animator->CurrentAnimation()->Name, "Spin");
    EXPECT_EQ(Quietly([&] { EXPECT_EQ(animator->PlayIfNotPlaying("Wheel"), nullptr); }),
              std::vector<std::string>{"Animation with name 'Wheel' not found"});
    // The plain lookup reports a miss in its own words, different from those of the two play
    // calls.
    EXPECT_EQ(Quietly([&] { EXPECT_EQ(animator->GetAnimationByName("Wheel"), nullptr); }),
              std::vector<std::string>{"Can't find animation named Wheel"});
}

TEST_F(SpriteAnimatorTest, PlayIfNotPlayingLeavesTheSameClipRunning) {
    // The animation time counts frames, not seconds: 0.25 s * 10 FPS = 2.5.
    animator->UpdateAnimation(0.25f);
    // Null here means that the clip was already running, not that something failed; its clock is
    // left alone. A real switch returns the animator and starts at zero.
    EXPECT_EQ(animator->PlayIfNotPlaying("Spin"), nullptr);
    EXPECT_FLOAT_EQ(animator->AnimationTime(), 2.5f);
    EXPECT_EQ(animator->PlayIfNotPlaying("Pop"), animator);
    EXPECT_EQ(animator->CurrentAnimation()->Name, "Pop");
    EXPECT_FLOAT_EQ(animator->AnimationTime(), 0);
}

TEST_F(SpriteAnimatorTest, AStartFrameOutsideTheClipIsReportedAndItStartsAtFrameZero) {
    SpriteAnimator* result = nullptr;
    // "Pop" has frames 0 to 4. Unlike an unknown name, a bad start frame is reported but the clip
    // still starts and the animator is returned.
    const auto errors = Quietly([&] { result = animator->Play("Pop", 7); });
    EXPECT_EQ(errors, std::vector<std::string>{"Invalid frame index 7 for animation 'Pop' with 5 frames"});
    EXPECT_EQ(result, animator);
    EXPECT_EQ(animator->CurrentAnimation()->Name, "Pop");
    EXPECT_EQ(animator->GetCurrentFrame(), 0);
    EXPECT_EQ(animator->Play("Pop", 3), animator);
    EXPECT_EQ(animator->GetCurrentFrame(), 3);
}

TEST_F(SpriteAnimatorTest, APlayOnceClipHoldsItsLastFrameAndALoopingClipWraps) {
    struct Case {
        const char* clip;
        float seconds;
        int frame;
    };
    const Case cases[] = {
        {"Pop", 0.1f, 2},  {"Pop", 0.2f, 4},  {"Pop", 2.0f, 4},   // 20 FPS, 5 frames
        {"Spin", 0.3f, 3}, {"Spin", 0.4f, 0}, {"Spin", 1.3f, 1},  // 10 FPS, 4 frames
    };
    for (const Case& c : cases) {
        animator->Play(c.clip);
        // The extra 0.1 ms keeps rounding from leaving the clock just below a whole frame. For
        // example, "Spin" after 1.3 s is at 13 frames, and 13 modulo 4 gives frame 1, while "Pop"
        // after 2 s is at 40 and stays on 4.
        animator->UpdateAnimation(c.seconds + 1e-4f);
        EXPECT_EQ(animator->GetCurrentFrame(), c.frame) << c.clip << " after " << c.seconds << " s";
        EXPECT_EQ(animator->GetAnimationFrame(), sprites[static_cast<size_t>(c.frame)].get());
    }
}

TEST_F(SpriteAnimatorTest, TheCompletionCallbackFiresOnceWhenTheClockReachesTenTimesTheLength) {
    // 10 frames at 5 FPS: complete at a clock of 20 frames, four seconds of play.
    int calls = 0;
    // Play returns the animator, so the callback can be chained. It has to be set after Play,
    // which drops any earlier one.
    animator->Play("Long")->OnComplete([&] { ++calls; });
    // The limit is ten times the length in seconds, compared with a clock in frames: 10 / 5 = 2 s
    // gives 20. After 3.9 s the clock is at 19.5, and the next 0.1 s brings it to 20.
    animator->UpdateAnimation(3.9f);
    EXPECT_EQ(calls, 0);
    animator->UpdateAnimation(0.1f);
    EXPECT_EQ(calls, 1);
    // The clip loops on, but the callback was used up by its first call.
    animator->UpdateAnimation(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(animator->HasCompletionCallback());

    // A new OnComplete replaces the old one; Play and ChangeAnimation drop it.
    int first = 0, second = 0;
    animator->Play("Pop")->OnComplete([&] { ++first; })->OnComplete([&] { ++second; });
    animator->UpdateAnimation(1);  // 20 FPS, 5 frames: complete at 2.5
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    animator->OnComplete([&] { ++first; });
    animator->ChangeAnimation(&library.SpriteAnimations[0]);
    // Ten seconds of "Spin" is 100 frames, far past its limit of 4, so a callback that survived
    // the change would have fired.
    animator->UpdateAnimation(10);
    EXPECT_EQ(first, 0);
}

TEST_F(SpriteAnimatorTest, ACallbackThatPlaysOnKeepsTheCallbackItSets) {
    int pops = 0;
    // The outer callback runs inside UpdateAnimation and sets a new one there. The animator must
    // not clear its callback after the call, or the inner one would be lost.
    animator->Play("Spin")->OnComplete([&] { animator->Play("Pop")->OnComplete([&] { ++pops; }); });
    animator->UpdateAnimation(4);  // Spin completes, Pop starts with its own callback
    EXPECT_EQ(animator->CurrentAnimation()->Name, "Pop");
    EXPECT_TRUE(animator->HasCompletionCallback());
    animator->UpdateAnimation(1);
    EXPECT_EQ(pops, 1);
}

TEST_F(SpriteAnimatorTest, ClipsWithoutFramesOrFrameRateAreRejected) {
    // One clip has frames but a rate of zero, the other a rate but no frames; either alone makes a
    // clip invalid, as does a null pointer.
    SpriteAnimation still = Clip("Still", 0, 3, SpriteAnimationType::Looping);
    SpriteAnimation empty = Clip("Empty", 10, 0, SpriteAnimationType::Looping);
    for (const SpriteAnimation* bad :
         std::initializer_list<const SpriteAnimation*>{nullptr, &still, &empty}) {
        // Each of the three calls logs the message once, hence three equal entries, and "Spin"
        // stays current throughout.
        const auto errors = Quietly([&] {
            EXPECT_EQ(animator->Play(bad), nullptr);
            EXPECT_EQ(animator->PlayIfNotPlaying(bad), nullptr);
            animator->ChangeAnimation(bad);
        });
        EXPECT_EQ(errors,
                  std::vector<std::string>(3, "An null or invalid SpriteAnimation object was passed."));
        EXPECT_EQ(animator->CurrentAnimation()->Name, "Spin");
    }
}

TEST_F(SpriteAnimatorTest, PlayingAutomaticallyWithAnEmptyLibraryIsReportedAndStaysIdle) {
    SpriteAnimationObject none;
    Platform::SceneNode* other = engine.MainScene().CreateNode("Icon");
    other->SetActive(false);
    auto* idle = other->AddComponent<SpriteAnimator>();
    idle->_spriteAnimationObject = &none;
    // Activation itself raises the error, so it has to happen inside Quietly. Without a clip, a
    // later update returns null.
    const auto errors = Quietly([&] { other->SetActive(true); });
    EXPECT_EQ(errors, std::vector<std::string>{
                          "PlayAutomatically is set to TRUE but no default animations were found."});
    EXPECT_EQ(idle->CurrentAnimation(), nullptr);
    EXPECT_EQ(idle->UpdateAnimation(1), nullptr);
}

}  // namespace
