#pragma once
// The shoe's attachments: the copies taken so far, in the order taken, the level's target
// attachments and the shoe's slots. Taking one pays or charges the run's money at once
// (+20 when its template is one of the level's targets, -20 when not); an obstacle strips
// one at random, and with none left the run fails.
#include "levels/UpgradeObject.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace RunnerTools::Scripts {

class MoneyCollector;
class UpgradePosition;

class Upgrades : public Platform::Component {
public:
    // How an attachment knocked off by an obstacle leaves: it rises to this local point
    // over kRemoveMoveDuration while it shrinks to nothing over kRemoveScaleDuration, and
    // is destroyed when it has shrunk.
    static constexpr Platform::Vec3 kRemoveTarget{0, 2.5f, 0};
    static constexpr float kRemoveMoveDuration = 2.0f;
    static constexpr float kRemoveScaleDuration = 0.7f;
    static constexpr size_t kReservedAttachments = 16;

    // The attachments on the shoe (the copies), in the order taken; as authored (expected
    // empty) at the start.
    std::vector<Platform::Ref<UpgradeObject>> upgrades;
    // The level's own list of target attachments (not a copy), taken on the first frame;
    // none before. Nothing in the run changes it.
    const std::vector<UpgradeObject*>* correctUpgrades = nullptr;
    // The shoe's slots; empty by default.
    std::vector<Platform::Ref<UpgradePosition>> upgradePositions;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    // A pickup hands over its template and the slot node: a copy goes there, then the reward.
    // A copy the pickup made beforehand (of that template, detached) is used instead of a new one.
    void OnUpgradeComponentPickup(UpgradeObject* upgradeComponentToInstantiate, Platform::SceneNode* parent,
                                  std::unique_ptr<Platform::SceneNode> readyCopy = nullptr);
    // Places a copy of the template `obj` under `parent` (keeping the template's local
    // placement) and lists it. No limit: one slot may hold several, overlapping. `readyCopy`,
    // when given, is that copy made earlier.
    void AddToList(UpgradeObject* obj, Platform::SceneNode* parent,
                   std::unique_ptr<Platform::SceneNode> readyCopy = nullptr);
    // The reward rule: correct when the template itself is one of the targets.
    void CheckForCorrectUpgrade(UpgradeObject* upgradeComponentToInstantiate);
    // An obstacle strips one attachment chosen at random; with none, the run fails at once.
    void DestroyUpgradeFromList();

    // The targets, empty when the level named none (or before the first frame).
    const std::vector<UpgradeObject*>& CorrectUpgrades() const;

private:
    void RemoveFromList(const UpgradeObject* attachment);

    // The price label, the same as the shoe's; none by default.
    Platform::Ref<MoneyCollector> _moneyCollector;
};
SR_DECLARE_COMPONENT(Upgrades);

}  // namespace RunnerTools::Scripts
