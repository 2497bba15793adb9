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

}  // namespace Platform
