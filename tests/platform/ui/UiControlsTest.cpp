// Controls: what changes their value raises value-changed, what sets it "without notify"
// never does, and touches drive them.
#include "UiTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/DropdownItem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

#include <string>
#include <vector>

namespace Platform::Testing {
namespace {

struct SliderParts {
    Slider* slider;
    SceneNode* track;
    SceneNode* fill;
    SceneNode* handle;
};

class UiControlsTest : public UiTestScene {
protected:
    // A track 800 wide with a fill and a handle inside a fill area, as sliders are built.
    SliderParts MakeSlider() {
        SceneNode* n = Add(root, "Slider", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(800, 60), Vec2(0)});
        n->AddComponent<UiImage>();
        SceneNode* fillArea = Add(n, "Fill Area", {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
        SceneNode* fill = Add(fillArea, "Fill", {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
        fill->AddComponent<UiImage>();
        SceneNode* handle = Add(fillArea, "Handle", {Vec2(0), Vec2(0, 1), Vec2(0.5f), Vec2(40, 0), Vec2(0)});
        handle->AddComponent<UiImage>();
        auto* slider = n->AddComponent<Slider>();
        slider->fillRect = fill->GetComponent<UiRect>();
        slider->handleRect = handle->GetComponent<UiRect>();
        return {slider, n, fill, handle};
    }
};

TEST_F(UiControlsTest, SliderRaisesOnlyOnRealChangesAndNeverWithoutNotify) {
    Slider* slider = MakeSlider().slider;
    std::vector<float> seen;
    slider->onValueChanged.Subscribe(this, [&](float v) { seen.push_back(v); });
    slider->SetValue(0.25f);
    slider->SetValue(0.25f);  // unchanged: no event
    slider->SetValueWithoutNotify(0.75f);
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    slider->SetValue(7);   // clamped to the maximum
    slider->SetValue(-2);  // and to the minimum
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f, 0.0f}));
    // Whole numbers snap.
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 4);
}

TEST_F(UiControlsTest, SliderFollowsTheFingerAndShowsItsValue) {
    SliderParts s = MakeSlider();
    std::vector<float> seen;
    s.slider->onValueChanged.Subscribe(this, [&](float v) { seen.push_back(v); });
    const Rect track = Bounds(s.track);
    auto& ui = UiSystem::Get();
    // A press sets the value at once, a drag follows without any threshold.
    ui.PointerDown(0, Vec2(track.xMin() + track.width * 0.25f, track.Center().y));
    EXPECT_NEAR(s.slider->Value(), 0.25f, 1e-4f);
    ui.PointerMove(0, Vec2(track.xMin() + track.width * 0.3f, track.Center().y + 40));
    EXPECT_NEAR(s.slider->Value(), 0.3f, 1e-4f);
    ui.PointerUp(0, Vec2(track.xMax() + 100, track.Center().y));
    EXPECT_NEAR(s.slider->Value(), 1.0f, 1e-4f);
    EXPECT_EQ(seen.size(), 3u);
    // The fill reaches the value and the handle sits on it.
    s.slider->SetValueWithoutNotify(0.5f);
    EXPECT_NEAR(Bounds(s.fill).xMax(), track.Center().x, 0.01f);
    EXPECT_NEAR(Bounds(s.handle).Center().x, track.Center().x, 0.01f);
    // Not interactable: touches do nothing.
    s.slider->interactable = false;
    Tap(Vec2(track.xMin() + 5, track.Center().y));
    EXPECT_NEAR(s.slider->Value(), 0.5f, 1e-4f);
}

TEST_F(UiControlsTest, ToggleFlipsOnTapAndShowsItsCheck) {
    SceneNode* n = Add(root, "Toggle", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(100), Vec2(0)});
    n->AddComponent<UiImage>();
    SceneNode* check = Add(n, "Check");
    auto* checkImage = check->AddComponent<UiImage>();
    auto* toggle = n->AddComponent<Toggle>();
    toggle->graphic = checkImage;
    std::vector<bool> seen;
    toggle->onValueChanged.Subscribe(this, [&](bool on) { seen.push_back(on); });
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(checkImage->Enabled());
    Tap(n);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(checkImage->Enabled());
    toggle->SetIsOn(true);  // unchanged
    EXPECT_EQ(seen, (std::vector<bool>{true}));
}

