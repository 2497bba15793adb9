/*
 * Writes a multiplier into a text label as a number with an X behind it, either for a slot's own
 * label or for one handed in by the caller.
 */
#include "ui/result/RewardMultiplierItem.h"

#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "ui/result/NumberText.h"

namespace UI::Panels {

void RewardMultiplierItem::Reflect(Platform::FieldVisitor& v) {
    v("multiplierText", multiplierText, Platform::FieldFlags::Required);
}

void RewardMultiplierItem::SetMultiplier(float multiplier) {
    if (Platform::TextLabel* label = multiplierText.Get())
        WriteMultiplier(*label, multiplier);
    else
        Platform::ErrorOn(*this, "multiplierText is not set");
}

void RewardMultiplierItem::WriteMultiplier(Platform::TextLabel& label, float multiplier) {
    char buffer[48];
    // Plain() is offered 47 of the 48 bytes, which leaves one for the X: 1.5 takes three
    // characters and the label gets four.
    const std::string_view number = NumberText::Plain(multiplier, buffer, sizeof buffer - 1);
    // Plain() writes at the start of the buffer, so the X goes right after the digits.
    buffer[number.size()] = 'X';
    label.SetText(std::string_view(number.data(), number.size() + 1));
}

}  // namespace UI::Panels
