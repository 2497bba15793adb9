#include "levels/FinishController.h"

#include "platform/core/ComponentRegistry.h"

namespace RunnerTools::Scripts {

SR_REGISTER_COMPONENT(FinishController);

}  // namespace RunnerTools::Scripts
