/*
 * Drives the desktop analytics service against a scratch folder and parses the file it leaves,
 * then checks that the fake keeps the same kinds of call in memory. The desktop tests share a
 * fixture that owns the folder and a clock moved by hand, so time stamps can be compared exactly.
 * Events go in first through service objects, and the file is read back afterwards as one JSON
 * value per line.
 */
#include "ServiceTestSupport.h"
#include "platform/services/DesktopAnalyticsService.h"
#include "platform/services/FakeAnalyticsService.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

using namespace Platform;

namespace {

class AnalyticsTest : public TestSupport::EngineFixture {
protected:
    // Parsing does not throw: a line that is not JSON fails the test but still takes its place in
    // the result, so indexes keep matching the lines of the file. A file that is not there gives
    // an empty vector.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(folder_ / DesktopAnalyticsService::kFileName);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line, nullptr, false));
            EXPECT_FALSE(lines.back().is_discarded()) << "not JSON: " << line;
        }
        return lines;
    }
    ServiceTest::TempFolder folder_;
};

TEST_F(AnalyticsTest, DesktopWritesOneJsonObjectPerLineWithTheEventsFields) {
    {
        DesktopAnalyticsService analytics(folder_.Path());
        analytics.Initialize();
        analytics.ProgressionEvent(ProgressionStatus::Start, 3);
        // Makes the next stamp differ: 12:00:00 plus 31 seconds is the 12:00:31 expected in
        // lines[2].
        clock_->Advance(31);
        analytics.ProgressionEvent(ProgressionStatus::Fail, "3");
        analytics.DesignEvent("DailyLoginRewardClaimedDay1");
        analytics.DesignEvent("Multiplier", 2.5f);
        // Authored names need not be UTF-8; the line must stay JSON all the same.
        analytics.DesignEvent("Bad\xff name");
    }
    // A second session appends to the same file.
    DesktopAnalyticsService(folder_.Path()).ProgressionEvent(ProgressionStatus::Complete, 3);

    const auto lines = Lines();
    // One session line, five events from the first object and one from the second, which is not
    // initialized and so adds no session line.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["event"], "session");
    EXPECT_EQ(lines[1], (nlohmann::json{{"time", "2026-03-01 12:00:00"},
                                        {"event", "progression"},
                                        {"status", "start"},
                                        {"progression", "3"}}));
    EXPECT_EQ(lines[2]["time"], "2026-03-01 12:00:31");
    EXPECT_EQ(lines[2]["status"], "fail");
    EXPECT_EQ(lines[3]["event"], "design");
    EXPECT_EQ(lines[3]["name"], "DailyLoginRewardClaimedDay1");
    // Without a value the key is left out, which keeps "no value" distinct from 0.
    EXPECT_FALSE(lines[3].contains("value"));
    EXPECT_FLOAT_EQ(lines[4]["value"].get<float>(), 2.5f);
    EXPECT_TRUE(lines[5]["name"].is_string());
    EXPECT_EQ(lines[6]["status"], "complete");
}

TEST_F(AnalyticsTest, DesktopReportsAFolderItCannotWriteOnceAndGoesOn) {
    // TempFolder creates the parent but not "missing", so neither event can be written, yet one
    // error is logged for the two.
    DesktopAnalyticsService analytics(folder_ / "missing");
    analytics.DesignEvent("FailRewarded");
    analytics.DesignEvent("FailRewarded");
    EXPECT_EQ(Log::ErrorCount(), 1u);
    EXPECT_TRUE(ErrorMentions({"Analytics", "missing"}));
}

TEST(FakeAnalytics, RecordsEveryCallInOrder) {
    FakeAnalyticsService analytics;
    analytics.Initialize();
    analytics.ProgressionEvent(ProgressionStatus::Start, 7);
    analytics.ProgressionEvent(ProgressionStatus::Complete, "7");
    analytics.DesignEvent("HighStarRated");
    analytics.DesignEvent("Value", 1.0f);
    EXPECT_EQ(analytics.InitializeCount(), 1);
    EXPECT_EQ(analytics.Progressions(), (std::vector<ProgressionRecord>{{ProgressionStatus::Start, "7"},
                                                                        {ProgressionStatus::Complete, "7"}}));
    EXPECT_EQ(analytics.Designs(),
              (std::vector<DesignRecord>{{"HighStarRated", std::nullopt}, {"Value", 1.0f}}));
}

}  // namespace
