#pragma once
// The label of one slot of the reward multiplier ("2X").
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/TextLabel.h"

namespace UI::Panels {

class RewardMultiplierItem : public Platform::Component {
public:
    Platform::Ref<Platform::TextLabel> multiplierText;  // the slot's label; none

    void Reflect(Platform::FieldVisitor& v) override;

    // The multiplier as a plain number followed by "X": 2 reads 2X, 1.5 reads 1.5X.
    void SetMultiplier(float multiplier);
    // The same text, for labels that are not slots (the widget's current multiplier).
    static void WriteMultiplier(Platform::TextLabel& label, float multiplier);
};
SR_DECLARE_COMPONENT(RewardMultiplierItem);

}  // namespace UI::Panels
