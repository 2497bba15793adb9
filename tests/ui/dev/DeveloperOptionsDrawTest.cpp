// The authored overlay: it loads without a complaint, starts hidden, and once open draws its
// card where it should on a phone and on a tablet. The pictures are saved under the build
// folder's screenshots/ for a look; the drawing test skips without a GL display.
#include "platform/core/AssetCache.h"
#include "platform/core/NodeTemplate.h"
#include "platform/input/Screen.h"
#include "platform/render/GlTestWindow.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/services/FakeLocalizationService.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "support/GameFixture.h"
#include "ui/LocalizedText.h"
#include "ui/dev/DeveloperOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace DevTests {
namespace {

using Platform::SceneNode;
using Platform::Vec2;

// Loads the overlay under a bare canvas with no game manager, so these tests cover the template
// itself and not what its buttons do to a run.
class OverlayTemplateTest : public TestSupport::GameFixture {
protected:
    ~OverlayTemplateTest() override { Platform::Screen::Reset(); }

    // Leaves the canvas in canvas_ and the overlay in root_ for the checks. Null comes back when
    // the template does not load, does not instantiate or has no DeveloperOptions on its root.
    UI::Dev::DeveloperOptions* Load() {
        SceneNode* canvasNode = Node("UICanvas");
        canvas_ = canvasNode->AddComponent<Platform::Canvas>();
        auto* tpl = Platform::AssetCache::Load<Platform::NodeTemplate>("templates/ui/DeveloperOptions");
        if (!tpl) return nullptr;
        root_ = Platform::Instantiate(*tpl, canvasNode);
        return root_ ? root_->GetComponent<UI::Dev::DeveloperOptions>() : nullptr;
    }
    // Walks the whole subtree, hidden nodes included, and adds to counts the caller has set to
    // zero. One lower-case letter from a to z makes a text count as words: "Go" does, "12" and "X"
    // do not.
    static void CollectLabels(const SceneNode& node, int& labels, int& unlocalized) {
        if (const auto* label = node.GetComponent<Platform::TextLabel>()) {
            ++labels;
            // Digits and symbols are the same in every language.
            const bool words = label->text.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
            if (words && !node.GetComponent<UI::LocalizedText>()) ++unlocalized;
        }
        for (size_t i = 0; i < node.ChildCount(); ++i) CollectLabels(*node.Child(i), labels, unlocalized);
    }

    Platform::Canvas* canvas_ = nullptr;
    SceneNode* root_ = nullptr;
};

TEST_F(OverlayTemplateTest, LoadsCleanlyAndStartsHiddenOnAnActiveRoot) {
    // Opening, clearing and closing each get frames before the log is read, so an error from any
    // of these stages fails the test.
    UI::Dev::DeveloperOptions* options = Load();
    ASSERT_NE(options, nullptr);
    Frames(2);
    options->Open();
    Frames(2);
    options->ClearPreferences();
    Frames(1);
    options->Close();
    Frames(1);
    EXPECT_TRUE(Platform::Log::Errors().empty()) << Platform::Log::Errors().front();

    EXPECT_EQ(root_->Name(), "DeveloperOptions");
    // The component sits on the root and has to notice the keys and taps that open the card, so
    // the root is active while the card is not.
    EXPECT_TRUE(root_->ActiveInHierarchy());
    EXPECT_NE(root_->GetComponent<Platform::FadeGroup>(), nullptr);
    const auto* rect = root_->GetComponent<Platform::UiRect>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(rect->AnchorMax(), Vec2(1, 1));
    ASSERT_TRUE(options->card);
    EXPECT_FALSE(options->card->ActiveSelf());
    for (const auto* b : {options->nextLevelButton.Get(), options->restartLevelButton.Get(),
                          options->previousLevelButton.Get(), options->goButton.Get(),
                          options->clearPreferencesButton.Get(), options->closeButton.Get()}) {
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->Node().IsChildOf(options->card.Get()));
    }
    ASSERT_TRUE(options->levelInput);
    EXPECT_TRUE(options->levelInput->textComponent);
    ASSERT_TRUE(options->clearedNote);

