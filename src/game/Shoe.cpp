#include "game/Shoe.h"

#include "economy/CurrencyManager.h"
#include "game/AnimationController.h"
#include "game/MoneyCollector.h"
#include "game/PlayerController.h"
#include "game/RunReferences.h"
#include "game/Upgrades.h"
#include "levels/LevelData.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/tween/Tweens.h"

#include <memory>

namespace RunnerTools::Scripts {

using Casual::Scripts::CurrencyManager;
using Platform::Material;
using Platform::FieldFlags::NotSaved;

namespace {
constexpr auto kRunMoney = Casual::Scripts::CurrencySaveController::CurrencyType::InGameCurrency;

// Writes the dissolve amount of `material` from `from` to `to` over the fade, for as long
// as `owner` lives. The setter holds nothing but the pointer, so it is stored without an
// allocation; the owner keeps the material alive meanwhile.
Platform::Tween Dissolve(Material* material, float from, float to, const Platform::Component& owner) {
    return Platform::Tweens::FromTo(
               [material](float v) { material->SetFloat(Material::DissolveAmountId(), v); }, from, to,
               Shoe::kDissolveDuration)
        .SetLink(&owner);
}
}  // namespace

void Shoe::Reflect(Platform::FieldVisitor& v) {
    v("animationController", animationController);
    v("parentTransform", parentTransform);
    v("playerController", playerController);
    v("upgrades", upgrades);
    v("_meshRenderer", _meshRenderer);
    v("_subMeshRenderer", _subMeshRenderer);
    v("_moneyCollector", _moneyCollector);
    v("pickedShoeMaterial", pickedShoeMaterial, NotSaved);
    v("_correctShoeMaterial", _correctShoeMaterial, NotSaved);
}

void Shoe::Start() {
    // Made with the level, room and all, not in the frame of the first gate.
    const Platform::MeshRenderer* main = _meshRenderer.Get();
    for (size_t i = 0; i < fadingCopies_.size(); ++i) {
        FadingCopy& copy = NextFadingCopy();
        if (main && main->sharedMaterial()) copy.material->CopyLookFrom(*main->sharedMaterial());
    }
    // Knock-backs spin this node; a mover that also turns it into the drag undoes the spin
    // at once when it ends.
    if (PlayerController* mover = playerController.Get(); mover && mover->player.Get() == &Node())
        Platform::ErrorOn(*this,
                          "the mover's 'player' is the shoe's own node, which obstacles spin; the spin snaps "
                          "back when it ends (give the mover a parent of the shoe)");
    if (LevelData* level = RunReferences::ActiveLevelData())
        _correctShoeMaterial = level->correctColor;
    else
        Platform::Log::Error(
            "Shoe on '" + Node().Path() +
            "': there is no active level to take the target colour from; no colour will match");
}

void Shoe::OnDestroy() {
    // A gate's material is shared with the gates of later levels: it must end whole even
    // when the level goes away in the middle of its fade.
    pickedFade_.Complete();
    pickedHeld_.reset();
}

Shoe::FadingCopy& Shoe::NextFadingCopy() {
    FadingCopy& copy = fadingCopies_[nextFadingCopy_];
    nextFadingCopy_ = (nextFadingCopy_ + 1) % fadingCopies_.size();
    if (!copy.material) copy.material = std::make_shared<Material>();
    // Its earlier fade would go on writing over the colour it is about to show.
    copy.fade.Kill();
    return copy;
}

void Shoe::OnEnterColorGate(Material* pickedColor) {
    pickedShoeMaterial = pickedColor;
    CheckForCorrectColor(pickedColor);
    ApplyPickedColor();
}

void Shoe::CheckForCorrectColor(Material* pickedColor) {
    ApplyMatchReward(pickedColor == _correctShoeMaterial, _moneyCollector.Get(), *this);
}

void Shoe::ApplyMatchReward(bool correct, MoneyCollector* priceLabel, const Platform::Component& from) {
    if (correct)
        CurrencyManager::OnCurrencyEarned(kRunMoney, static_cast<float>(kMatchReward));
    else
        CurrencyManager::OnCurrencySpent(kRunMoney, static_cast<float>(kMatchReward));
    if (priceLabel)
        priceLabel->UpdateMoneyForUpgrades(correct ? kMatchReward : -kMatchReward);
    else
        Platform::ErrorOn(from, "'_moneyCollector' is not set; the price label misses this reward");
}

void Shoe::ApplyPickedColor() {
    Platform::MeshRenderer* main = _meshRenderer.Get();
    if (!main) {
        Platform::ErrorOn(*this, "'_meshRenderer' is not set; the new colour is not shown");
        return;
    }
    FadingCopy* previous = nullptr;
    if (Platform::MeshRenderer* sub = _subMeshRenderer.Get()) {
        previous = &NextFadingCopy();
        if (const Material* shown = main->sharedMaterial())
            previous->material->CopyLookFrom(*shown);
        else
            previous->material->CopyLookFrom(Material("toon", Platform::ColorRGBA(1)));
        sub->SetSharedMaterial(previous->material.get());
    } else {
        Platform::ErrorOn(*this, "'_subMeshRenderer' is not set; the old colour vanishes without fading");
    }
    // The very gate material, not a copy: the finish compares this object with the target.
    main->SetSharedMaterial(pickedShoeMaterial);
    // A gate taken within the fade of the one before leaves that one's material whole.
    pickedFade_.Complete();
    pickedHeld_ = pickedShoeMaterial ? pickedShoeMaterial->weak_from_this().lock() : nullptr;
    if (pickedShoeMaterial) pickedFade_ = Dissolve(pickedShoeMaterial, 1, 0, *this);
    if (previous) previous->fade = Dissolve(previous->material.get(), 0, 1, *this);
}

}  // namespace RunnerTools::Scripts
