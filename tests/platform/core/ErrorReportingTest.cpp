#include "platform/core/ComponentRegistry.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/JsonFileReader.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

// A lamp cannot light anything without its bulb; its colour has a usable default.
class Lamp : public Component {
public:
    Ref<SceneNode> bulb;
    ColorRGBA color{1};
    void Reflect(FieldVisitor& v) override {
        v("bulb", bulb);
        v("color", color);
    }
};
SR_REGISTER_COMPONENT(Lamp);

class ErrorReportingTest : public TestSupport::EngineFixture {
protected:
    // Reads one authored tree as the loader does and returns its errors.
    std::vector<std::string> ReadTree(const char* text) {
        Log::ClearErrors();
        JsonFileReader reader("templates/lamp.json");
        std::string syntax;
        tree_ = ReadNodeTree(ParseJson(text, syntax), reader);
        reader.ResolveReferences({tree_.get()});
        return Log::Errors();
    }
    std::unique_ptr<SceneNode> tree_;
};

TEST_F(ErrorReportingTest, ErrorOnNamesTheComponentTypeAndNodePathOnce) {
    SceneNode* room = Node("Room");
    SceneNode* corner = Node("Corner");
    corner->SetParent(room, false);
    Lamp* lamp = corner->AddComponent<Lamp>();
    Log::ClearErrors();
    ErrorOn(*lamp, "bulb is not set");
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_EQ(Log::Errors()[0], "Lamp 'Room/Corner': bulb is not set");
}

}  // namespace