class DropdownTest : public UiTestScene {
protected:
    DropdownTest() {
        node = Add(root, "Quality", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(500, 100), Vec2(0, 300)});
        node->AddComponent<UiImage>();
        SceneNode* caption = Add(node, "Caption", {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
        label = caption->AddComponent<TextLabel>();
        dropdown = node->AddComponent<Dropdown>();
        dropdown->captionText = label;
        dropdown->AddOptions({"Low", "Mid", "High"});
        dropdown->onValueChanged.Subscribe(this, [this](int v) { seen.push_back(v); });
    }
    SceneNode* Row(int i) {
        SceneNode* list = root->Find("Dropdown List/Content/Item " + std::to_string(i));
        return list;
    }
    SceneNode* node;
    TextLabel* label;
    Dropdown* dropdown;
    std::vector<int> seen;
};

TEST_F(DropdownTest, ValueChangesRaiseUnlessWithoutNotify) {
    EXPECT_EQ(label->text, "Low");
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(label->text, "Mid");
    dropdown->SetValue(1);  // unchanged
    dropdown->SetValue(2);
    dropdown->SetValue(9);  // clamped to the last: unchanged
    EXPECT_EQ(seen, (std::vector<int>{2}));
    EXPECT_EQ(label->text, "High");
}

TEST_F(DropdownTest, ATapOpensTheListAndATapOnARowPicksIt) {
    Tap(node);
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_NE(Row(2), nullptr);
    // The list hangs below the drop-down, the rows in option order.
    EXPECT_NEAR(Bounds(root->Find("Dropdown List")).yMax(), Bounds(node).yMin(), 0.01f);
    EXPECT_LT(Center(Row(2)).y, Center(Row(0)).y);
    EXPECT_EQ(Row(1)->GetComponentInChildren<TextLabel>()->text, "Mid");
    Tap(Row(1));
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(label->text, "Mid");
    EXPECT_FALSE(dropdown->IsExpanded());
    engine.StepFrames(1);
    EXPECT_EQ(root->Find("Dropdown List"), nullptr);
    // Left open when the scene goes: torn down with it.
    Tap(node);
    EXPECT_TRUE(dropdown->IsExpanded());
}

TEST_F(DropdownTest, ATapBesideTheListClosesItWithoutAChange) {
    int behind = 0;
    SceneNode* other = Add(root, "Other", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(200), Vec2(0, -600)});
    other->AddComponent<UiImage>();
    other->AddComponent<Button>()->onClick.Subscribe(this, [&] { ++behind; });
    Tap(node);
    ASSERT_TRUE(dropdown->IsExpanded());
    Tap(other);  // the cover over the rest of the canvas takes it
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(behind, 0);
    EXPECT_TRUE(seen.empty());
}

class TextInputTest : public UiTestScene {
protected:
    TextInputTest() {
        node = Add(root, "Name", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(600, 100), Vec2(0, 300)});
        node->AddComponent<UiImage>();
        SceneNode* textNode = Add(node, "Text", {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
        label = textNode->AddComponent<TextLabel>();
        SceneNode* hint = Add(node, "Placeholder", {Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0)});
        placeholder = hint->AddComponent<TextLabel>();
        input = node->AddComponent<TextInput>();
        input->textComponent = label;
        input->placeholder = placeholder;
        input->onValueChanged.Subscribe(this, [this](const std::string& s) { changes.push_back(s); });
        input->onEndEdit.Subscribe(this, [this](const std::string& s) { ended.push_back(s); });
        UiSystem::Get().SetTextInputHook([this](bool on) { hook.push_back(on); });
        elsewhere = Add(root, "Elsewhere", {Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), Vec2(200), Vec2(0, -500)});
        elsewhere->AddComponent<UiImage>();
    }
    SceneNode* node;
    SceneNode* elsewhere;
    TextLabel* label;
    TextLabel* placeholder;
    TextInput* input;
    std::vector<std::string> changes, ended;
    std::vector<bool> hook;
};

TEST_F(TextInputTest, EditingStartsAndStopsThePlatformTextInput) {
    auto& ui = UiSystem::Get();
    Tap(node);
    EXPECT_TRUE(input->IsFocused());
    ui.TextEntered("Ana");
    ui.TextEntered("\x01\n");  // control characters are not text
    ui.KeyPressed(UiKey::Backspace);
    EXPECT_EQ(changes, (std::vector<std::string>{"Ana", "An"}));
    EXPECT_EQ(label->text, "An");
    EXPECT_FALSE(placeholder->Enabled());
    // A tap elsewhere ends the editing and the platform input with it.
    Tap(elsewhere);
    EXPECT_FALSE(input->IsFocused());
    EXPECT_EQ(hook, (std::vector<bool>{true, false}));
    EXPECT_EQ(ended, (std::vector<std::string>{"An"}));
    // Typing with nothing edited goes nowhere.
    ui.TextEntered("x");
    EXPECT_EQ(input->Text(), "An");
    // Opened from code, as the name page does each time it is selected, and ended by enter.
    input->ActivateInputField();
    input->ActivateInputField();
    ui.KeyPressed(UiKey::Enter);
    EXPECT_EQ(hook, (std::vector<bool>{true, false, true, true, false}));
}

TEST_F(TextInputTest, WithoutNotifyAndTheCharacterLimit) {
    input->SetTextWithoutNotify("Player");
    EXPECT_EQ(label->text, "Player");
    EXPECT_TRUE(changes.empty());
    input->characterLimit = 8;
    input->ActivateInputField();
    UiSystem::Get().TextEntered("\xc3\xa7\xc3\xbc\xc5\x9f");  // three letters, six bytes: only two fit
    EXPECT_EQ(input->Text(), "Player\xc3\xa7\xc3\xbc");
    // Backspace takes a whole letter, not a byte of it.
    UiSystem::Get().KeyPressed(UiKey::Backspace);
    EXPECT_EQ(input->Text(), "Player\xc3\xa7");
    input->SetText("");
    EXPECT_TRUE(placeholder->Enabled());
    EXPECT_EQ(changes.back(), "");
    // A disabled field stops editing and tells the platform.
    input->SetEnabled(false);
    EXPECT_EQ(hook.back(), false);
}

}  // namespace
}  // namespace Platform::Testing
