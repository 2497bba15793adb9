/*
 * Shows each verdict of a finish as a percentage line and an icon that grows in, then shrinks as
 * it flies to its landing place. The icons are reused copies of two templates, listed in
 * spareIcons_: a switched-off copy is free, a switched-on one is in use. The event leads to
 * UpdatePanel, which takes a copy and starts the growth; when that ends FlyIn moves the copy, and
 * the end of the flight switches it off for the next verdict.
 */
#include "ui/result/ComparisonPanel.h"

#include "game/EventManager.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/services/Services.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiTweens.h"

namespace UI::Panels {

using Platform::Ref;
using Platform::SceneNode;

void ComparisonPanel::Reflect(Platform::FieldVisitor& v) {
    v("_successRateText", _successRateText);
    v("_transformPlaceholder", _transformPlaceholder);
    v("_wrongSprite", _wrongSprite);
    v("_correctSprite", _correctSprite);
    v("iconLanding_", iconLanding_);
    // Both are overwritten by UpdatePanel for each new icon, so a stored value would serve
    // nothing.
    v("_matchedUpgrades", _matchedUpgrades, Platform::FieldFlags::NotSaved);
    v("_instantiatedObject", _instantiatedObject, Platform::FieldFlags::NotSaved);
}

void ComparisonPanel::Awake() {
    Game::EventManager::UpdateComparisonPanel.Subscribe(this, &ComparisonPanel::UpdateComparisonPanel);
    Game::EventManager::GameplayStarted.Subscribe(this, &ComparisonPanel::DisablePanel);
    if (!_successRateText) Platform::ErrorOn(*this, "_successRateText is not set");
    if (!_correctSprite || !_wrongSprite) Platform::ErrorOn(*this, "an icon template is not set");
    // A finish judges at most kVerdicts things; their icons are made here, not at the finish.
    spareIcons_.reserve(2 * kVerdicts);
    // Each template gets the full kVerdicts copies, because a finish may turn out all correct or
    // all wrong.
    for (Platform::UiImage* icon : {_correctSprite.Get(), _wrongSprite.Get()})
        for (int i = 0; icon && i < kVerdicts; ++i)
            if (SceneNode* copy = Platform::Instantiate(icon->Node(), icon->Node().Parent(), false)) {
                copy->SetActive(false);
                spareIcons_.push_back({Ref<Platform::UiImage>(icon), Ref<SceneNode>(copy)});
            }
}

SceneNode* ComparisonPanel::TakeIcon(Platform::UiImage& icon) {
    SceneNode* copy = nullptr;
    for (const SpareIcon& spare : spareIcons_) {
        SceneNode* node = spare.copy.Get();
        // The copy's own flag is asked, not whether it is visible: one still in flight under a
        // switched-off panel counts as taken.
        if (spare.source.Get() == &icon && node && !node->ActiveSelf()) {
            copy = node;
            break;
        }
    }
    if (!copy) {
        // More verdicts at once than foreseen: one more copy, kept for the next finish.
        copy = Platform::Instantiate(icon.Node(), &Node(), false);
        if (!copy) return nullptr;
        spareIcons_.push_back({Ref<Platform::UiImage>(&icon), Ref<SceneNode>(copy)});
    }
    copy->SetParent(&Node(), false);
    // A used copy starts over from the template's look.
    copy->SetLocalScale(icon.Node().LocalScale());
    // The last use faded the alpha to 1; without the template's colour the next fade in would have
    // nothing to change.
    if (Platform::UiImage* image = copy->GetComponent<Platform::UiImage>()) image->color = icon.color;
    return copy;
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): the event passes its text by value
void ComparisonPanel::UpdateComparisonPanel(int value, bool matched, std::string text) {
    UpdatePanel(value, matched ? _correctSprite.Get() : _wrongSprite.Get(), text);
}

void ComparisonPanel::DisablePanel() {
    Node().SetActive(false);
}

// The percentage is written before the icon is looked at, so a missing template costs only the
// icon. For 70, with "You" left untranslated, the line reads "You:70%".
void ComparisonPanel::UpdatePanel(int value, Platform::UiImage* icon, const std::string& text) {
    if (Platform::TextLabel* line = _successRateText.Get())
        line->SetText(Platform::Services::Localization().TranslateOr("You") + ":" + std::to_string(value) +
                      "%");
    if (!icon) {
        Platform::ErrorOn(*this, std::string("no icon template for '") + text + "'");
        return;
    }

    SceneNode* copy = TakeIcon(*icon);
    if (!copy) return;
    // This also marks the copy as taken, so a second verdict during the flight gets another one.
    copy->SetActive(true);
    copy->SetPosition(_transformPlaceholder ? _transformPlaceholder->Position() : Node().Position());
    copy->SetRotation(Platform::Quat(1, 0, 0, 0));
    Platform::UiImage* image = copy->GetComponent<Platform::UiImage>();
    _instantiatedObject = image;

    _matchedUpgrades = copy->GetComponent<RunnerTools::Scripts::MatchedUpgrades>();
    // A copy without a label is reported but still flies; only its text is lost.
    if (RunnerTools::Scripts::MatchedUpgrades* label = _matchedUpgrades.Get())
        label->UpdateUpgradeText(text);
    else
        Platform::ErrorOn(*this,
                          "the icon template '" + icon->Node().Name() + "' has no MatchedUpgrades label");

    // The landing place is the first one set of iconLanding_ and the percentage line; with
    // neither, the icon shrinks where it stands.
    Platform::Vec3 landing = copy->Position();
    if (iconLanding_)
        landing = iconLanding_->Position();
    else if (_successRateText)
        landing = _successRateText->Node().Position();
    // Kept in the copy's entry because FlyIn runs later and is handed only the node; each copy in
    // flight has its own target.
    if (SpareIcon* spare = SpareOf(copy)) spare->landing = landing;
    Platform::Tweens::Scale(copy, 1.0f, kGrowTime);
    // Two handles and no more, so that the callback is stored without an allocation.
    const auto flyIn = [panel = Ref<ComparisonPanel>(this), flying = Ref<SceneNode>(copy)] {
        if (ComparisonPanel* self = panel.Get()) self->FlyIn(flying.Get());
    };
    if (image)
        Platform::UiTweens::Fade(image, 1, kGrowTime).OnComplete(flyIn);
    else
        Platform::DelayedCall(kGrowTime, flyIn).SetLink(copy);
}

// Looked up afresh each time instead of keeping a pointer to the entry: TakeIcon may append to
// spareIcons_, and a vector that grows moves its entries.
ComparisonPanel::SpareIcon* ComparisonPanel::SpareOf(const SceneNode* copy) {
    for (SpareIcon& spare : spareIcons_)
        if (copy && spare.copy.Get() == copy) return &spare;
    return nullptr;
}

void ComparisonPanel::FlyIn(SceneNode* node) {
    const SpareIcon* spare = SpareOf(node);
    // This also covers a copy destroyed while it grew: its handle gives null, and SpareOf finds no
    // entry for null.
    if (!spare) return;
    Platform::UiImage* source = spare->source.Get();
    Ref<SceneNode> flying(node);
    Ref<SceneNode> rest(source ? source->Node().Parent() : nullptr);
    Platform::Tweens::Scale(node, kLandedScale, kFlyTime);
    // Switching off waits for the end of the move, since TakeIcon could otherwise hand the copy
    // out in mid-flight. Handles are captured, as either node may be gone by then.
    Platform::Tweens::Move(node, spare->landing, kFlyTime).OnComplete([flying, rest] {
        // Back beside its template, hidden, for the next verdict.
        if (SceneNode* arrived = flying.Get()) {
            arrived->SetActive(false);
            arrived->SetParent(rest.Get(), false);
        }
    });
}

}  // namespace UI::Panels
