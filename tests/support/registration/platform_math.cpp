/*
 * Registers the math module's types for the program that tests it.
 */
#include "support/RegisterTestedTypes.h"

#include "platform/math/RegisterTypes.h"

void TestSupport::RegisterTestedTypes() {
    Platform::RegisterMathTypes();
}
