#pragma once
// Marks the root of the finish part that closes every level's track. The root also carries
// the last stretch's spline; what happens at the line is the Finish component's business.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

namespace RunnerTools::Scripts {

class FinishController : public Platform::Component {};
SR_DECLARE_COMPONENT(FinishController);

}  // namespace RunnerTools::Scripts
