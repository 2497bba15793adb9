#include "game/Finish.h"

#include "economy/CurrencyController.h"
#include "game/CameraController.h"
#include "game/EventManager.h"
#include "game/GameplayController.h"
#include "game/PlayerController.h"
#include "game/RunReferences.h"
#include "game/Shoe.h"
#include "game/Upgrades.h"
#include "levels/LevelController.h"
#include "levels/LevelData.h"
#include "platform/anim/VirtualCamera.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace RunnerTools::Scripts {

using Platform::Log;
using Platform::Ref;
using Platform::SceneNode;
using Platform::FieldFlags::NotSaved;

namespace {
constexpr const char* kColorVerdict = "Color";
// Attachments and targets a shoe is judged on, made room for with the level.
constexpr size_t kRoomForVerdicts = 16;
}  // namespace

void Finish::Reflect(Platform::FieldVisitor& v) {
    v("targetTransform", targetTransform, Platform::FieldFlags::Required);
    v("shoe", shoe, NotSaved);
    v("correctUpgradeCount", correctUpgradeCount, NotSaved);
    v("_playerController", _playerController, NotSaved);
    v("_gameplayController", _gameplayController, NotSaved);
    v("_tempList", _tempList);
}

void Finish::Start() {
    if (LevelController* levels = RunReferences::Levels()) _playerController = levels->playerController;
    _gameplayController = RunReferences::Gameplay();
    correctUpgradeCount = 0;
    judged_.reserve(kRoomForVerdicts);
    targets_.reserve(kRoomForVerdicts);
    _tempList.reserve(kRoomForVerdicts);
    if (!_gameplayController) ErrorOn(*this, "there is no run controller; the run cannot end here");
}

Game::GameplayController* Finish::Gameplay() const {
    if (Game::GameplayController* gameplay = RunReferences::Gameplay()) return gameplay;
    return _gameplayController.Get();
}

void Finish::OnTriggerEnter(Platform::Collider& other) {
    Shoe* arriving = other.Node().GetComponent<Shoe>();
    // The shoe may carry more colliders than the one with the Shoe; only that one counts,
    // and only once: a second jump would judge the shoe twice.
    if (!arriving || _touched) return;
    _touched = true;
    shoe = arriving;

    SceneNode* shoeNode = &arriving->Node();
    Platform::Vec3 podium = shoeNode->Position();
    if (SceneNode* target = targetTransform.Get())
        podium = target->Position();
    else
        ErrorOn(*this, "'targetTransform' is not set; the shoe jumps on the spot");

    Platform::Tweens::Jump(shoeNode, podium, kJumpHeight, 1, kJumpDuration)
        .SetLink(this)
        .OnComplete([this, shoeNode] {
            Platform::Tweens::LocalRotate(shoeNode, Platform::Vec3(0, kSpinAngle, 0), kSpinDuration,
                                          Platform::RotateMode::FastBeyond360)
                .SetEase(Platform::Ease::Linear)
                .SetLoops(-1, Platform::LoopType::Restart);
            StartFinishSequence();
        });
}

void Finish::StartFinishSequence() {
    Shoe* judged = shoe.Get();
    if (!judged) return;

    Game::GameplayController* gameplay = Gameplay();
    Game::CameraController* cameras = gameplay ? gameplay->cameraController.Get() : nullptr;
    if (Platform::VirtualCamera* finishCamera = cameras ? cameras->finishCamera.Get() : nullptr) {
        SceneNode* lookAt = judged->parentTransform.Get();
        if (!lookAt) {
            ErrorOn(*judged, "'parentTransform' is not set; the finish camera looks at the shoe's node");
            lookAt = &judged->Node();
        }
        finishCamera->lookAt = lookAt;
    } else {
        ErrorOn(*this, "no finish camera to aim at the shoe");
    }

    Game::EventManager::OnFinishStage();
    GetUpgrades();

    if (PlayerController* mover = _playerController.Get())
        mover->StopPlayer(0);
    else if (PlayerController* own = judged->playerController.Get())
        own->StopPlayer(0);
}

