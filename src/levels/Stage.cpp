/*
 * Hands the part's ID label to a field visitor.
 */
#include "levels/Stage.h"

#include "platform/core/Reflection.h"

namespace RunnerTools::Scripts {

void Stage::Reflect(Platform::FieldVisitor& v) {
    v("ID", ID);
}

}  // namespace RunnerTools::Scripts
