// The result screens drawn through a real GL ES 3 context at a phone's and a tablet's size:
// the preview in its three poses with the comparison display, the success screen with its
// confetti and reward widget, and the fail screen. The pictures are saved under the build
// folder's screenshots/ for a look; the checks are on what does not depend on exact
// shading. Skips without a GL display.
#include "ResultFixture.h"
#include "game/EventManager.h"
#include "levels/LevelController.h"
#include "levels/LevelData.h"
#include "platform/render/GlTestWindow.h"
#include "platform/render/Sprite.h"
#include "platform/services/FakeLocalizationService.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "support/ImageChecks.h"
#include "ui/result/FinishFailPanel.h"
#include "ui/result/FinishSuccessPanel.h"
#include "ui/result/GameplayPanel.h"
#include "ui/result/TargetShoePanel.h"

namespace ResultTests {
namespace {

using Game::EventManager;
using Platform::Image;
using Platform::Rect;
using Platform::SceneNode;
using Platform::Vec2;

// Plays the result screens in a GL window, once for each size and language, and checks the layout
// by rectangles and the drawing by a few sampled pixels. Open must come first in a test: it sets
// the language, makes the window, takes the screen size from it, and loads the four panels hidden.
// A test then shows the panels it needs, raises the game's events, runs the clock to a chosen
// moment and calls Shot, which saves the picture and returns it. Rectangles are read again after
// each move, because the preview is one node that changes place and size.
struct ScreenCase {
    int width, height;
    const char* language;
};

// The screens' phrases in the other languages, as the game's tables are to have them.
const char* const kPhrases[][3] = {
    {"Level complete!", "Level geschafft!", "¡Nivel superado!"},
    {"Collected", "Gesammelt", "Recogido"},
    {"Free", "Gratis", "Gratis"},
    {"No thanks", "Nein, danke", "No, gracias"},
    {"Continue", "Weiter", "Continuar"},
    {"Level failed", "Level verloren", "Nivel fallido"},
    {"Don't give up!", "Gib nicht auf!", "¡No te rindas!"},
    {"Try again", "Nochmal", "Reintentar"},
    {"Skip level", "Überspringen", "Saltar nivel"},
    {"Match this shoe!", "Bau diesen Schuh!", "¡Copia este zapato!"},
    {"You", "Du", "Tú"},
};

class ResultDrawTest : public ResultFixture, public testing::WithParamInterface<ScreenCase> {
protected:
    // The body runs before the members and the base class go, so the engine lets go of the window
    // while both still exist.
    ~ResultDrawTest() override {
        if (window_) window_->Detach(engine_);
    }

