#pragma once
// Children side by side in a row, left to right.
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/LinearLayoutGroup.h"

namespace Platform {

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};
SR_DECLARE_COMPONENT(HorizontalLayoutGroup);

}  // namespace Platform
