#include "ui/result/RewardMultiplierItem.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "ui/result/NumberText.h"

namespace UI::Panels {

SR_REGISTER_COMPONENT(RewardMultiplierItem);

void RewardMultiplierItem::Reflect(Platform::FieldVisitor& v) {
    v("multiplierText", multiplierText);
}

void RewardMultiplierItem::SetMultiplier(float multiplier) {
    if (Platform::TextLabel* label = multiplierText.Get())
        WriteMultiplier(*label, multiplier);
    else
        Platform::Log::Error("RewardMultiplierItem '" + Node().Path() + "': multiplierText is not set");
}

void RewardMultiplierItem::WriteMultiplier(Platform::TextLabel& label, float multiplier) {
    char buffer[48];
    const std::string_view number = NumberText::Plain(multiplier, buffer, sizeof buffer - 1);
    // Plain() writes at the start of the buffer, so the X goes right after the digits.
    buffer[number.size()] = 'X';
    label.SetText(std::string_view(number.data(), number.size() + 1));
}

}  // namespace UI::Panels
