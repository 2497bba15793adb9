/*
 * Keeps the list of attachments in step with the copies hanging under the shoe's slots. A pickup
 * comes in through OnUpgradeComponentPickup, which places and lists a copy and then settles the
 * reward. A hit comes in through DestroyUpgradeFromList, which animates one copy away and unlists
 * it when the shrinking ends. The list holds copies while the level's targets are templates, so a
 * pointer from one is no use for a search in the other.
 */
#include "game/Upgrades.h"

#include "game/GameplayController.h"
#include "game/MoneyCollector.h"
#include "game/RunReferences.h"
#include "game/Shoe.h"
#include "game/UpgradePosition.h"
#include "levels/LevelData.h"
#include "platform/core/Engine.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace RunnerTools::Scripts {

using Platform::Log;
using Platform::Ref;
using Platform::SceneNode;
using Platform::FieldFlags::NotSaved;

void Upgrades::Reflect(Platform::FieldVisitor& v) {
    v("upgrades", upgrades);
    v("_moneyCollector", _moneyCollector);
    v("upgradePositions", upgradePositions);
}

void Upgrades::Awake() {
    // Room for every attachment a level offers, so taking one in play grows no list.
    upgrades.reserve(kReservedAttachments);
}

void Upgrades::Start() {
    // Slots without a component or a node are passed over. The reserve is counted on top of what
    // hangs there already: a holder with 2 children gets room for 18.
    for (const auto& slot : upgradePositions)
        if (SceneNode* holder = slot ? slot->parent.Get() : nullptr)
            holder->ReserveChildren(holder->ChildCount() + kReservedAttachments);
    if (LevelData* level = RunReferences::ActiveLevelData())
        correctUpgrades = &level->correctUpgrades;
    else
        Log::Error(
            "Upgrades on '" + Node().Path() +
            "': there is no active level to take the target attachments from; no attachment will match");
}

const std::vector<UpgradeObject*>& Upgrades::CorrectUpgrades() const {
    // The empty list is static so that the returned reference stays valid after the call.
    static const std::vector<UpgradeObject*> none;
    return correctUpgrades ? *correctUpgrades : none;
}

void Upgrades::OnUpgradeComponentPickup(UpgradeObject* upgradeComponentToInstantiate, SceneNode* parent,
                                        std::unique_ptr<SceneNode> readyCopy) {
    // The reward is judged on the template, so it is settled even when AddToList reports a problem
    // and lists nothing.
    AddToList(upgradeComponentToInstantiate, parent, std::move(readyCopy));
    CheckForCorrectUpgrade(upgradeComponentToInstantiate);
}

void Upgrades::AddToList(UpgradeObject* obj, SceneNode* parent, std::unique_ptr<SceneNode> readyCopy) {
    // Has to come first, since the messages further down read the template's name through `obj`.
    if (!obj) {
        ErrorOn(*this, "asked to add no attachment; nothing is added");
        return;
    }
    if (!parent) {
        ErrorOn(*this, std::string("the slot for '") + obj->Node().Name() +
                           "' has no node; the attachment is placed on the shoe itself");
        parent = &Node();
    }
    SceneNode* copy = nullptr;
    // A ready copy is adopted only under a live parent. Otherwise a new copy is made from the
    // template, and the unused one is freed when `readyCopy` goes out of scope.
    if (readyCopy && parent->IsLive())
        copy = parent->AddChild(std::move(readyCopy), false);
    else
        copy = Platform::Instantiate(obj->Node(), parent, false);
    UpgradeObject* attachment = copy ? copy->GetComponent<UpgradeObject>() : nullptr;
    if (!attachment) {
        ErrorOn(*this, std::string("the copy of '") + obj->Node().Name() +
                           "' carries no UpgradeObject; it is not listed");
        return;
    }
    upgrades.emplace_back(attachment);
}

void Upgrades::CheckForCorrectUpgrade(UpgradeObject* upgradeComponentToInstantiate) {
    const auto& targets = CorrectUpgrades();
    // Compares addresses, so the caller must pass the template; the placed copy would not be
    // found. A null template counts as not correct.
    const bool correct =
        upgradeComponentToInstantiate &&
        std::find(targets.begin(), targets.end(), upgradeComponentToInstantiate) != targets.end();
    Shoe::ApplyMatchReward(correct, _moneyCollector.Get(), *this);
}

void Upgrades::DestroyUpgradeFromList() {
    // A copy destroyed behind our back (with its slot, say) is no attachment any more.
    std::erase_if(upgrades, [](const Ref<UpgradeObject>& u) { return !u; });

    // Relies on the upper bound being excluded: with 3 attachments the index must be 0, 1 or 2.
    // The value is used only after the empty check below.
    const int index = Platform::Random::Range(0, static_cast<int>(upgrades.size()));
    if (upgrades.empty()) {
        if (Game::GameplayController* gameplay = RunReferences::Gameplay())
            gameplay->FinishGameplay(false, 0);
        else
            ErrorOn(*this, "no run controller to fail the run with");
        return;
    }

    // The dead entries were erased above, so this reference can be followed without a check.
    UpgradeObject* chosen = upgrades[static_cast<size_t>(index)].Get();
    SceneNode* node = &chosen->Node();
    Platform::Tweens::LocalMove(node, kRemoveTarget, kRemoveMoveDuration);
    // It stays listed while it shrinks; the rise is cut short when it goes.
    Platform::Tweens::Scale(node, Platform::Vec3(0), kRemoveScaleDuration)
        .OnComplete([self = Ref<Upgrades>(this), attachment = Ref<UpgradeObject>(chosen)] {
            // Either side may be gone by the time the shrinking ends, so both references are
            // resolved again here. The entry is unlisted before the node is destroyed, while it
            // still resolves to the pointer it is compared with.
            UpgradeObject* gone = attachment.Get();
            if (!gone) return;
            if (Upgrades* owner = self.Get()) owner->RemoveFromList(gone);
            Platform::Destroy(&gone->Node());
        });
}

void Upgrades::RemoveFromList(const UpgradeObject* attachment) {
    // By identity, not by the index drawn: other attachments may have gone meanwhile.
    auto it = std::find_if(upgrades.begin(), upgrades.end(),
                           [attachment](const Ref<UpgradeObject>& u) { return u.Get() == attachment; });
    // An attachment that is no longer listed is simply ignored; the others keep the order in which
    // they were taken.
    if (it != upgrades.end()) upgrades.erase(it);
}

}  // namespace RunnerTools::Scripts
