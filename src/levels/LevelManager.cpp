#include "levels/LevelManager.h"

#include "levels/FinishController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"

namespace RunnerTools::Scripts {

SR_REGISTER_COMPONENT(LevelManager);

void LevelManager::Reflect(Platform::FieldVisitor& v) {
    v("splineList", splineList);
    v("finishController", finishController);
}

}  // namespace RunnerTools::Scripts
