// Feeds the game's preference readers whatever a damaged or hand-edited store file could
// hold: the input is planted raw (integers of any width, doubles of any value, text of any
// bytes, blobs, nulls) under the keys the game reads, through a connection of its own, and
// then read back through the same readers the game uses. A reader may log and fall back;
// it must not crash, overflow, hand out a level out of range or a non-finite amount, or
// lose a value it could not use without keeping it aside.
//
// Input: for each key in kKeys in turn, one byte of kind (modulo 6) and its payload:
//   0 text, 1 blob: a length byte and that many bytes; 2 integer: 8 bytes; 3 real: 8 bytes;
//   4 null; 5 missing key. A short input leaves the remaining keys missing.
#include "economy/CurrencySaveController.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/StoreFile.h"
#include "save/LevelSaveData.h"
#include "save/PlayerPrefKeys.h"

#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kKeys[] = {
    "Level",
    "GoldCurrency",
    "DiamondCurrency",
    "LeaderboardPoint",
    "Coin",
    "IsAudioEnabled",
    "IsVibrationEnabled",
    "BGMClipIndex",
    "LoginRewardsDay",
    "PlayerName",
    "LastWheelRewardDate",
    "LastLoginRewardClaimDate",
    "LastDailyMissionsResetDate",
    "EarnGold3Completion",
};

// The input, read front to back; past its end every read gives zeros.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Done() const { return pos_ >= size_; }
    uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::string Take(size_t n) {
        n = std::min(n, size_ - std::min(pos_, size_));
        std::string out(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return out;
    }
    template <class T>
    T Raw() {
        T value{};
        const std::string bytes = Take(sizeof value);
        std::memcpy(&value, bytes.data(), bytes.size());
        return value;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t pos_ = 0;
};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "store_values: %s\n", what);
    std::abort();
}

