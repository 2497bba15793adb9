/*
 * Keeps a chosen index into the options, mirrors it in the caption, and builds the open list as
 * temporary nodes directly under the canvas. A click toggles between Show and Hide. Show gives the
 * cover and the rows a DropdownItem pointing back here, so a tap on them comes back as Hide or
 * OnItemPicked. The list_ reference doubles as the open flag, which Show tests before building and
 * Hide clears.
 */
#include "platform/ui/Dropdown.h"

#include "platform/core/Engine.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DropdownItem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace Platform {

void Dropdown::OptionData::Reflect(FieldVisitor& v) {
    v("text", text);
    v("image", image);
}

void Dropdown::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v("captionText", captionText);
    v("captionImage", captionImage);
    v("options", options);
    // Reaches value_ directly, past the clamping in Set, so Awake has to bring it into range.
    v("value", value_);
    v("itemHeight", itemHeight);
    v("visibleItems", visibleItems);
    v("listSprite", listSprite);
    v("listColor", listColor);
    v("itemColor", itemColor);
    v("selectedItemColor", selectedItemColor);
    v("itemTextColor", itemTextColor);
    v("itemFontSize", itemFontSize);
}

void Dropdown::Awake() {
    Selectable::Awake();
    // The empty case is split off because clamp needs an upper bound that is not below 0.
    // Assigning here rather than through Set raises no event on start-up.
    value_ = options.empty() ? 0 : std::clamp(value_, 0, static_cast<int>(options.size()) - 1);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The list hangs under the canvas, not under this node, so it would stay on screen if only
    // this control were switched off.
    Hide();
}

void Dropdown::OnDestroy() {
    Hide();
}

void Dropdown::SetValue(int v) {
    Set(v, true);
}
void Dropdown::SetValueWithoutNotify(int v) {
    Set(v, false);
}

void Dropdown::Set(int v, bool notify) {
    // Without options the upper bound below would be -1, so the value is left as it is.
    if (options.empty()) return;
    v = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
    const bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    // Raised last, so handlers see the new value and caption. Picking the current row again raises
    // nothing.
    if (changed && notify) onValueChanged.Raise(value_);
}

