/*
 * Edits a UTF-8 string at its end and shows it through a label, a placeholder and a blinking
 * caret. Typing, deleting and SetText all go through Truncated and then Set, which skips equal
 * text and updates the label before it raises the event. Focus opens with ActivateInputField,
 * which registers the field with UiSystem, and closes with DeactivateInputField; the caret is
 * refreshed on each Update in between.
 */
#include "platform/ui/TextInput.h"

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/core/Time.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace Platform {

namespace {
// UTF-8 bytes after the first of a character have the form 10xxxxxx.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The text cut after `limit` code points (no limit when 0 or less).
std::string Truncated(std::string_view s, int limit) {
    if (limit <= 0) return std::string(s);
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(static_cast<unsigned char>(s[i]))) continue;
        // Tested at a lead byte before counting it, so the cut never splits a character. With a
        // limit of 2, "aéb" is cut at byte 3, after the two bytes of é.
        if (count == limit) return std::string(s.substr(0, i));
        ++count;
    }
    return std::string(s);
}
}  // namespace

void TextInput::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v("textComponent", textComponent);
    v("placeholder", placeholder);
    v("text", text_);
    v("characterLimit", characterLimit);
    v("caretColor", caretColor);
    v("caretWidth", caretWidth);
    v("caretBlinkRate", caretBlinkRate);
}

void TextInput::Awake() {
    Selectable::Awake();
    text_ = Truncated(text_, characterLimit);
    UpdateLabel();
}

void TextInput::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void TextInput::SetText(std::string_view text) {
    Set(Truncated(text, characterLimit), true);
}
void TextInput::SetTextWithoutNotify(std::string_view text) {
    Set(Truncated(text, characterLimit), false);
}

void TextInput::Set(std::string text, bool notify) {
    if (text == text_) return;
    text_ = std::move(text);
    UpdateLabel();
    if (notify) onValueChanged.Raise(text_);
}

void TextInput::UpdateLabel() {
    if (TextLabel* label = textComponent.Get()) label->SetText(text_);
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void TextInput::AppendText(std::string_view utf8) {
    if (!focused_) return;
    std::string typed;
    typed.reserve(utf8.size());
    for (char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        // Drops line breaks and tabs too, which keeps the field to one line. Bytes from 0x80 up
        // pass, so multi-byte characters stay whole.
        if (c < 0x20 || c == 0x7F) continue;
        typed.push_back(ch);
    }
    if (typed.empty()) return;
    SetText(text_ + typed);
}

// Steps back over the continuation bytes and then over the lead byte, so é loses both its bytes at
// once. The view points into text_, which works because Truncated copies it before Set replaces
// text_.
void TextInput::DeleteLastCharacter() {
    if (!focused_ || text_.empty()) return;
    size_t end = text_.size();
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text_[end - 1]))) --end;
    if (end > 0) --end;
    SetText(std::string_view(text_).substr(0, end));
}

void TextInput::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    // Asked again while editing, the platform brings its keyboard back if it was put away.
    UiSystem::Get().BeginEditing(this);
    UpdateCaret();
}

void TextInput::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls below, so a nested call returns at once and onEndEdit is raised
    // once per editing session.
    focused_ = false;
    if (Engine::HasCurrent()) UiSystem::Get().EndEditing(this);
    if (SceneNode* caret = caret_.Get()) caret->SetActive(false);
    onEndEdit.Raise(text_);
}

void TextInput::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void TextInput::Update() {
    Selectable::Update();
    if (!focused_) return;
    // Losing interactivity while editing, through the flag or a fade group, ends the session and
    // raises onEndEdit.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    UpdateCaret();
}

void TextInput::UpdateCaret() {
    TextLabel* label = textComponent.Get();
    if (!label) return;
    SceneNode* caret = caret_.Get();
    // Made when first needed, as a child of the label, so it moves with the text. The pivot at the
    // lower left corner lets it be placed by CaretBottom, and it takes no raycasts, so taps reach
    // what lies beneath.
    if (!caret) {
        caret = label->Node().CreateChild("Caret");
        auto* rect = caret->AddComponent<UiRect>();
        rect->SetPivot(Vec2(0, 0));
        auto* image = caret->AddComponent<UiImage>();
        image->raycastTarget = false;
        caret_ = caret;
    }
    if (!caret->ActiveSelf()) caret->SetActive(true);
    auto* rect = caret->GetComponent<UiRect>();
    auto* image = caret->GetComponent<UiImage>();
    const UiRect* labelRect = label->OwnRect();
    if (!rect || !image || !labelRect) return;
    const TextLayout& layout = label->Layout();
    rect->SetSizeDelta(Vec2(caretWidth, layout.CaretHeight()));
    rect->SetAnchoredPosition(layout.CaretBottom() - labelRect->GetRect().Center());
    // The caret shows for the first half of each cycle: at 2 blinks per second, 0.25 seconds on
    // and 0.25 off. Resetting the colour first keeps the alpha from staying at zero after an off
    // phase.
    const double phase = std::fmod(Time::UnscaledNow() * caretBlinkRate, 1.0);
    image->color = caretColor;
    image->color.a *= phase < 0.5 ? 1.0f : 0.0f;
}

}  // namespace Platform
