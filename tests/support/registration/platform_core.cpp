#include "support/RegisterTestedTypes.h"

// The core module has no component or asset types of its own.
void TestSupport::RegisterTestedTypes() {}