void Dropdown::RefreshShownValue() {
    // Callers can edit `options` freely, so value_ may point past the end; the caption and picture
    // are then cleared.
    const OptionData* option = value_ >= 0 && value_ < static_cast<int>(options.size())
                                   ? &options[static_cast<size_t>(value_)]
                                   : nullptr;
    if (TextLabel* caption = captionText.Get()) caption->SetText(option ? option->text : std::string());
    if (UiImage* image = captionImage.Get()) {
        image->sprite = option ? option->image : nullptr;
        image->SetEnabled(image->sprite != nullptr);
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back(OptionData{t, nullptr});
    // The index stays put: filling an empty list shows option 0 without raising onValueChanged.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded())
        Hide();
    else
        Show();
}

void Dropdown::OnItemPicked(int index) {
    // The value goes first, so onValueChanged handlers run before this call closes the list.
    SetValue(index);
    Hide();
}

namespace {
// The size is added to the span between the anchors: anchors 0 to 1 with size 0 fill the parent.
UiRect* AddRect(SceneNode& node, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size, Vec2 position) {
    auto* r = node.AddComponent<UiRect>();
    r->SetAnchorMin(anchorMin);
    r->SetAnchorMax(anchorMax);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return r;
}
}  // namespace

// NOLINTNEXTLINE(readability-function-size): builds the list from top to bottom in one straight sequence
void Dropdown::Show() {
    if (IsExpanded() || options.empty() || !IsActiveAndEnabled() || !IsInteractable()) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    UiRect* own = OwnRect();
    if (!canvas || !own) {
        ErrorOn(*this, "needs a UiRect and a canvas above it to open its list");
        return;
    }
    SceneNode& root = canvas->Node();
    const Rect canvasRect = canvas->RootRect()->GetRect();

    // Our rectangle in the canvas's space, to hang the list under it (or over it, when
    // there is no room below).
    Vec3 corners[4];
    own->GetWorldCorners(corners);
    // Both bounds start from a real corner, and the loop widens them to an upright box even if the
    // control is rotated.
    Vec2 lo(root.InverseTransformPoint(corners[0])), hi = lo;
    for (const Vec3& c : corners) {
        const Vec2 p(root.InverseTransformPoint(c));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const int count = static_cast<int>(options.size());
    // The inner max keeps the bounds in order when visibleItems is 0 or less. With 8 options, 5
    // visible and rows of 110, the list is 550 high.
    const int shown = std::clamp(count, 1, std::max(1, visibleItems));
    const float height = static_cast<float>(shown) * itemHeight;
    // Below wins if the list fits there, or if it fits on neither side.
    const bool below = lo.y - height >= canvasRect.yMin() || hi.y + height > canvasRect.yMax();

    // Created before the list so that it lies behind it: rows get their taps first, and the cover
    // catches those beside them.
    SceneNode* blocker = root.CreateChild("Dropdown Blocker");
    AddRect(*blocker, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
    // Fully transparent, yet it still takes touches, which is all the cover needs.
    blocker->AddComponent<UiImage>()->color = ColorRGBA(0, 0, 0, 0);
    auto* cover = blocker->AddComponent<DropdownItem>();
    cover->owner = this;
    cover->index = -1;
    blocker_ = blocker;

    SceneNode* list = root.CreateChild("Dropdown List");
    // The pivot sits on the edge touching the control, so the list grows down from lo.y or up from
    // hi.y.
    AddRect(*list, Vec2(0.5f), Vec2(0.5f), Vec2(0, below ? 1.0f : 0.0f), Vec2(hi.x - lo.x, height),
            Vec2(lo.x, below ? lo.y : hi.y));
    auto* background = list->AddComponent<UiImage>();
    background->sprite = listSprite;
    background->type = listSprite ? UiImage::Type::Sliced : UiImage::Type::Simple;
    background->color = listColor;
    list->AddComponent<Mask>();
    list_ = list;

    SceneNode* content = list->CreateChild("Content");
    const float contentHeight = static_cast<float>(count) * itemHeight;
    // Scrolls just far enough to make the chosen row the last visible one. Value 6 with 5 rows of
    // 110 shown gives 220, so rows 2 to 6 appear; value 2 gives a negative offset, clamped to 0.
    const float scroll = std::clamp(static_cast<float>(value_ - shown + 1) * itemHeight, 0.0f,
                                    std::max(0.0f, contentHeight - height));
    UiRect* contentRect =
        AddRect(*content, Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0, contentHeight), Vec2(0, scroll));
    auto* scroller = list->AddComponent<ScrollView>();
    scroller->content = contentRect;
    scroller->horizontal = false;
    scroller->vertical = true;
    scroller->movementType = ScrollView::MovementType::Clamped;

    const TextLabel* caption = captionText.Get();
    for (int i = 0; i < count; ++i) {
        SceneNode* row = content->CreateChild("Item " + std::to_string(i));
        // Rows hang from the content's top edge: row 3 at height 110 sits at -330.
        AddRect(*row, Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1), Vec2(0, itemHeight),
                Vec2(0, -static_cast<float>(i) * itemHeight));
        row->AddComponent<UiImage>()->color = i == value_ ? selectedItemColor : itemColor;
        auto* item = row->AddComponent<DropdownItem>();
        item->owner = this;
        item->index = i;
        SceneNode* labelNode = row->CreateChild("Label");
        UiRect* labelRect = AddRect(*labelNode, Vec2(0), Vec2(1), Vec2(0.5f), Vec2(0), Vec2(0));
        labelRect->SetOffsetMin(Vec2(24, 0));
        labelRect->SetOffsetMax(Vec2(-24, 0));
        auto* label = labelNode->AddComponent<TextLabel>();
        label->text = options[static_cast<size_t>(i)].text;
        label->fontSize = itemFontSize;
        label->color = itemTextColor;
        label->alignment = UiAlignment::MiddleLeft;
        label->horizontalOverflow = TextLabel::HorizontalWrap::Overflow;
        // Taps must land on the row's image, whose node holds the DropdownItem.
        label->raycastTarget = false;
        if (caption) {
            label->font = caption->font;
            label->fontStyle = caption->fontStyle;
        }
    }
}

void Dropdown::Hide() {
    // OnDisable and OnDestroy also lead here, so there may be no current engine to destroy nodes
    // with.
    if (!Engine::HasCurrent()) return;
    if (SceneNode* n = list_.Get()) Destroy(n);
    if (SceneNode* n = blocker_.Get()) Destroy(n);
    // Cleared at once, so IsExpanded is false from here on and a repeated Hide does nothing.
    list_ = nullptr;
    blocker_ = nullptr;
}

}  // namespace Platform
