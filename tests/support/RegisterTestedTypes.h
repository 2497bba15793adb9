#pragma once
// The component and asset types a test program's module brings. Each program defines it
// in support/registration/<module>.cpp, calling the module's own RegisterTypes.

namespace TestSupport {

void RegisterTestedTypes();

}  // namespace TestSupport
