/*
 * Checks how component types are tied to names: a type is registered, created by that name through
 * the registry, and compared with the names that headers have declared. A created component
 * arrives as a base pointer, so the tests use dynamic_cast to learn which type the name really
 * stands for. Each test works with component types that no other test here touches.
 */
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Platform;

namespace {

class Lamp : public Component {};
class Lantern : public Component {};
class Beacon : public Component {};

namespace Shop {
class Counter : public Component {};
}  // namespace Shop

bool Mentions(const std::vector<std::string>& entries, const std::string& entry) {
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
}

class ComponentRegistryTest : public TestSupport::EngineFixture {};

TEST_F(ComponentRegistryTest, ATypeIsNamedWithoutItsNamespaceAndRegisteringItAgainIsHarmless) {
    // Modules register the lists of the modules under them, so the same line runs many times.
    EXPECT_TRUE(SR_REGISTER_COMPONENT(Shop::Counter));
    // The repeat returns true and logs nothing because name and type both match the first
    // registration.
    EXPECT_TRUE(SR_REGISTER_COMPONENT(Shop::Counter));
    EXPECT_TRUE(Log::Errors().empty());
    std::unique_ptr<Component> made = ComponentRegistry::Create("Counter");
    EXPECT_NE(dynamic_cast<Shop::Counter*>(made.get()), nullptr);
    EXPECT_FALSE(ComponentRegistry::IsKnown("Shop::Counter"));
}

// Only a name already bound to a different type is refused. The cast at the end shows that the
// refused call did not replace the first type's factory.
TEST_F(ComponentRegistryTest, AnotherTypeUnderATakenNameIsRefusedAndTheFirstKeepsIt) {
    SR_REGISTER_COMPONENT(Lamp);
    EXPECT_FALSE(ComponentRegistry::Register<Lantern>("Lamp"));
    EXPECT_TRUE(ErrorMentions({"Lamp", "registered twice"}));
    std::unique_ptr<Component> made = ComponentRegistry::Create("Lamp");
    EXPECT_NE(dynamic_cast<Lamp*>(made.get()), nullptr);
}

TEST_F(ComponentRegistryTest, TheStartUpCheckNamesADeclaredTypeUntilItIsRegistered) {
    // The header macro does this at start-up; declaring at run time keeps this program's own
    // start-up check clean.
    ComponentRegistry::Declare("Beacon", "src/shop/Beacon.h");
    // The declaration gave a whole path, but the entry shows just the file name.
    EXPECT_TRUE(Mentions(ComponentRegistry::UnregisteredDeclarations(), "Beacon (declared in Beacon.h)"));
    EXPECT_FALSE(ComponentRegistry::CheckDeclarations());
    EXPECT_TRUE(ErrorMentions({"Beacon", "no registration line"}));

    SR_REGISTER_COMPONENT(Beacon);
    // The whole list must be empty, so another declared but unregistered type in this program
    // would fail here too.
    EXPECT_TRUE(ComponentRegistry::UnregisteredDeclarations().empty());
    EXPECT_TRUE(ComponentRegistry::CheckDeclarations());
}

}  // namespace
