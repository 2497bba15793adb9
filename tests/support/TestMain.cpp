#include "support/RegisterTestedTypes.h"

#include "platform/core/ComponentRegistry.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    TestSupport::RegisterTestedTypes();
    // The same start-up check as the game's: a declared type without a registration stops
    // the program before any test could load a scene that names it.
    if (!Platform::ComponentRegistry::CheckDeclarations()) return 1;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
