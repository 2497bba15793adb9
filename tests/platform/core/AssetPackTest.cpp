// The pack the build makes from the assets folder: it holds every file as it is, streams
// read entries in place, and a pack cut short, damaged or missing an entry is reported
// with the pack's and the entry's names instead of being read past.
#include "platform/core/AssetCache.h"
#include "platform/core/AssetPack.h"
#include "platform/core/FileSystem.h"
#include "platform/core/SceneLoader.h"
#include "support/EngineFixture.h"

#include <SDL_rwops.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace Platform;

namespace {

namespace fs = std::filesystem;

// A file that cannot be read gives an empty string, not an exception.
std::string FileBytes(const fs::path& file) {
    return FileSystem::ReadFile(file.string()).value_or("");
}

// The result points into the pack and lasts only as long as the pack does; copy it if the pack is
// a temporary.
const AssetPack::Entry& EntryOf(const AssetPack& pack, const std::string& path) {
    for (const auto& e : pack.Entries())
        if (e.path == path) return e;
    ADD_FAILURE() << path << " is not in the pack";
    // A failure is already recorded here, but a reference must still be returned. The static empty
    // entry outlives the call.
    static const AssetPack::Entry none;
    return none;
}

// Keeps the shipped pack's bytes in memory, so a test can write changed copies to a temporary
// folder and leave the real file alone. Both the folder and the asset root are put right again
// when the test ends.
class AssetPackTest : public TestSupport::EngineFixture {
protected:
    AssetPackTest() : previousRoot_(AssetCache::Root()) {
        // folder_ is declared last but is already set, as all members are initialised before this
        // body runs.
        fs::create_directories(folder_);
        shipped_ = FileBytes(SR_ASSET_PACK);
    }
    ~AssetPackTest() override {
        // The root goes back first, since it may be a pack inside the folder that is about to be
        // removed.
        AssetCache::SetRoot(previousRoot_);
        fs::remove_all(folder_);
    }

