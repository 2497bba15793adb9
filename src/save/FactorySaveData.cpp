#include "save/FactorySaveData.h"

#include "platform/core/ComponentRegistry.h"

namespace Save {

SR_REGISTER_COMPONENT(FactorySaveData);

}  // namespace Save
