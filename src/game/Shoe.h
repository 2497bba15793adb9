#pragma once
// The shoe's state during a run: its colour (the material of the last colour gate, faded in
// over the old one), its attachments (see Upgrades) and its price label. Every gate taken
// pays or charges the run's money at once: +20 when it is the level's target colour, -20
// when it is not. The finish later compares the colour with the target by identity.
//
// On the shoe's collider object, tagged "Shoe", beside Upgrades, MoneyCollector and
// AnimationController. The player template brings it; it lives for one level. Obstacles
// and the finish spin this node, so it sits below the mover's `player` node, which the
// mover turns into the drag every frame, rather than on it.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

#include <array>
#include <memory>

namespace RunnerTools::Scripts {

class AnimationController;
class MoneyCollector;
class PlayerController;
class Upgrades;

class Shoe : public Platform::Component {
public:
    // The money a gate or attachment pays when it matches the target, or costs when not.
    static constexpr int kMatchReward = 20;
    // How long a new colour takes to fade in while the old one fades out, seconds.
    static constexpr float kDissolveDuration = 1.5f;

    // Plays clips on the shoe's base; none by default.
    Platform::Ref<AnimationController> animationController;
    Platform::Ref<Platform::SceneNode> parentTransform;  // what the finish camera looks at; none by default
    Platform::Ref<PlayerController> playerController;    // this shoe's mover; none by default
    Platform::Ref<Upgrades> upgrades;                    // the attachment lists; none by default
    // The last gate's material; none until the first gate. Not authored.
    Platform::Material* pickedShoeMaterial = nullptr;

    // What an obstacle's knock-back leaves on the shoe until the shoe has recovered, so
    // that a second hit before then neither fights the first one's spin nor takes the
    // lowered steering for the normal one. Not authored.
    struct KnockBack {
        bool steeringHeld = false;  // steering is lowered or still coming back
        float restingSteering = 0;  // the mover's smoothing speed before the first hit
        Platform::Tween spin;       // the spin of the latest hit
        Platform::Tween recovery;   // the steering coming back
    };
    KnockBack knockBack;

    void Reflect(Platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    // A colour gate was taken: the new colour, the reward, the fade.
    void OnEnterColorGate(Platform::Material* pickedColor);
    // The reward rule: +20 when `pickedColor` is the level's target material, else -20.
    void CheckForCorrectColor(Platform::Material* pickedColor);
    // The sub-mesh takes over the colour shown now and dissolves away while the main mesh
    // shows pickedShoeMaterial materialising.
    void ApplyPickedColor();

    // The level's target colour, as read on the first frame.
    Platform::Material* CorrectShoeMaterial() const { return _correctShoeMaterial; }

    // The reward rule shared by gates and attachments: the run's money and the price label.
    static void ApplyMatchReward(bool correct, MoneyCollector* priceLabel, const Platform::Component& from);

private:
    // The main mesh, showing the colour; none by default.
    Platform::Ref<Platform::MeshRenderer> _meshRenderer;
    // Same shape, the previous colour fading out; none by default.
    Platform::Ref<Platform::MeshRenderer> _subMeshRenderer;
    Platform::Ref<MoneyCollector> _moneyCollector;       // the price label; none by default
    Platform::Material* _correctShoeMaterial = nullptr;  // the level's correctColor, read on the first frame

    // A copy of the colour shown before a gate, for the sub-mesh to fade out. Two, taken in
    // turn, made with the shoe: the one before may still be fading when the next gate comes.
    struct FadingCopy {
        std::shared_ptr<Platform::Material> material;
        Platform::Tween fade;
    };
    FadingCopy& NextFadingCopy();
    std::array<FadingCopy, 2> fadingCopies_;
    size_t nextFadingCopy_ = 0;
    // The gate material fading in, held until its fade is over so that it ends whole.
    std::shared_ptr<Platform::Material> pickedHeld_;
    Platform::Tween pickedFade_;
};
SR_DECLARE_COMPONENT(Shoe);

}  // namespace RunnerTools::Scripts