// One store file for the whole run, opened by the game and by the planting connection.
struct Fixture {
    Fixture() {
        Platform::Log::SetQuiet(true);
        const char* shm = "/dev/shm";
        folder = (std::filesystem::exists(shm) ? std::filesystem::path(shm)
                                               : std::filesystem::temp_directory_path()) /
                 ("store-values-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const auto file = folder / Platform::StoreFile::kFileName;
        Platform::StoreFile::Install(Platform::StoreFile::Open(file));
        if (sqlite3_open(file.c_str(), &raw) != SQLITE_OK) Fail("cannot open the planting connection");
        sqlite3_busy_timeout(raw, 2000);
        sqlite3_prepare_v2(raw, "INSERT OR REPLACE INTO prefs(key, value) VALUES (?1, ?2)", -1, &plant,
                           nullptr);
        sqlite3_prepare_v2(raw, "SELECT count(*) FROM kept_aside WHERE key = ?1 AND value IS ?2", -1,
                           &keptAside, nullptr);
        if (!plant || !keptAside) Fail("the store has not the expected tables");
    }
    ~Fixture() {
        sqlite3_finalize(plant);
        sqlite3_finalize(keptAside);
        sqlite3_close(raw);
        Platform::StoreFile::Install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    std::filesystem::path folder;
    sqlite3* raw = nullptr;
    sqlite3_stmt* plant = nullptr;
    sqlite3_stmt* keptAside = nullptr;
};

// Binds the planted value of `kind` for `key` to parameter 2 of `stmt`.
void BindValue(sqlite3_stmt* stmt, int kind, const std::string& text, int64_t i, double r) {
    switch (kind) {
        case 0:
            sqlite3_bind_text(stmt, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        case 1:
            sqlite3_bind_blob(stmt, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        case 2:
            sqlite3_bind_int64(stmt, 2, i);
            break;
        case 3:
            sqlite3_bind_double(stmt, 2, r);
            break;
        default:
            sqlite3_bind_null(stmt, 2);
            break;
    }
}

struct Planted {
    int kind = 5;
    std::string text;
    int64_t i = 0;
    double r = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture fixture;
    Bytes in(data, size);
    Platform::Log::ClearErrors();

    sqlite3_exec(fixture.raw, "BEGIN IMMEDIATE; DELETE FROM prefs; DELETE FROM kept_aside", nullptr, nullptr,
                 nullptr);
    Planted level;
    for (const char* key : kKeys) {
        Planted p;
        p.kind = in.Done() ? 5 : in.Byte() % 6;
        if (p.kind == 0 || p.kind == 1) p.text = in.Take(in.Byte());
        if (p.kind == 2) p.i = in.Raw<int64_t>();
        if (p.kind == 3) p.r = in.Raw<double>();
        if (std::strcmp(key, "Level") == 0) level = p;
        if (p.kind == 5) continue;
        sqlite3_bind_text(fixture.plant, 1, key, -1, SQLITE_STATIC);
        BindValue(fixture.plant, p.kind, p.text, p.i, p.r);
        sqlite3_step(fixture.plant);
        sqlite3_reset(fixture.plant);
        sqlite3_clear_bindings(fixture.plant);
    }
    sqlite3_exec(fixture.raw, "COMMIT", nullptr, nullptr, nullptr);

    // The level: always playable, and the level after it still counts.
    const int stored = Save::LevelSaveData::GetLevel();
    if (stored < 1 || stored > Save::LevelSaveData::kMaxLevel) Fail("a level out of range was handed out");
    const int next = Save::LevelSaveData::IncreaseLevel();
    if (next < stored || next > Save::LevelSaveData::kMaxLevel) Fail("the next level went wrong");
    if (Save::LevelSaveData::DecreaseLevel() < 1) Fail("a level below 1 was stored");

    // A planted level that was not used as it stands must now be kept aside.
    double asNumber = 0;
    const char* end = level.text.data() + level.text.size();
    const auto parsed = std::from_chars(level.text.data(), end, asNumber);
    const bool textUsed =
        !level.text.empty() && parsed.ec == std::errc() && parsed.ptr == end && asNumber == stored;
    // A null (and a NaN, which the database keeps as null) holds nothing to keep.
    const bool usedAsItIs = level.kind >= 4 || (level.kind == 0 && textUsed) ||
                            (level.kind == 2 && level.i == stored) ||
                            (level.kind == 3 && (level.r == stored || std::isnan(level.r)));
    if (!usedAsItIs) {
        sqlite3_bind_text(fixture.keptAside, 1, "Level", -1, SQLITE_STATIC);
        BindValue(fixture.keptAside, level.kind, level.text, level.i, level.r);
        const bool kept =
            sqlite3_step(fixture.keptAside) == SQLITE_ROW && sqlite3_column_int(fixture.keptAside, 0) > 0;
        sqlite3_reset(fixture.keptAside);
        sqlite3_clear_bindings(fixture.keptAside);
        if (!kept) Fail("a level the game could not use was replaced without being kept aside");
    }

    using Casual::Scripts::CurrencySaveController;
    using CurrencyType = CurrencySaveController::CurrencyType;
    for (const auto type : {CurrencyType::Gold, CurrencyType::Gem, CurrencyType::LeaderboardPoint})
        if (!std::isfinite(CurrencySaveController::GetCurrentAmount(type))) Fail("a non-finite amount");

    using Save::PlayerPrefKeys;
    PlayerPrefKeys::GetCoin();
    PlayerPrefKeys::GetIsAudioEnabled();
    PlayerPrefKeys::GetBGMClipIndex();
    PlayerPrefKeys::GetLoginRewardsDay();
    PlayerPrefKeys::GetPlayerName();
    PlayerPrefKeys::GetLastWheelRewardDate();
    PlayerPrefKeys::GetLastLoginRewardClaimDate();
    PlayerPrefKeys::GetLastDailyMissionsResetDate();
    PlayerPrefKeys::GetMissionCompletionPercent("EarnGold3");

    auto& prefs = Platform::PrefStore::Current();
    for (const char* key : kKeys) {
        prefs.GetInt(key);
        prefs.GetFloat(key);
        prefs.GetString(key);
        prefs.GetDate(key);
        prefs.GetNumber(key);
    }
    return 0;
}
