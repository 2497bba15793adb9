/*
 * Forwards this test program's registration hook to the app module's list.
 */
#include "support/RegisterTestedTypes.h"

#include "app/RegisterTypes.h"

void TestSupport::RegisterTestedTypes() {
    App::RegisterTypes();
}
