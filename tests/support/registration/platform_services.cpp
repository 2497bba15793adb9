#include "support/RegisterTestedTypes.h"

// The services module has no component or asset types of its own.
void TestSupport::RegisterTestedTypes() {}