    // A copy of the shipped pack with its bytes changed by `edit`.
    std::string Variant(const std::string& name, const std::function<void(std::string&)>& edit) {
        // Edits go to a fresh copy, so the damage of one case does not carry over to the next.
        std::string bytes = shipped_;
        edit(bytes);
        const fs::path file = folder_ / name;
        // Binary mode keeps line breaks as they are. The unnamed stream closes at the end of this
        // statement, so the file is complete before its path is handed out.
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

    std::string previousRoot_;
    std::string shipped_;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const fs::path folder_ = fs::temp_directory_path() / ("sr-pack-" + std::to_string(::getpid()));
};

TEST_F(AssetPackTest, TheShippedPackHoldsEveryFileOfTheAssetsFolderAsItIs) {
    std::string problem;
    auto pack = AssetPack::Open(SR_ASSET_PACK, &problem);
    ASSERT_NE(pack, nullptr) << problem;
    size_t files = 0;
    for (const auto& item : fs::recursive_directory_iterator(SR_SOURCE_ASSETS)) {
        if (!item.is_regular_file()) continue;
        ++files;
        // Entries are named relative to the assets folder with forward slashes, such as
        // scenes/game.json.
        const std::string path = fs::relative(item.path(), SR_SOURCE_ASSETS).generic_string();
        SCOPED_TRACE(path);
        const auto bytes = pack->Read(path, &problem);
        ASSERT_TRUE(bytes.has_value()) << problem;
        EXPECT_EQ(*bytes, FileBytes(item.path()));
    }
    // Every file was found above, so equal counts mean that the pack holds nothing beyond them.
    EXPECT_EQ(pack->Entries().size(), files);
    // Guards against a wrong or empty folder, where the loop would check nothing and 0 would equal
    // 0.
    EXPECT_GT(files, 100u);
}

TEST_F(AssetPackTest, AStreamReadsItsEntryInPlaceAndStaysInsideIt) {
    auto pack = AssetPack::Open(SR_ASSET_PACK);
    ASSERT_NE(pack, nullptr);
    const std::string path = "sounds/music_menu_theme.ogg";
    const std::string whole = *pack->Read(path);
    std::string problem;
    AssetStream stream = pack->OpenStream(path, &problem);
    ASSERT_NE(stream, nullptr) << problem;
    EXPECT_EQ(SDL_RWsize(stream.get()), static_cast<Sint64>(whole.size()));

    // Asks for 100 bytes more than the entry has. The read must stop at the entry's end and not go
    // on into the rest of the pack.
    std::string read(whole.size() + 100, '\0');
    EXPECT_EQ(SDL_RWread(stream.get(), read.data(), 1, read.size()), whole.size());
    read.resize(whole.size());
    EXPECT_EQ(read, whole);
    EXPECT_EQ(SDL_RWread(stream.get(), read.data(), 1, 1), 0u) << "nothing past the entry's end";

    char tail[16];
    // Seeking from the end means the end of the entry, not of the pack file: for an entry of 1000
    // bytes this lands on 984.
    EXPECT_EQ(SDL_RWseek(stream.get(), -16, RW_SEEK_END), static_cast<Sint64>(whole.size() - 16));
    ASSERT_EQ(SDL_RWread(stream.get(), tail, 1, sizeof tail), sizeof tail);
    EXPECT_EQ(std::string(tail, sizeof tail), whole.substr(whole.size() - 16));
    // SDL reports a failed seek with a negative result.
    EXPECT_LT(SDL_RWseek(stream.get(), -1, RW_SEEK_SET), 0) << "nothing before its start";
    // Positions count from the entry's first byte, wherever it lies in the pack.
    EXPECT_EQ(SDL_RWseek(stream.get(), 10, RW_SEEK_SET), 10);
    EXPECT_EQ(SDL_RWtell(stream.get()), 10);

    EXPECT_EQ(pack->OpenStream("sounds/none.ogg", &problem), nullptr);
    EXPECT_EQ(problem, FileSystem::kCannotOpen);
}

TEST_F(AssetPackTest, APackThatIsCutShortOrDamagedIsRefusedWithTheReason) {
    auto pack = AssetPack::Open(SR_ASSET_PACK);
    ASSERT_NE(pack, nullptr);
    // Points into the pack opened above, which stays open to the end of the test. Its path goes
    // into one of the expected messages.
    const AssetPack::Entry& last = pack->Entries().back();
    // Each edit spoils a different part: 10 bytes do not hold the header, 200 hold it but not the
    // whole index, and one byte off the end shortens the last entry. The ^= with 0x20 flips a
    // single bit, so the byte is sure to differ from what it was.
    const struct {
        const char* what;
        std::function<void(std::string&)> edit;
        std::string reported;
    } cases[] = {
        {"cut inside the header", [](std::string& b) { b.resize(10); }, "not even a header"},
        {"cut inside the index", [](std::string& b) { b.resize(200); }, "its index needs"},
        {"cut inside the last entry", [](std::string& b) { b.pop_back(); },
         "entry '" + last.path + "' ends past its end"},
        {"an empty file", [](std::string& b) { b.clear(); }, "not even a header"},
        {"a byte of the index changed", [](std::string& b) { b[AssetPack::kHeaderBytes + 5] ^= 0x20; },
         "its index is damaged"},
        {"not a pack", [](std::string& b) { b.replace(0, 4, "{\"a\""); }, "not an asset pack"},
        {"a later version", [](std::string& b) { b[4] = 9; }, "version 9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one file name; opening it for writing empties what the case before left.
        const std::string file = Variant("variant.pak", c.edit);
        std::string problem;
        EXPECT_EQ(AssetPack::Open(file, &problem), nullptr);
        EXPECT_NE(problem.find("asset pack '" + file + "'"), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.reported), std::string::npos) << problem;
        // The game is told the same and keeps the assets it had.
        EXPECT_FALSE(AssetCache::SetRoot(file));
        EXPECT_EQ(AssetCache::Root(), previousRoot_);
    }
    std::string problem;
    EXPECT_EQ(AssetPack::Open((folder_ / "missing.pak").string(), &problem), nullptr);
    EXPECT_NE(problem.find("cannot be opened"), std::string::npos) << problem;
    // Named as a pack, it is not taken for an empty folder.
    EXPECT_FALSE(AssetCache::SetRoot((folder_ / "missing.pak").string(), &problem));
    EXPECT_NE(problem.find("cannot be opened"), std::string::npos) << problem;
}

TEST_F(AssetPackTest, ADamagedEntryIsRefusedByNameAndTheOthersStillRead) {
    // Copied, because the pack it comes from is a temporary and is gone after this statement.
    const AssetPack::Entry scene = EntryOf(*AssetPack::Open(SR_ASSET_PACK), "scenes/game.json");
    // Flips one bit halfway through the entry: with offset 1000 and size 100 that is byte 1050 of
    // the file. The index is untouched, so the pack still opens.
    const std::string file = Variant(
        "damaged.pak", [&](std::string& b) { b[static_cast<size_t>(scene.offset + scene.size / 2)] ^= 1; });
    auto pack = AssetPack::Open(file);
    ASSERT_NE(pack, nullptr) << "only the entry is damaged, not the pack";
    std::string problem;
    EXPECT_FALSE(pack->Read("scenes/game.json", &problem));
    EXPECT_NE(problem.find("is damaged in the asset pack '" + file + "'"), std::string::npos) << problem;
    // Entries are checked one by one, so the damage to one does not spread to its neighbours.
    EXPECT_TRUE(pack->Read("scenes/demo.json", &problem)) << problem;

    // The pack is accepted as a root, since the damage only shows when the entry itself is read.
    ASSERT_TRUE(AssetCache::SetRoot(file));
    EXPECT_EQ(AssetCache::Root(), file);
    EXPECT_FALSE(SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
    EXPECT_TRUE(ErrorMentions({"assets/scenes/game.json", "is damaged in the asset pack"}));
    // The failed load leaves no half-built nodes behind in the scene.
    EXPECT_EQ(engine_.MainScene().RootCount(), 0u);
}

TEST_F(AssetPackTest, AnEntryThatIsNotInThePackIsReportedWithThePack) {
    ASSERT_TRUE(AssetCache::SetRoot(SR_ASSET_PACK));
    EXPECT_EQ(AssetCache::Load<TextAsset>("data/NoSuchData"), nullptr);
    // The message carries both the name as it was asked for and the pack that was searched.
    EXPECT_TRUE(ErrorMentions({"asset 'data/NoSuchData' not found under", SR_ASSET_PACK}));
    EXPECT_FALSE(SceneLoader::LoadInto("scenes/nothing", engine_.MainScene()));
    EXPECT_TRUE(ErrorMentions({"scene 'scenes/nothing' not found under", SR_ASSET_PACK}));
    // What is there reads as from the folder.
    auto* settings = AssetCache::Load<TextAsset>("Resources/StagesInfo");
    ASSERT_NE(settings, nullptr);
    // The name was given without its ending, and the text must match the .json file in the folder
    // byte for byte.
    EXPECT_EQ(settings->Text(), FileBytes(fs::path(SR_SOURCE_ASSETS) / "Resources/StagesInfo.json"));
}

}  // namespace
