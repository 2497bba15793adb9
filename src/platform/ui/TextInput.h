#pragma once
// A one-line text field. A tap starts editing: the platform's text input (the on-screen
// keyboard on phones) comes up, typed text is added at the end, backspace takes the last
// character away, and enter, a tap elsewhere or DeactivateInputField end the editing.
// Every change raises onValueChanged with the new text; SetTextWithoutNotify never does.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <string_view>

namespace Platform {

class TextLabel;
class UiImage;
class SceneNode;

class TextInput : public Selectable, public IPointerClickHandler {
public:
    Ref<TextLabel> textComponent;                // shows the text; none
    Ref<Graphic> placeholder;                    // shown while the text is empty; none
    int characterLimit = 0;                      // most characters (code points) it takes; 0 for no limit
    ColorRGBA caretColor{0.2f, 0.2f, 0.25f, 1};  // the blinking bar while editing; dark grey
    float caretWidth = 4;                        // canvas units; 4
    float caretBlinkRate = 1.7f;                 // blinks per second; 1.7
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;
    void Update() override;

    const std::string& Text() const { return text_; }
    // Cut to the character limit; raises onValueChanged when the text changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Typed text (the UI system hands it on while this field is edited); control
    // characters are dropped.
    void AppendText(std::string_view utf8);
    void DeleteLastCharacter();

    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(std::string text, bool notify);
    void UpdateLabel();
    void UpdateCaret();

    std::string text_;  // authored as "text"; empty
    bool focused_ = false;
    Ref<SceneNode> caret_;
};
SR_DECLARE_COMPONENT(TextInput);

}  // namespace Platform
