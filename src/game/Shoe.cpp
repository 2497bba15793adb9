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

// Writes the dissolve amount of `material` from `from` to `to` over the fade. The material
// is kept alive while the tween runs: a renderer's own copy goes away as soon as nothing
// shows it any more, which may be before the fade is over. The fade is not tied to the
// shoe: a gate's material must end whole even if the level goes away in the middle.
void Dissolve(Material* material, float from, float to) {
    std::shared_ptr<Material> keep = material->weak_from_this().lock();
    Platform::Tweens::FromTo(
        [material, keep](float v) { material->SetFloat(Material::DissolveAmountId(), v); }, from, to,
        Shoe::kDissolveDuration);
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
    Material* previous = nullptr;
    if (Platform::MeshRenderer* sub = _subMeshRenderer.Get()) {
        previous = main->material();
        sub->SetSharedMaterial(previous);
    } else {
        Platform::ErrorOn(*this, "'_subMeshRenderer' is not set; the old colour vanishes without fading");
    }
    // The very gate material, not a copy: the finish compares this object with the target.
    main->SetSharedMaterial(pickedShoeMaterial);
    // Earlier fades run on: a second gate within the fade starts two more beside them.
    if (pickedShoeMaterial) Dissolve(pickedShoeMaterial, 1, 0);
    if (previous) Dissolve(previous, 0, 1);
}

}  // namespace RunnerTools::Scripts
