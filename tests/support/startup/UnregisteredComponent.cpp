// A program whose component type is declared for scenes but left out of every registration
// list. Its start-up check must stop it, naming the type, before any test runs.
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"

#include <gtest/gtest.h>

namespace Probe {

class ForgottenGate : public Platform::Component {};
SR_DECLARE_COMPONENT(ForgottenGate);

}  // namespace Probe

TEST(UnregisteredComponentTest, NeverRunsBecauseStartUpStopsFirst) {
    FAIL() << "the start-up check let an unregistered component type through";
}
