/*
 * Checks that scheduled notifications and channels are kept in a file and found again by a new
 * service object, and that a damaged file costs no more than its bad entries. A restart is played
 * by letting one service go out of scope and building another on the same folder. The fake is put
 * through a similar sequence to show that it replaces and cancels by id in the same way, while
 * also logging the calls.
 */
#include "ServiceTestSupport.h"
#include "platform/services/DesktopNotificationService.h"
#include "platform/services/FakeNotificationService.h"
#include "support/EngineFixture.h"

using namespace Platform;

namespace {

class NotificationTest : public TestSupport::EngineFixture {
protected:
    // Fixes the fields the tests do not vary, so a whole notification can be rebuilt later and
    // compared for equality.
    static LocalNotification Make(int id, const std::string& title, DateTime when) {
        return {id, "vexlo_1", title, "Come back and get your reward", "icon_0", "icon_1", when};
    }
    static std::vector<int> Ids(const NotificationService& s) {
        std::vector<int> ids;
        for (const auto& n : s.Pending()) ids.push_back(n.id);
        return ids;
    }
    const NotificationChannel channel_{"vexlo_1", "Vexlo Channel", "Generic notifications", 3};
    const DateTime noon_ = DateTime::FromFields(2026, 3, 1, 12);
    ServiceTest::TempFolder folder_;
};

TEST_F(NotificationTest, DesktopScheduleSurvivesARestartWithCancelByIdAndAll) {
    {
        DesktopNotificationService service(folder_.Path());
        service.CancelAll();
        service.RegisterChannel(channel_);
        service.Send(Make(100, "Reminder", noon_.AddDays(1)));
        service.Send(Make(102, "Free Wheel is Ready", noon_.AddSeconds(6 * 3600)));
        service.Send(
            Make(101, "Daily Login Reward is Ready", noon_.AddDays(-1)));  // in the past: kept as given
        // The same id replaces the earlier one.
        service.Send(Make(102, "Free Wheel is Ready", noon_.AddSeconds(8 * 3600)));
        // Leaves 100 and 102, the latter with its second time: noon plus 8 hours, 20:00, instead
        // of 18:00.
        service.Cancel(101);
    }
    {
        DesktopNotificationService service(folder_.Path());
        EXPECT_EQ(service.Channels(), std::vector<NotificationChannel>{channel_});
        EXPECT_EQ(Ids(service), (std::vector<int>{100, 102}));
        EXPECT_EQ(service.Pending()[0], Make(100, "Reminder", noon_.AddDays(1)));
        EXPECT_EQ(service.Pending()[1].fireTime, noon_.AddSeconds(8 * 3600));
        service.CancelAll();
    }
    // A third object on the same folder shows that CancelAll reached the file and not just the
    // memory of the second one.
    DesktopNotificationService service(folder_.Path());
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_EQ(service.Channels().size(), 1u);  // cancelling notifications keeps the channel
    EXPECT_EQ(Log::ErrorCount(), 0u);
}

TEST_F(NotificationTest, DesktopStartsEmptyFromAFileThatDoesNotReadAndSkipsBadEntries) {
    folder_.Write(DesktopNotificationService::kFileName, "{ not json");
    EXPECT_TRUE(DesktopNotificationService(folder_.Path()).Pending().empty());
    EXPECT_TRUE(ErrorMentions({DesktopNotificationService::kFileName, "not valid JSON"}));

    Log::ClearErrors();
    folder_.Write(DesktopNotificationService::kFileName, R"({"channels": [{"id": 5}], "notifications": [
        {"id": 100, "channel": "c", "title": "t", "text": "x", "smallIcon": "i", "largeIcon": "j",
         "fireTime": "2026-03-02 12:00:00"},
        {"id": 101, "channel": "c", "title": "t", "text": "x", "smallIcon": "i", "largeIcon": "j",
         "fireTime": "tomorrow"},
        "junk"]})");
    DesktopNotificationService service(folder_.Path());
    // Only the first notification survives: the second has a fireTime that is no date and the
    // third is not an object. Reports name the section and the index counted from zero, hence
    // notifications[1] and notifications[2].
    EXPECT_EQ(Ids(service), std::vector<int>{100});
    EXPECT_TRUE(service.Channels().empty());
    EXPECT_TRUE(ErrorMentions({"channels[0]"}));
    EXPECT_TRUE(ErrorMentions({"notifications[1]"}));
    EXPECT_TRUE(ErrorMentions({"notifications[2]"}));
}

TEST_F(NotificationTest, FakeRecordsTheCallsAndKeepsTheSameRules) {
    FakeNotificationService service;
    service.Send(Make(102, "Free Wheel is Ready", noon_));
    service.CancelAll();
    service.RegisterChannel(channel_);
    service.Send(Make(100, "Reminder", noon_.AddDays(1)));
    service.Cancel(102);
    service.Send(Make(102, "Free Wheel is Ready", noon_.AddSeconds(3600)));
    EXPECT_EQ(service.Calls(), (std::vector<std::string>{"Send 102", "CancelAll", "RegisterChannel vexlo_1",
                                                         "Send 100", "Cancel 102", "Send 102"}));
    // The first 102 went with CancelAll, and Cancel(102) then found nothing pending but was still
    // recorded. The 102 sent last therefore stands after 100.
    EXPECT_EQ(Ids(service), (std::vector<int>{100, 102}));
    ASSERT_NE(service.Find(102), nullptr);
    EXPECT_EQ(service.Find(102)->fireTime, noon_.AddSeconds(3600));
    // Sent() keeps the cancelled notification too, unlike Pending().
    EXPECT_EQ(service.Sent().size(), 3u);
}

}  // namespace
