#include "support/RegisterTestedTypes.h"

// The tween module has no component or asset types of its own.
void TestSupport::RegisterTestedTypes() {}
