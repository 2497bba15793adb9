/*
 * Feeds the asset, template and scene loaders damaged or misplaced files and checks that each
 * problem is reported by name while the undamaged remainder still loads. The fixture points the
 * asset cache at a temporary folder, the tests write JSON there, load it by its path without the
 * extension, and then look at both the returned object and the logged errors. Further tests
 * exercise the file reader directly and parse the JSON files under the source assets folder.
 */
#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NodeTemplate.h"
#include "platform/core/SceneLoader.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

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

class DecalHolder : public Component {
public:
    Decal* decal = nullptr;
    int count = 0;
    void Reflect(FieldVisitor& v) override {
        // The asset reference is visited before the count, so a count that arrives shows that
        // reading went on after a refused reference.
        v("decal", decal);
        v("count", count);
    }
};

// Puts open before inner and close after it, depth times each: Nested(2, "[", "1", "]") gives
// "[[1]]". A depth of zero gives inner alone.
std::string Nested(int depth, const std::string& open, const std::string& inner, const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// A node tree `depth` nodes tall, each node the only child of the one above.
std::string NodeChain(int depth, const std::string& innermost = R"({"name": "Leaf"})") {
    // The innermost node counts as one level, hence depth - 1 wrappers: NodeChain(3) is N, N,
    // Leaf. If innermost places a template, that template's full height takes the place of the
    // single last level.
    return Nested(depth - 1, R"({"name": "N", "children": [)", innermost, "]}");
}

// An assets folder of its own per test, written by the test.
class DamagedAssetTest : public TestSupport::EngineFixture {
protected:
    // The types are registered first because the files name them in their "type" fields. The old
    // root must be read before SetRoot replaces it, or the destructor would have nothing to put
    // back.
    DamagedAssetTest() {
        SR_REGISTER_ASSET(Decal);
        SR_REGISTER_COMPONENT(DecalHolder);
        std::filesystem::create_directories(root_);
        previousRoot_ = AssetCache::Root();
        AssetCache::SetRoot(root_.string());
        Write("decals/good.json", R"({"type": "Decal", "levelID": 7})");
    }
    // The cache root outlives a single test, so it is put back before the folder it points to is
    // deleted.
    ~DamagedAssetTest() override {
        AssetCache::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }
    // Binary mode keeps the bytes as given, which the non-text case relies on. The temporary
    // stream closes at the end of its statement, so the file is complete before a load reads it.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

    // The process id keeps test programs running at the same time out of each other's folder.
    // Tests within one process share the name and depend on the destructor to empty it.
    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("damaged-assets-" + std::to_string(::getpid()));
    std::string previousRoot_;
};

TEST_F(DamagedAssetTest, DamagedJsonIsReportedByFileAndLeavesNoAsset) {
    const struct {
        const char* what;
        // A std::string with an explicit length, because one text holds NUL bytes and a C string
        // would end at the first.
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
        // Each case gets a path of its own, so the outcome for one text cannot answer for another.
        const std::string name = "decals/bad" + std::to_string(n++);
        Write(name + ".json", c.text);
        EXPECT_EQ(AssetCache::Load<Decal>(name), nullptr);
        EXPECT_TRUE(ErrorMentions({"assets/" + name + ".json", c.reported}));
    }
}

// The asset itself loads in all three cases; only the field is in question. 1e300 fits a double
// but no int, and 2.5 has a fraction, so both leave 0, while 3.0 is whole and is read as 3.
TEST_F(DamagedAssetTest, OddNumbersLeaveTheFieldsDefault) {
    Write("decals/odd.json", R"({"type": "Decal", "levelID": 1e300})");
    Write("decals/fraction.json", R"({"type": "Decal", "levelID": 2.5})");
    Write("decals/whole.json", R"({"type": "Decal", "levelID": 3.0})");
    EXPECT_EQ(AssetCache::Load<Decal>("decals/odd")->levelID, 0);
    EXPECT_EQ(AssetCache::Load<Decal>("decals/fraction")->levelID, 0);
    EXPECT_EQ(AssetCache::Load<Decal>("decals/whole")->levelID, 3);
    EXPECT_TRUE(ErrorMentions({"assets/decals/odd.json", "levelID", "expected an integer"}));
}

TEST_F(DamagedAssetTest, AnAssetPathOutsideThePlainFilesOfTheAssetsFolderIsRefusedByName) {
    // A directory that carries the file extension, so that "decals/folder" finds something that
    // exists but cannot be read as a file.
    std::filesystem::create_directories(root_ / "decals/folder.json");
    const struct {
        // Needs a std::string because one path has a NUL inside it; the length 12 covers the seven
        // characters of "decals/" and the five after them.
        std::string path;
        const char* reported;
    } cases[] = {
        {".", "'.' or '..'"},
        {"decals/..", "'.' or '..'"},
        {"decals/../decals/good", "'.' or '..'"},
        {"/decals/good", "absolute"},
        {std::string("decals/go\0od", 12), "NUL"},
        {"decals//good", "empty part"},
        {"", "empty"},
        {"decals/folder.json", "not a regular file"},
        {"decals/folder", "not a regular file"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(FileSystem::Printable(c.path));
        const std::string holderPath = "templates/holder" + std::to_string(n++);
        // Passing the path through Json escapes the NUL, which keeps the holder file valid. The
        // path then reaches the asset lookup instead of failing as a syntax error.
        Json escaped = c.path;
        Write(holderPath + ".json",
              R"({"name": "Holder", "components": [{"type": "DecalHolder", "count": 2, "decal": {"asset": )" +
                  escaped.dump() + "}}]}");
        auto* tpl = AssetCache::Load<NodeTemplate>(holderPath);
        ASSERT_NE(tpl, nullptr);
        auto* holder = tpl->Root()->GetComponent<DecalHolder>();
        EXPECT_EQ(holder->decal, nullptr);
        EXPECT_EQ(holder->count, 2) << "the rest of the file loads";
        EXPECT_TRUE(ErrorMentions({FileSystem::Printable(c.path), c.reported}));
    }
    ASSERT_NE(AssetCache::Load<Decal>("decals/good"), nullptr) << "a plain path still loads";
}

// The directory is refused although its name fits, and the second path is refused for its ".."
// part. Both calls return false and name the path in the log.
TEST_F(DamagedAssetTest, ASceneThatIsAFolderOrNamedOutsideTheAssetsIsNotLoaded) {
    std::filesystem::create_directories(root_ / "scenes/game.json");
    EXPECT_FALSE(SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
    EXPECT_TRUE(ErrorMentions({"assets/scenes/game.json", "not a regular file"}));
    EXPECT_FALSE(SceneLoader::LoadInto("../scenes/game", engine_.MainScene()));
    EXPECT_TRUE(ErrorMentions({"../scenes/game", "'.' or '..'"}));
}

TEST_F(DamagedAssetTest, NodeTreesNestedTooDeepAreCutWithAReport) {
    // As deep as the loader allows through templates placed in templates, and one deeper.
    Write("templates/tall.json", NodeChain(40));
    // 24 wrapping nodes and the 40 of the tall template make 64 levels, exactly the limit. The
    // next file has 25 wrappers and would reach 65.
    Write("templates/fits.json", NodeChain(25, R"({"template": "templates/tall"})"));
    Write("templates/toodeep.json", NodeChain(26, R"({"template": "templates/tall"})"));
    Write("templates/deep.json", NodeChain(20000));
    Write("scenes/deep.json", R"({"nodes": [)" + NodeChain(20000) + "]}");

    // Follows the first child down and counts nodes, which is the full height only because these
    // trees have one child per node. A null start gives 0.
    auto height = [](const SceneNode* n) {
        int h = 0;
        for (; n; n = n->ChildCount() ? n->Child(0) : nullptr) ++h;
        return h;
    };
    ASSERT_NE(AssetCache::Load<NodeTemplate>("templates/fits"), nullptr);
    EXPECT_EQ(height(AssetCache::Load<NodeTemplate>("templates/fits")->Root()), 64);
    // Has to be checked before the next load, which is meant to log an error.
    EXPECT_TRUE(Log::Errors().empty());

    auto* tooDeep = AssetCache::Load<NodeTemplate>("templates/toodeep");
    ASSERT_NE(tooDeep, nullptr);
    // The 25 wrapping nodes stay and the whole 40-node template goes, not just its last level.
    EXPECT_EQ(height(tooDeep->Root()), 25) << "the template that would nest too deep is left out";
    EXPECT_TRUE(ErrorMentions({"assets/templates/toodeep.json", "templates/tall", "deeper than 64"}));

    // Here the file's own JSON is too deep, so nothing is built, unlike the template above that
    // loads with a part left out.
    EXPECT_EQ(AssetCache::Load<NodeTemplate>("templates/deep"), nullptr);
    EXPECT_TRUE(ErrorMentions({"assets/templates/deep.json", "nested deeper"}));
    EXPECT_FALSE(SceneLoader::LoadInto("scenes/deep", engine_.MainScene()));
    EXPECT_TRUE(ErrorMentions({"assets/scenes/deep.json", "nested deeper"}));
}

// Loading ping asks for pong, which asks for ping again before the first load has finished. That
// inner request is reported and the outer load still returns a template.
TEST_F(DamagedAssetTest, TemplatesPlacingEachOtherInALoopEnd) {
    Write("templates/ping.json", R"({"name": "Ping", "children": [{"template": "templates/pong"}]})");
    Write("templates/pong.json", R"({"name": "Pong", "children": [{"template": "templates/ping"}]})");
    auto* ping = AssetCache::Load<NodeTemplate>("templates/ping");
    ASSERT_NE(ping, nullptr);
    EXPECT_TRUE(ErrorMentions({"templates/ping", "missing or broken"}));
}

TEST(FileSystemTest, ReadsOnlyRegularFilesWithinTheSizeLimit) {
    const auto dir = std::filesystem::temp_directory_path() / ("file-system-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "folder");
    std::ofstream(dir / "small.txt") << "twelve bytes";
    std::string problem;
    EXPECT_EQ(FileSystem::ReadFile((dir / "small.txt").string(), &problem), "twelve bytes");
    // The file holds 12 bytes, so a limit of 11 is one too few; the call before it reads the same
    // file under the default limit.
    EXPECT_EQ(FileSystem::ReadFile((dir / "small.txt").string(), &problem, 11), std::nullopt);
    EXPECT_NE(problem.find("larger than the limit"), std::string::npos);
    EXPECT_EQ(FileSystem::ReadFile((dir / "folder").string(), &problem), std::nullopt);
    EXPECT_EQ(problem, "is not a regular file");
    EXPECT_EQ(FileSystem::ReadFile((dir / "none").string(), &problem), std::nullopt);
    EXPECT_EQ(problem, FileSystem::kCannotOpen);
    // A directory does not count as existing here, in line with ReadFile refusing it.
    EXPECT_FALSE(FileSystem::Exists((dir / "folder").string()));
    EXPECT_TRUE(FileSystem::Exists((dir / "small.txt").string()));
    std::filesystem::remove_all(dir);
}

TEST(FileSystemTest, EveryShippedJsonFileParsesWithinTheNestingLimit) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SR_SOURCE_ASSETS)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        std::string error;
        // is_discarded marks a parse that failed without throwing; the error text is then printed
        // with the failure.
        EXPECT_FALSE(ParseJson(*FileSystem::ReadFile(entry.path().string()), error).is_discarded()) << error;
        EXPECT_TRUE(FileSystem::IsPlainRelativePath(
            std::filesystem::relative(entry.path(), SR_SOURCE_ASSETS).generic_string()));
    }
    // Without this, a walk that met no JSON file would pass without having checked anything.
    EXPECT_GT(files, 0);
}

}  // namespace