    int labels = 0, unlocalized = 0;
    CollectLabels(*root_, labels, unlocalized);
    // The lower bound keeps the zero below from passing on a tree where the walk found no labels.
    EXPECT_GE(labels, 9);
    EXPECT_EQ(unlocalized, 0);
}

// The phrases in every language the game speaks; each must fit its place on one line.
TEST_F(OverlayTemplateTest, EveryTextFitsOnOneLineInEachLanguage) {
    // The English text is the key under which the German and Spanish ones are registered.
    struct Phrase {
        const char *en, *de, *es;
    };
    const Phrase phrases[] = {
        {"Developer options", "Entwickleroptionen", "Opciones de desarrollo"},
        {"Next level", "Nächstes Level", "Siguiente nivel"},
        {"Restart level", "Level neu starten", "Reiniciar nivel"},
        {"Previous level", "Vorheriges Level", "Nivel anterior"},
        {"Go to level", "Gehe zu Level", "Ir al nivel"},
        {"Go", "Los", "Ir"},
        {"Level", "Level", "Nivel"},
        {"Clear preferences", "Einstellungen löschen", "Borrar preferencias"},
        {"Cleared", "Gelöscht", "Borrado"},
    };
    auto localization = std::make_unique<Platform::FakeLocalizationService>();
    for (const Phrase& p : phrases) {
        localization->SetTranslation("de", p.en, p.de);
        localization->SetTranslation("es", p.en, p.es);
    }
    // Taken before the move: the service lives on inside Services, and the loop below switches its
    // language through this reference.
    Platform::FakeLocalizationService& languages = *localization;
    Platform::Services::SetLocalization(std::move(localization));
    UI::Dev::DeveloperOptions* options = Load();
    ASSERT_NE(options, nullptr);
    // The walk looks at active nodes only, so the card must be open and the "Cleared" note showing
    // for all nine phrases to be met.
    options->Open();
    options->ClearPreferences();
    Frames(1);

    for (const char* language : {"en", "de", "es"}) {
        ASSERT_TRUE(languages.SetLanguage(language));
        Frames(1);
        int checked = 0;
        // A lambda has no name for itself, so it is handed in as self to recurse through the
        // children.
        const auto check = [&](const auto& self, const SceneNode& node) -> void {
            if (const auto* text = node.GetComponent<UI::LocalizedText>(); text && node.ActiveInHierarchy()) {
                const auto* label = node.GetComponent<Platform::TextLabel>();
                // The outline takes room on both sides: a rect 200 wide with an outline of 3
                // leaves 194 for the text.
                const float room =
                    node.GetComponent<Platform::UiRect>()->GetRect().width - 2 * label->outlineWidth;
                EXPECT_LE(label->PreferredSize(0), room) << language << ": \"" << label->text << '"';
                ++checked;
            }
            for (size_t i = 0; i < node.ChildCount(); ++i) self(self, *node.Child(i));
        };
        check(check, *root_);
        // One label for each phrase in the table; a lower count would mean some text was never
        // measured.
        EXPECT_EQ(checked, 9) << language;
    }
    Platform::Services::ResetToFakes();
}

struct ScreenCase {
    int width, height;
};

class OverlayDrawTest : public OverlayTemplateTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(OverlayDrawTest, TheOpenCardIsDrawnOverTheGameWithItsButtons) {
    const ScreenCase size = GetParam();
    TestSupport::GlTestWindow window(size.width, size.height);
    SR_REQUIRE_GL(window);
    // The pixel lookups below use the requested size, so a window that came out larger or smaller
    // ends the test here.
    ASSERT_EQ(window.Width(), size.width);
    ASSERT_EQ(window.Height(), size.height);
    window.Attach(engine_);
    Platform::UiSystem::Get().SetScreenSize(Vec2(size.width, size.height));

