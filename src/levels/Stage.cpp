#include "levels/Stage.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Reflection.h"

namespace RunnerTools::Scripts {

SR_REGISTER_COMPONENT(Stage);

void Stage::Reflect(Platform::FieldVisitor& v) {
    v("ID", ID);
}

}  // namespace RunnerTools::Scripts
