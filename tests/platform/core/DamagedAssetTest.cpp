#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/SceneLoader.h"
#include "support/EngineFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace Platform;

namespace {

class Decal : public Asset {
public:
    int levelID = 0;
    void Reflect(FieldVisitor& v) override { v("levelID", levelID); }
};
SR_REGISTER_ASSET(Decal);

class DecalHolder : public Component {
public:
    Decal* decal = nullptr;
    int count = 0;
    void Reflect(FieldVisitor& v) override {
        v("decal", decal);
        v("count", count);
    }
};
SR_REGISTER_COMPONENT(DecalHolder);

std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// A node tree `depth` nodes tall, each node the only child of the one above.
std::string NodeChain(int depth, const std::string& innermost = R"({"name": "Leaf"})") {
    return Nested(depth - 1, R"({"name": "N", "children": [)", innermost, "]}");
}

// An assets folder of its own per test, written by the test.
class DamagedAssetTest : public TestSupport::EngineFixture {
protected:
    DamagedAssetTest() {
        std::filesystem::create_directories(root_);
        previousRoot_ = AssetCache::Root();
        AssetCache::SetRoot(root_.string());
        Write("decals/good.json", R"({"type": "Decal", "levelID": 7})");
    }
    ~DamagedAssetTest() override {
        AssetCache::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("damaged-assets-" + std::to_string(::getpid()));
    std::string previousRoot_;
};

TEST_F(DamagedAssetTest, DamagedJsonIsReportedByFileAndLeavesNoAsset) {
    const struct {
        const char* what;
        std::string text;
        const char* reported;
    } cases[] = {
        {"a number beyond double range", R"({"type": "Decal", "levelID": 1e400})", "number overflow"},
        {"a negative one", R"({"type": "Decal", "levelID": -1e400})", "number overflow"},
        {"lists nested 20,000 deep", R"({"levelID": )" + Nested(20000, "[", "1", "]") + "}", "nested deeper"},
        {"objects nested 20,000 deep", Nested(20000, R"({"a": )", "1", "}"), "nested deeper"},
        {"cut off", R"({"type": "Decal", "levelID": )", "syntax error"},
        {"not text", std::string("\xff\xfe\0\0", 4), "syntax error"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "decals/bad" + std::to_string(n++);
        Write(name + ".json", c.text);
        EXPECT_EQ(AssetCache::Load<Decal>(name), nullptr);
        EXPECT_TRUE(ErrorMentions({"assets/" + name + ".json", c.reported}));
    }
}

TEST_F(DamagedAssetTest, OddNumbersLeaveTheFieldsDefault) {
    Write("decals/odd.json", R"({"type": "Decal", "levelID": 1e300})");
    Write("decals/fraction.json", R"({"type": "Decal", "levelID": 2.5})");
    Write("decals/whole.json", R"({"type": "Decal", "levelID": 3.0})");
    EXPECT_EQ(AssetCache::Load<Decal>("decals/odd")->levelID, 0);
    EXPECT_EQ(AssetCache::Load<Decal>("decals/fraction")->levelID, 0);
    EXPECT_EQ(AssetCache::Load<Decal>("decals/whole")->levelID, 3);
    EXPECT_TRUE(ErrorMentions({"assets/decals/odd.json", "levelID", "expected an integer"}));
}

TEST_F(DamagedAssetTest, NodeTreesNestedTooDeepAreCutWithAReport) {
    // As deep as the loader allows through templates placed in templates, and one deeper.
    Write("templates/tall.json", NodeChain(40));
    Write("templates/fits.json", NodeChain(25, R"({"template": "templates/tall"})"));
    Write("templates/toodeep.json", NodeChain(26, R"({"template": "templates/tall"})"));
    Write("templates/deep.json", NodeChain(20000));
    Write("scenes/deep.json", R"({"nodes": [)" + NodeChain(20000) + "]}");

    auto height = [](const SceneNode* n) {
        int h = 0;
        for (; n; n = n->ChildCount() ? n->Child(0) : nullptr) ++h;
        return h;
    };
    ASSERT_NE(AssetCache::Load<NodeTemplate>("templates/fits"), nullptr);
    EXPECT_EQ(height(AssetCache::Load<NodeTemplate>("templates/fits")->Root()), 64);
    EXPECT_TRUE(Log::Errors().empty());

    auto* tooDeep = AssetCache::Load<NodeTemplate>("templates/toodeep");
    ASSERT_NE(tooDeep, nullptr);
    EXPECT_EQ(height(tooDeep->Root()), 25) << "the template that would nest too deep is left out";
    EXPECT_TRUE(ErrorMentions({"assets/templates/toodeep.json", "templates/tall", "deeper than 64"}));

    EXPECT_EQ(AssetCache::Load<NodeTemplate>("templates/deep"), nullptr);
    EXPECT_TRUE(ErrorMentions({"assets/templates/deep.json", "nested deeper"}));
    EXPECT_FALSE(SceneLoader::LoadInto("scenes/deep", engine_.MainScene()));
    EXPECT_TRUE(ErrorMentions({"assets/scenes/deep.json", "nested deeper"}));
}

TEST_F(DamagedAssetTest, TemplatesPlacingEachOtherInALoopEnd) {
    Write("templates/ping.json", R"({"name": "Ping", "children": [{"template": "templates/pong"}]})");
    Write("templates/pong.json", R"({"name": "Pong", "children": [{"template": "templates/ping"}]})");
    auto* ping = AssetCache::Load<NodeTemplate>("templates/ping");
    ASSERT_NE(ping, nullptr);
    EXPECT_TRUE(ErrorMentions({"templates/ping", "missing or broken"}));
}

}  // namespace
