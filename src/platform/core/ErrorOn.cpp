/*
 * Builds component error texts and hands them to Log::Error; the unset-field check sends one such
 * report for each missing field.
 */
#include "platform/core/ErrorOn.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"

#include <string>

namespace Platform {

void ErrorOn(const Component& component, std::string_view message) {
    std::string text = component.TypeName();
    text += " '";
    text += component.Node().Path();
    text += "': ";
    text += message;
    Log::Error(text);
}

bool ReportUnsetFields(const Component& component,
                       std::initializer_list<std::pair<const char*, bool>> fields) {
    bool allSet = true;
    for (const auto& [field, set] : fields) {
        // No early return: every unset field is reported in one pass, and an empty list counts as
        // all set.
        if (set) continue;
        ErrorOn(component, std::string(field) + " is not set");
        allSet = false;
    }
    return allSet;
}

}  // namespace Platform
