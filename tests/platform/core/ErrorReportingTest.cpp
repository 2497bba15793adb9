/*
 * Checks the wording and number of logged errors: those raised about a live component, and those
 * raised while a node tree is read from JSON with a required field left out. The fixture's
 * ReadTree runs the reading steps on a text, keeps the tree for inspection and returns just the
 * errors of that run. Debug builds also test that a failed assertion ends the process.
 */
#include "platform/core/Assert.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/JsonFileReader.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

using namespace Platform;

namespace {

// A lamp cannot light anything without its bulb; its colour has a usable default.
class DeskLamp : public Component {
public:
    Ref<SceneNode> bulb;
    ColorRGBA color{1};
    void Reflect(FieldVisitor& v) override {
        // Only the flagged field is reported when its key is absent; the colour silently keeps its
        // default.
        v("bulb", bulb, FieldFlags::Required);
        v("color", color);
    }
};

class ErrorReportingTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override {
        TestSupport::EngineFixture::SetUp();
        SR_REGISTER_COMPONENT(DeskLamp);
    }
    // Reads one authored tree as the loader does and returns its errors.
    std::vector<std::string> ReadTree(const char* text) {
        // Drops earlier messages, so the returned list belongs to this text alone.
        Log::ClearErrors();
        JsonFileReader reader("templates/lamp.json");
        std::string syntax;
        tree_ = ReadNodeTree(ParseJson(text, syntax), reader);
        // References are resolved once the whole tree exists, since a reference may name a node
        // anywhere in it.
        reader.ResolveReferences({tree_.get()});
        return Log::Errors();
    }
    // Holds the latest tree only; another ReadTree call destroys the previous one along with its
    // components.
    std::unique_ptr<SceneNode> tree_;
};

TEST_F(ErrorReportingTest, ErrorOnNamesTheComponentTypeAndNodePathOnce) {
    SceneNode* room = Node("Room");
    SceneNode* corner = Node("Corner");
    corner->SetParent(room, false);
    DeskLamp* lamp = corner->AddComponent<DeskLamp>();
    // Cleared after the set-up so that the count of one covers ErrorOn alone.
    Log::ClearErrors();
    ErrorOn(*lamp, "bulb is not set");
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_EQ(Log::Errors()[0], "DeskLamp 'Room/Corner': bulb is not set");
}

TEST_F(ErrorReportingTest, ALeftOutRequiredFieldIsReportedWithTheFileAndJsonPath) {
    const auto errors = ReadTree(R"({"name": "Lamp", "children": [
        {"name": "Shade", "components": [{"type": "DeskLamp", "color": [1, 0, 0]}]}]})");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "templates/lamp.json: children[0].components[0]: required field 'bulb' is missing");
    // The rest of the object still loads.
    DeskLamp* lamp = tree_->Find("Shade")->GetComponent<DeskLamp>();
    ASSERT_NE(lamp, nullptr);
    // Three numbers were authored, and alpha becomes 1.
    EXPECT_EQ(lamp->color, ColorRGBA(1, 0, 0, 1));
}

TEST_F(ErrorReportingTest, ARequiredFieldThatIsAuthoredOrLeftOptionalRaisesNothing) {
    EXPECT_TRUE(ReadTree(R"({"name": "Lamp", "children": [{"name": "Bulb"}],
        "components": [{"type": "DeskLamp", "bulb": {"ref": "Bulb"}}]})")
                    .empty());
    EXPECT_NE(tree_->GetComponent<DeskLamp>()->bulb.Get(), nullptr);
    // An explicit null is authored: the author chose to leave it empty.
    EXPECT_TRUE(ReadTree(R"({"name": "Lamp", "components": [{"type": "DeskLamp", "bulb": null}]})").empty());
}

#ifndef NDEBUG
TEST(EngineAssertTest, ABrokenInvariantStopsADebugBuildWithItsMessage) {
    // In this style the child process runs the test program afresh instead of continuing from a
    // fork, which is dependable when threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int slots = 2;
    EXPECT_DEATH(SR_ASSERT(slots > 3, "slot index out of range"), "slot index out of range");
    SR_ASSERT(slots == 2, "a kept invariant does nothing");
}
#endif

}  // namespace
