#pragma once
// Children one under another in a column, top to bottom.
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/LinearLayoutGroup.h"

namespace Platform {

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};
SR_DECLARE_COMPONENT(VerticalLayoutGroup);

}  // namespace Platform
