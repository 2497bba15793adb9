#pragma once
// A short notice over the menu, shown once a session, telling the player that progress
// cannot be saved (the store can be read but not written: a read-only folder, a full disk).
// The game goes on from the stored progress and keeps this session's changes in memory; the
// notice fades out after a few seconds, on a tap, or as soon as saving works again.
//
// Needs a FadeGroup on its node (the whole notice fades as one); its labels are translated
// by their own LocalizedText.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"
#include "platform/tween/DelayedCall.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"

namespace UI {

class SaveProblemNotice : public Platform::Component {
public:
    float showSeconds = 6.0f;                    // how long the notice stays, real seconds; 6
    float fadeSeconds = 0.3f;                    // fade in and out, real seconds; 0.3
    Platform::Ref<Platform::Button> hideButton;  // a tap on it hides the notice at once; none

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

    bool IsShown() const { return _shown && !_hidden; }

private:
    void Show();
    void Hide();
    void SetVisible(bool visible);

    Platform::Ref<Platform::FadeGroup> _group;
    Platform::DelayedCall _hideCall;
    bool _shown = false;   // once a session
    bool _hidden = false;  // after being shown
};
SR_DECLARE_COMPONENT(SaveProblemNotice);

}  // namespace UI
