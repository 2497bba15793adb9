/*
 * Hands the level's spline list and finish reference to a field visitor under fixed names.
 */
#include "levels/LevelManager.h"

#include "levels/FinishController.h"
#include "platform/core/Reflection.h"

namespace RunnerTools::Scripts {

void LevelManager::Reflect(Platform::FieldVisitor& v) {
    v("splineList", splineList);
    v("finishController", finishController);
}

}  // namespace RunnerTools::Scripts
