#pragma once
// A control showing one option of a list; a tap opens the whole list over everything
// else on the canvas, and a tap on a row picks it (a tap beside the list closes it).
// The list is built when it opens, in the drop-down's look fields, and scrolls when it
// has more rows than `visibleItems`.
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/SceneNode.h"
#include "platform/ui/Selectable.h"

#include <string>
#include <vector>

namespace Platform {

class Sprite;
class TextLabel;
class UiImage;
class SceneNode;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;         // the row's caption; empty
        Sprite* image = nullptr;  // the row's picture; none
        void Reflect(FieldVisitor& v);
    };

    Ref<TextLabel> captionText;       // shows the chosen option's text; none
    Ref<UiImage> captionImage;        // shows the chosen option's picture; none
    std::vector<OptionData> options;  // the choices, in order; none
    float itemHeight = 110;           // canvas units per row of the open list; 110
    int visibleItems = 5;             // rows shown at once before the list scrolls; 5
    Sprite* listSprite = nullptr;     // the list's background (nine-sliced); none draws listColor
    ColorRGBA listColor{1, 1, 1, 1};  // tint of the list background; white
    ColorRGBA itemColor{1, 1, 1, 0};  // a row's background; clear
    ColorRGBA selectedItemColor{0.55f, 0.8f, 1, 1};  // the chosen row's background; light blue
    ColorRGBA itemTextColor{0.2f, 0.2f, 0.25f, 1};   // the rows' text; dark grey
    float itemFontSize = 44;                         // the rows' text size; 44
    Event<int> onValueChanged;

    void Reflect(FieldVisitor& v) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    int Value() const { return value_; }
    // Raises onValueChanged when the choice changes; out-of-range values are clamped.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // Shows the current choice in the caption (after editing `options`).
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }

    void OnPointerClick(PointerEventData& eventData) override;
    // A row of the open list was tapped.
    void OnItemPicked(int index);

private:
    void Set(int value, bool notify);

    int value_ = 0;  // authored as "value"; the first option
    Ref<SceneNode> list_;
    Ref<SceneNode> blocker_;
};
SR_DECLARE_COMPONENT(Dropdown);

}  // namespace Platform