    bool Open() {
        auto& words = dynamic_cast<Platform::FakeLocalizationService&>(Platform::Services::Localization());
        // A row is the English phrase, which serves as the key, then German, then Spanish. English
        // gets no entries of its own.
        for (const auto& phrase : kPhrases) {
            words.SetTranslation("de", phrase[0], phrase[1]);
            words.SetTranslation("es", phrase[0], phrase[2]);
        }
        // The language is set before the templates are copied, so the panels come up with it
        // already chosen.
        words.SetLanguage(GetParam().language);
        window_ = std::make_unique<TestSupport::GlTestWindow>(GetParam().width, GetParam().height);
        if (!window_->Ok()) return false;
        window_->Attach(engine_);
        // Replaces the 1080 by 1920 that the base fixture set, with the size the window really
        // has. This has to come before the panels are loaded and laid out.
        SetScreen(window_->Width(), window_->Height());
        WithGame();
        Platform::SceneNode* levels = Node("Levels");
        // Switched off before the controller is added, so the component joins an inactive node. It
        // is here for the chain from gameplay_ to the level's target sprite.
        levels->SetActive(false);
        auto* controller = levels->AddComponent<RunnerTools::Scripts::LevelController>();
        level_.targetShoeSprite = Platform::AssetCache::Load<Platform::Sprite>("sprites/targets/level3.png");
        // The controller keeps a pointer, so the level data is a member of the fixture and not a
        // local of Open.
        controller->activeLevelData = &level_;
        gameplay_->levelController = controller;
        // In the canvas order the game has them: the run's panel, the preview over it, the
        // result screens on top.
        run = LoadPanel<UI::Panels::GameplayPanel>("GameplayPanel");
        target = LoadPanel<UI::Panels::TargetShoePanel>("TargetShoePanel");
        success = LoadPanel<UI::Panels::FinishSuccessPanel>("FinishSuccessPanel");
        fail = LoadPanel<UI::Panels::FinishFailPanel>("FinishFailPanel");
        if (!run || !target || !success || !fail) return false;
        // The panels get one frame while still visible and are hidden after it. Each test starts
        // from all four hidden.
        Frames(1);
        for (UI::Panels::UIPanel* p : std::initializer_list<UI::Panels::UIPanel*>{run, target, success, fail})
            p->HidePanel(false);
        return true;
    }
    Image Shot(const std::string& name) {
        // The file name carries the size, and the language unless it is English:
        // "result_finish_540x960_de" beside "result_finish_540x960".
        const Image image = window_->Frame(engine_);
        const std::string language = GetParam().language;
        TestSupport::GlTestWindow::Save(image, "result_" + name + "_" + std::to_string(GetParam().width) +
                                                   "x" + std::to_string(GetParam().height) +
                                                   (language == "en" ? "" : "_" + language));
        return image;
    }
    Rect Bounds(SceneNode& node) const { return node.GetComponent<Platform::UiRect>()->WorldBounds(); }
    Rect Bounds(const Platform::Component* c) const { return Bounds(c->Node()); }
    // Screen points (y up) to the picture's pixels (top row first).
    const uint8_t* At(const Image& image, Vec2 p) const {
        // On a 960 high window y = 0 gives row 959 and y = 959 gives row 0. The point has to lie
        // on the screen, as nothing is clamped here.
        return image.At(static_cast<int>(p.x), window_->Height() - 1 - static_cast<int>(p.y));
    }
    static bool Near(const uint8_t* px, int r, int g, int b, int tolerance = 40) {
        // Each channel is judged by itself: 250 with a tolerance of 20 takes 230 and up.
        return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance &&
               std::abs(px[2] - b) <= tolerance;
    }
    // Inside the screen with a margin.
    void ExpectOnScreen(const Rect& r, const char* what) const {
        // Touching an edge still passes: 0 to 540 is inside a 540 wide screen.
        EXPECT_GE(r.xMin(), 0) << what;
        EXPECT_GE(r.yMin(), 0) << what;
        EXPECT_LE(r.xMax(), static_cast<float>(window_->Width())) << what;
        EXPECT_LE(r.yMax(), static_cast<float>(window_->Height())) << what;
    }
    // Every shown text stands on one line inside its rectangle: nothing wraps or is cut.
    static void ExpectTextsFit(const SceneNode& node) {
        // A hidden node ends the walk for its whole subtree, so texts that are not on show are not
        // measured.
        if (!node.ActiveInHierarchy()) return;
        if (auto* label = node.GetComponent<Platform::TextLabel>();
            label && label->Enabled() && !label->text.empty()) {
            const Vec2 size = label->TextSize();
            // The node's own rectangle, not its world bounds, is set against the text size.
            const Rect rect = node.GetComponent<Platform::UiRect>()->GetRect();
            // At font size 40 the limit is 60, which leaves room for one line with its spacing but
            // not for two.
            EXPECT_LE(size.y, label->fontSize * 1.5f) << node.Path() << ": '" << label->text << "' wraps";
            EXPECT_LE(size.x, rect.width + 0.5f) << node.Path() << ": '" << label->text << "'";
        }
        for (size_t i = 0; i < node.ChildCount(); ++i) ExpectTextsFit(*node.Child(i));
    }