    UI::Dev::DeveloperOptions* options = Load();
    ASSERT_NE(options, nullptr);
    Frames(1);
    const Platform::Image closed = Platform::Screenshot::Capture({size.width, size.height});
    options->Open();
    options->ClearPreferences();  // the note shows too
    Frames(2);
    const Platform::Image open = Platform::Screenshot::Capture({size.width, size.height});
    // engine_ belongs to the fixture and outlives the local window, so the link is cut here; both
    // pictures are already captured.
    window.Detach(engine_);
    TestSupport::GlTestWindow::Save(
        open, "developer_options_" + std::to_string(size.width) + "x" + std::to_string(size.height));
    EXPECT_TRUE(Platform::Log::Errors().empty()) << Platform::Log::Errors().front();

    // Screen points (y up) to the picture's pixels (top row first).
    const auto at = [&](const Platform::Image& image, Vec2 p) {
        // Row 0 is the top: in a picture 960 high, y = 0 reads row 959 and y = 959 reads row 0.
        return image.At(static_cast<int>(p.x), size.height - 1 - static_cast<int>(p.y));
    };
    const auto near = [](const uint8_t* px, int r, int g, int b, int tolerance) {
        return std::abs(px[0] - r) <= tolerance && std::abs(px[1] - g) <= tolerance &&
               std::abs(px[2] - b) <= tolerance;
    };
    const Platform::Rect card = options->card->GetComponent<Platform::UiRect>()->WorldBounds();
    // Hidden, nothing covers the game; open, the dark card does, and the screen around it
    // is untouched.
    EXPECT_FALSE(near(at(closed, card.Center()), 30, 20, 50, 40));
    // Halfway between the screen's corner at (0, 0) and the card's lower left corner: a card
    // starting at (40, 200) gives (20, 100).
    const Vec2 free(card.xMin() / 2, card.yMin() / 2);
    EXPECT_TRUE(near(at(open, free), at(closed, free)[0], at(closed, free)[1], at(closed, free)[2], 2));
    // 12 canvas units above the card's lower edge, turned into pixels; at 540 x 960 the scale is
    // 0.5 and the point is 6 pixels up.
    const Vec2 inCard(card.Center().x, card.yMin() + 12 * canvas_->ScaleFactor());
    EXPECT_TRUE(near(at(open, inCard), 30, 20, 50, 40))
        << "card colour " << int(at(open, inCard)[0]) << "," << int(at(open, inCard)[1]) << ","
        << int(at(open, inCard)[2]);
    // The card sits inside the screen with a margin on every side.
    EXPECT_GT(card.xMin(), 0);
    EXPECT_GT(card.yMin(), 0);
    EXPECT_LT(card.xMax(), static_cast<float>(size.width));
    EXPECT_LT(card.yMax(), static_cast<float>(size.height));

    // Each button shows its own colour beside its label.
    struct Expect {
        const Platform::Button* button;
        int r, g, b;
    };
    for (const Expect& e : {Expect{options->nextLevelButton.Get(), 0x4c, 0xd4, 0x7c},
                            Expect{options->restartLevelButton.Get(), 0xff, 0xc8, 0x3d},
                            Expect{options->clearPreferencesButton.Get(), 0xff, 0x7a, 0x6b}}) {
        const Platform::Rect r = e.button->Node().GetComponent<Platform::UiRect>()->WorldBounds();
        // 8 % of the width in from the left, so 24 pixels on a button 300 wide, and at half its
        // height.
        const Vec2 p(r.xMin() + r.width * 0.08f, r.Center().y);
        // The tolerance of 45 holds for each channel by itself: an expected red of 0x4c, or 76,
        // may read from 31 to 121.
        EXPECT_TRUE(near(at(open, p), e.r, e.g, e.b, 45)) << e.button->Node().Name();
    }
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, OverlayDrawTest,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{768, 1024}),
                         [](const auto& testInfo) {
                             // Becomes the end of the test name, as in 540x960. GoogleTest accepts
                             // only letters, digits and underscores there, which rules out a dash
                             // or a space.
                             return std::to_string(testInfo.param.width) + "x" +
                                    std::to_string(testInfo.param.height);
                         });

}  // namespace
}  // namespace DevTests
