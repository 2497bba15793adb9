#include "levels/FinishController.h"

namespace RunnerTools::Scripts {}  // namespace RunnerTools::Scripts
