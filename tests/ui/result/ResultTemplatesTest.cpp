// Every authored template of the result screens loads under a canvas without a complaint, has
// the root the panel manager expects, translates its fixed words, and the two screens shown
// over a run let every touch through to the steering.
#include "ResultFixture.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "ui/LocalizedText.h"
#include "ui/UIPanel.h"
#include "ui/result/ComparisonPanel.h"

namespace ResultTests {
namespace {

using Platform::SceneNode;

struct TemplateCase {
    const char* name;
    bool panel;    // the root carries a panel and a fade group
    bool overlay;  // shown during a run: nothing in it takes a touch
};

void Walk(const SceneNode& node, int& untranslated, int& touchable) {
    if (const auto* label = node.GetComponent<Platform::TextLabel>()) {
        // Numbers and signs read the same in every language; words need a translation.
        const bool words = label->text.find_first_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos;
        if (words && !node.GetComponent<UI::LocalizedText>()) ++untranslated;
    }
    if (const auto* graphic = node.GetComponent<Platform::Graphic>(); graphic && graphic->raycastTarget)
        ++touchable;
    for (size_t i = 0; i < node.ChildCount(); ++i) Walk(*node.Child(i), untranslated, touchable);
}

class ResultTemplatesTest : public ResultFixture, public testing::WithParamInterface<TemplateCase> {};

TEST_P(ResultTemplatesTest, LoadsCleanlyWithTheRootThePanelManagerExpects) {
    const TemplateCase& c = GetParam();
    WithGame();
    SceneNode* root = Load(c.name);
    ASSERT_NE(root, nullptr);
    Frames(2);
    EXPECT_THAT(PanelErrors(), testing::IsEmpty());

    EXPECT_EQ(root->Name(), c.name);
    EXPECT_TRUE(root->ActiveSelf());
    const auto* rect = root->GetComponent<Platform::UiRect>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->AnchorMin(), Platform::Vec2(0));
    EXPECT_EQ(rect->AnchorMax(), Platform::Vec2(1));
    EXPECT_EQ(rect->SizeDelta(), Platform::Vec2(0));
    if (c.panel) {
        EXPECT_NE(root->GetComponent<Platform::FadeGroup>(), nullptr);
        EXPECT_NE(root->GetComponent<UI::Panels::UIPanel>(), nullptr);
    } else {
        EXPECT_NE(root->GetComponent<UI::Panels::ComparisonPanel>(), nullptr);
    }
    int untranslated = 0, touchable = 0;
    Walk(*root, untranslated, touchable);
    EXPECT_EQ(untranslated, 0);
    if (c.overlay) {
        EXPECT_EQ(touchable, 0);
    } else {
        EXPECT_GT(touchable, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, ResultTemplatesTest,
                         testing::Values(TemplateCase{"FinishSuccessPanel", true, false},
                                         TemplateCase{"FinishFailPanel", true, false},
                                         TemplateCase{"TargetShoePanel", true, true},
                                         TemplateCase{"GameplayPanel", true, true},
                                         TemplateCase{"ComparisonPanel", false, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace ResultTests
