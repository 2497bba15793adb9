#include "save/FactorySaveData.h"

namespace Save {}  // namespace Save
