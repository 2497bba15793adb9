#include "support/RegisterTestedTypes.h"

// The input module has no component or asset types of its own.
void TestSupport::RegisterTestedTypes() {}
