#include "support/RegisterTestedTypes.h"

// The store module has no component or asset types of its own.
void TestSupport::RegisterTestedTypes() {}
