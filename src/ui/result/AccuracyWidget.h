#pragma once
// A timing challenge: a needle swings across a dial while the whole game runs in slow
// motion, and a touch stops it. The nearer the centre, the better: 1, 2 or 3, and the best
// plays "Welldone" and a glow. The widget keeps no score; it only announces the result.
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Event.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Math.h"
#include "platform/tween/DelayedCall.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiImage.h"

namespace UI {

class AccuracyWidget : public Platform::Component {
public:
    static constexpr const char* Welldone = "Welldone";
    // Degrees from the centre: within the inner band is a 3, within the outer band a 2.
    static constexpr float kPerfectAngle = 15;
    static constexpr float kGoodAngle = 40;
    // Real seconds the game stays slowed after a touch.
    static constexpr float kRecoverTime = 1;

    // Raised with the result (1, 2 or 3) when a touch stops the needle.
    Platform::Event<int> OnWidgetStop;

    Platform::Ref<Platform::SceneNode> parent;       // the widget's visible root, off while idle; none
    Platform::Ref<Platform::SceneNode> pivot;        // the needle's pivot; its z angle is the needle's; none
    Platform::Ref<Platform::UiImage> shine;          // the glow of the best result; none
    Platform::Ref<Platform::Animator> wellDoneAnim;  // plays "Welldone" for the best result; none
    float duration = 1;                              // real seconds of one sweep; 1
    Platform::Vec2 rotationRange{0, 0};              // the sweep, from x to y degrees; (0, 0)
    bool isPerfectShineActive = true;                // the best result also plays the glow; true
    float widgetTimeScale = 0.01f;                   // the game's time scale while the needle swings; 0.01

    void Reflect(Platform::FieldVisitor& v) override;
    void Start() override;
    void OnDestroy() override;

    void StartWidget();
    // Both arguments are ignored; only touches while the needle swings count.
    void OnTouch(Platform::Vec3 position, float timestamp);
    void StopWidget();
    // 1, 2 or 3 for the needle's angle now; a 3 also plays the best-result effects.
    int GetResult();
    void ShineAnimation();

    bool IsRunning() const { return _isActive; }

private:
    void SetNeedle(float degrees);

    Platform::Tween _rotateTween;
    Platform::DelayedCall _recoverCall;
    bool _isActive = false;
};
SR_DECLARE_COMPONENT(AccuracyWidget);

}  // namespace UI