void Finish::GetUpgrades() {
    Shoe* judged = shoe.Get();
    LevelData* level = RunReferences::ActiveLevelData();
    if (!level) ErrorOn(*this, "there is no active level; the shoe is judged against nothing");

    judged_.clear();
    targets_.clear();
    if (Upgrades* upgrades = judged->upgrades.Get()) {
        for (const auto& ref : upgrades->upgrades)
            if (UpgradeObject* u = ref.Get()) judged_.push_back({u->upgradeType, u->upgradeLocation});
        targets_.assign(upgrades->CorrectUpgrades().begin(), upgrades->CorrectUpgrades().end());
    } else {
        // Without its attachment list the shoe would stand on the podium for ever; judge it
        // as a shoe that took nothing, so the run still ends.
        ErrorOn(*judged, "'upgrades' is not set; it is judged as carrying no attachment");
        if (level) targets_.assign(level->correctUpgrades.begin(), level->correctUpgrades.end());
    }
    StartCoroutine(CountCorrectUpgrades(judged->pickedShoeMaterial, level ? level->correctColor : nullptr));
}

Platform::Routine Finish::CountCorrectUpgrades(Platform::Material* currentMaterial,
                                               Platform::Material* correctMaterial) {
    const std::vector<Judged>& currentUpgrades = judged_;
    const std::vector<UpgradeObject*>& correctUpgrades = targets_;
    const auto verdict = [this](bool matched, const char* text) {
        Game::EventManager::OnUpdateComparisonPanel(correctUpgradeCount * kPercentPerVerdict, matched, text);
    };

    _tempList.insert(_tempList.end(), correctUpgrades.begin(), correctUpgrades.end());

    // By location and type, never by identity. Each attachment meets the whole target
    // list, so a second copy of a correct attachment scores again.
    for (const Judged& attachment : currentUpgrades) {
        auto target = std::find_if(
            correctUpgrades.begin(), correctUpgrades.end(),
            [&](const UpgradeObject* t) { return t && t->upgradeLocation == attachment.location; });
        if (target == correctUpgrades.end()) continue;
        const bool matched = (*target)->upgradeType == attachment.type;
        if (matched) ++correctUpgradeCount;
        if (auto left = std::find(_tempList.begin(), _tempList.end(), *target); left != _tempList.end())
            _tempList.erase(left);
        verdict(matched, Platform::EnumName(attachment.location));
        co_await Platform::Seconds(kVerdictInterval);
    }

    // Targets nobody took are told only when the counts differ.
    if (currentUpgrades.size() != correctUpgrades.size()) {
        for (size_t i = 0; i < _tempList.size(); ++i) {
            const UpgradeObject* missed = _tempList[i];
            verdict(false, missed ? Platform::EnumName(missed->upgradeLocation) : "?");
            co_await Platform::Seconds(kVerdictInterval);
        }
    }

    const bool colorMatched = currentMaterial == correctMaterial;
    if (colorMatched) ++correctUpgradeCount;
    verdict(colorMatched, kColorVerdict);
    co_await Platform::Seconds(kVerdictInterval);

    FinishLevel();
}

void Finish::FinishLevel() {
    const bool success = correctUpgradeCount >= kVerdictsToWin;
    Game::GameplayController* gameplay = Gameplay();
    if (!gameplay) {
        ErrorOn(*this, "no run controller to end the run with");
        return;
    }
    // The run may have ended meanwhile (the last attachment lost on the podium): then there
    // is no win to announce, and the result screen already opening must keep its animations.
    if (!gameplay->IsActive()) return;
    if (success) {
        Casual::Scripts::CurrencyController* money = gameplay ? gameplay->currencyController.Get() : nullptr;
        if (!money) ErrorOn(*this, "no run money counter; the success screen is told 0");
        Game::EventManager::OnUpdateGoldCount(money ? money->GetCurrentAmount() : 0.0f);
        // Everything stops where it is, the podium spin included; no completion runs.
        Platform::Tweens::KillAll(false);
    }
    gameplay->FinishGameplay(success, 0);
}

}  // namespace RunnerTools::Scripts