    std::unique_ptr<TestSupport::GlTestWindow> window_;
    RunnerTools::Scripts::LevelData level_;
    UI::Panels::GameplayPanel* run = nullptr;
    UI::Panels::TargetShoePanel* target = nullptr;
    UI::Panels::FinishSuccessPanel* success = nullptr;
    UI::Panels::FinishFailPanel* fail = nullptr;
};

TEST_P(ResultDrawTest, ThePreviewAndTheComparisonThroughARun) {
    // The window may be missing altogether, so it is tested before it is asked for the reason.
    if (!Open()) GTEST_SKIP() << "no GL display: " << (window_ ? window_->Why() : std::string());
    SceneNode& frame = *target->Node().Find("TargetShoe");
    SceneNode& caption = *target->Node().Find("MatchText");

    target->ShowPanel();
    EventManager::OnLevelLoaded();
    Frames(2);
    const Image menu = Shot("menu");
    ExpectTextsFit(target->Node());
    // A blank or nearly plain picture would fail here, whatever the exact shading.
    EXPECT_GT(TestSupport::ColourCount(menu, 7), 40u);
    ExpectOnScreen(Bounds(frame), "large preview");
    ExpectOnScreen(Bounds(caption), "caption");
    // With y up, the caption's lower edge is held against the frame's upper edge. Less than 2
    // pixels of overlap are let through.
    EXPECT_GT(Bounds(caption).yMin(), Bounds(frame).yMax() - 2);
    // The frame's white card shows round the picture.
    const Rect big = Bounds(frame);
    // The point is 12% in from the left and top edges. For a frame 400 wide and high at (70, 400)
    // that is (118, 752).
    EXPECT_TRUE(
        Near(At(menu, {big.xMin() + big.width * 0.12f, big.yMax() - big.height * 0.12f}), 250, 250, 250, 20));

    run->ShowPanel();
    EventManager::OnGameplayStarted();
    // 66 frames for the preview to reach its corner before it is measured.
    Seconds(1.1f);
    const Image corner = Shot("run");
    const Rect small = Bounds(frame);
    ExpectOnScreen(small, "corner preview");
    // On the 540 by 960 screen the centre must lie right of 324 and above 720.
    EXPECT_GT(small.Center().x, static_cast<float>(window_->Width()) * 0.6f);
    EXPECT_GT(small.Center().y, static_cast<float>(window_->Height()) * 0.75f);
    EXPECT_TRUE(Near(At(corner, {small.xMin() + small.width * 0.12f, small.yMax() - small.height * 0.12f}),
                     250, 250, 250, 20));

    EventManager::OnFinishStage();
    EventManager::OnUpdateComparisonPanel(25, true, "Front");
    // 90 frames, the gap between verdicts at the finish, so the first icon is gone before the
    // second is asked for.
    Seconds(1.5f);
    EventManager::OnUpdateComparisonPanel(25, false, "Side");
    Seconds(0.6f);  // the icon has grown in and sets off for the line
    const Image finish = Shot("finish");
    ExpectTextsFit(run->Node());
    const Rect podium = Bounds(frame);
    ExpectOnScreen(podium, "finish preview");
    SceneNode& score = *run->Node().Find("ComparisonPanel/ScoreCard");
    ExpectOnScreen(Bounds(score), "score line");
    EXPECT_TRUE(podium.Intersect(Bounds(score)).Empty());
    // Sampled 14 pixels in from the left edge at half height, to hit the card's own colour.
    EXPECT_TRUE(Near(At(finish, {Bounds(score).xMin() + 14, Bounds(score).Center().y}), 61, 46, 107, 30));
    EXPECT_THAT(PanelErrors(), testing::IsEmpty());
}

TEST_P(ResultDrawTest, TheSuccessScreenWithConfettiAndTheRewardWidget) {
    if (!Open()) GTEST_SKIP() << "no GL display: " << (window_ ? window_->Why() : std::string());
    // The gold count is sent before the state changes and the panel opens, so it is there when the
    // screen comes up.
    EventManager::OnUpdateGoldCount(140);
    manager_->ChangeCurrentGameState(Game::GameState::FinishSuccess);
    success->ShowPanel();
    // 54 frames in, early enough to catch the confetti in the air for the picture and the two
    // counts.
    Seconds(0.9f);
    Shot("success_confetti");
    // Paper flies on both sides.
    EXPECT_GT(success->confettiLeft->ParticleCount(), 50);
    EXPECT_GT(success->confettiRight->ParticleCount(), 50);
    // Brings the clock to 2.3 s after ShowPanel, 0.7 s past the widget's opening.
    Seconds(1.4f);
    const Image open = Shot("success");
    ExpectTextsFit(success->Node());
    EXPECT_GT(TestSupport::ColourCount(open, 7), 60u);
    SceneNode& card = *success->Node().Find("Card");
    SceneNode& title = *success->Node().Find("Title");
    const Rect c = Bounds(card), t = Bounds(title);
    ExpectOnScreen(c, "card");
    ExpectOnScreen(t, "title");
    ExpectOnScreen(Bounds(success->passButton.Get()), "home button");
    // The title may dip less than 8 pixels below the card's top: with the top at 700 its lower
    // edge must be above 692.
    EXPECT_GT(t.yMin() + 8, c.yMax()) << "the title sits above the card";
    EXPECT_TRUE(Near(At(open, {c.xMin() + c.width * 0.1f, c.yMin() + c.height * 0.05f}), 61, 46, 107, 30));
    const Rect claim = Bounds(success->rewardMultiplier->claimButton.Get());
    // The rectangles are upright, so two opposite corners inside the card put the whole button
    // inside it.
    EXPECT_TRUE(c.Contains(claim.Min()) && c.Contains(claim.Max()));
    EXPECT_TRUE(Near(At(open, {claim.xMax() - claim.width * 0.04f, claim.Center().y + claim.height * 0.1f}),
                     0x4c, 0xd4, 0x7c, 45));

    // The clock then stands at 3.8 s, just past the 3.6 s at which the skip is due.
    Seconds(1.5f);  // the skip comes 2 s after the widget opened at 1.6 s
    Shot("success_skip");
    ExpectTextsFit(success->Node());
    const Rect skip = Bounds(success->rewardMultiplier->skipButton.Get());
    EXPECT_TRUE(success->rewardMultiplier->skipButton->Node().ActiveInHierarchy());
    EXPECT_GT(skip.yMin(), c.yMin());
    // The card and claim rectangles are those measured before the wait, so this also relies on
    // neither having moved since.
    EXPECT_LT(skip.yMax(), claim.yMin());
    EXPECT_THAT(PanelErrors(), testing::IsEmpty());
}

TEST_P(ResultDrawTest, TheFailScreen) {
    if (!Open()) GTEST_SKIP() << "no GL display: " << (window_ ? window_->Why() : std::string());
    manager_->ChangeCurrentGameState(Game::GameState::FinishFail);
    fail->ShowPanel();
    Seconds(0.3f);  // the buttons' tint settles from the hidden panel's grey
    const Image shown = Shot("fail");
    ExpectTextsFit(fail->Node());
    EXPECT_GT(TestSupport::ColourCount(shown, 7), 40u);
    SceneNode& card = *fail->Node().Find("Card");
    const Rect c = Bounds(card), t = Bounds(*fail->Node().Find("Title"));
    ExpectOnScreen(c, "card");
    ExpectOnScreen(t, "title");
    EXPECT_GT(t.yMin() + 8, c.yMax()) << "the title sits above the card";
    const Rect retry = Bounds(fail->retryButton.Get()), pass = Bounds(fail->passButton.Get());
    // Taken 5% in from the right edge and a little above the middle, with the same green and
    // tolerance as the claim button.
    EXPECT_TRUE(Near(At(shown, {retry.xMax() - retry.width * 0.05f, retry.Center().y + retry.height * 0.1f}),
                     0x4c, 0xd4, 0x7c, 45));
    // With y up these two lines give the order from the top: retry, pass, then the card's lower
    // edge.
    EXPECT_GT(retry.yMin(), pass.yMax());
    EXPECT_GT(pass.yMin(), c.yMin());
    EXPECT_THAT(PanelErrors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ResultDrawTest,
                         testing::Values(ScreenCase{540, 960, "en"}, ScreenCase{768, 1024, "en"},
                                         ScreenCase{540, 960, "de"}, ScreenCase{540, 960, "es"}),
                         [](const auto& testInfo) {
                             // The language has to be part of the name: 540x960 occurs three
                             // times, and test names must be unique.
                             return std::to_string(testInfo.param.width) + "x" +
                                    std::to_string(testInfo.param.height) + "_" + testInfo.param.language;
                         });

}  // namespace
}  // namespace ResultTests
