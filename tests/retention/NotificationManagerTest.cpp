// The play reminders: what one start of the game leaves scheduled, what the wheel and the
// login rewards add, and that the desktop's schedule file keeps it across a restart.
#include "game/EventManager.h"
#include "platform/core/SceneLoader.h"
#include "platform/services/DesktopNotificationService.h"
#include "platform/services/FakeNotificationService.h"
#include "retention/NotificationManager.h"
#include "support/GameFixture.h"

#include <filesystem>
#include <vector>

using Game::NotificationManager;
using Platform::DateTime;
using Platform::FakeNotificationService;
using Platform::LocalNotification;
using Platform::Vec3;

namespace {

class NotificationManagerTest : public TestSupport::GameFixture {
protected:
    NotificationManagerTest() {
        auto service = std::make_unique<FakeNotificationService>();
        notifications_ = service.get();
        Platform::Services::SetNotifications(std::move(service));
    }

    NotificationManager* Start() {
        auto* manager = Node("Notifications")->AddComponent<NotificationManager>();
        manager->notificationTitle = "Your shoe is ready";
        manager->notificationText = "Come back for a run";
        return manager;
    }
    DateTime Now() const { return clock_->Now(); }

    FakeNotificationService* notifications_;
};

TEST_F(NotificationManagerTest, AStartCancelsEverythingEarlierAndSchedulesOnlyTheReminder) {
    // What an earlier session left: a wheel and a login notification.
    notifications_->Send({102, "vexlo_1", "old wheel", "", "", "", Now()});
    notifications_->Send({101, "vexlo_1", "old login", "", "", "", Now()});
    notifications_->ClearCalls();

    Node("Notifications")->AddComponent<NotificationManager>();

    EXPECT_EQ(notifications_->Calls(),
              (std::vector<std::string>{"CancelAll", "RegisterChannel vexlo_1", "Send 100"}));
    ASSERT_EQ(notifications_->Pending().size(), 1u);
    const LocalNotification& reminder = notifications_->Pending()[0];
    EXPECT_EQ(reminder.id, 100);
    EXPECT_EQ(reminder.channelId, "vexlo_1");
    EXPECT_EQ(reminder.fireTime, Now().AddSeconds(24 * 3600.0));
    EXPECT_EQ(reminder.smallIcon, "icon_0");
    EXPECT_EQ(reminder.largeIcon, "icon_1");
    ASSERT_EQ(notifications_->Channels().size(), 1u);
    EXPECT_EQ(notifications_->Channels()[0],
              (Platform::NotificationChannel{"vexlo_1", "Vexlo Channel", "Generic notifications", 3}));
}

TEST_F(NotificationManagerTest, TheWheelAndTheLoginRewardsEachKeepOneNotificationAtTheirTime) {
    Start();
    struct Case {
        bool wheel;
        Vec3 span;
        int id;
        double secondsFromNow;
        const char* title;
    };
    const Case cases[] = {
        {true, {6, 0, 0}, 102, 6 * 3600.0, "Free Wheel is Ready"},
        // A second spin replaces the first.
        {true, {1, 30, 15}, 102, 5415.0, "Free Wheel is Ready"},
        {false, {24, 0, 0}, 101, 24 * 3600.0, "Daily Login Reward is Ready"},
        // A last claim more than a day back: a time in the past goes to the service unchanged.
        {false, {-2, -30, 0}, 101, -9000.0, "Daily Login Reward is Ready"},
    };
    for (const Case& c : cases) {
        (c.wheel ? Game::EventManager::OnFreeSpinReadyWhen : Game::EventManager::OnLoginRewardWhen)(c.span);
        const LocalNotification* sent = notifications_->Find(c.id);
        ASSERT_NE(sent, nullptr) << c.id;
        EXPECT_EQ(sent->fireTime, Now().AddSeconds(c.secondsFromNow)) << c.id;
        EXPECT_EQ(sent->title, c.title);
        EXPECT_EQ(sent->text, "Come back and get your reward");
    }
    // The reminder plus one of each kind, never two of one.
    EXPECT_EQ(notifications_->Pending().size(), 3u);
}

TEST_F(NotificationManagerTest, TheShippedSceneSchedulesTheReminderAndTheNextLoginReward) {
    Platform::AssetCache::SetRoot(SR_SOURCE_ASSETS);
    ASSERT_TRUE(Platform::SceneLoader::LoadInto("scenes/game", engine_.MainScene()));
    Frames(3);
    const LocalNotification* reminder = notifications_->Find(100);
    ASSERT_NE(reminder, nullptr);
    EXPECT_FALSE(reminder->title.empty());
    EXPECT_FALSE(reminder->text.empty());
    EXPECT_EQ(reminder->fireTime, Now().AddSeconds(24 * 3600.0));
    // The login rewards announce their next reward as the scene starts; it is heard.
    EXPECT_NE(notifications_->Find(101), nullptr);
}

TEST_F(NotificationManagerTest, TheDesktopScheduleIsReadBackAfterARestart) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "notifications-restart";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Platform::Services::SetNotifications(std::make_unique<Platform::DesktopNotificationService>(folder));
    Start();
    Game::EventManager::OnFreeSpinReadyWhen({6, 0, 0});
    const std::vector<LocalNotification> scheduled = Platform::Services::Notifications().Pending();

    const Platform::DesktopNotificationService restarted(folder);
    EXPECT_EQ(restarted.Pending(), scheduled);
    ASSERT_EQ(restarted.Pending().size(), 2u);
    std::filesystem::remove_all(folder);
}

}  // namespace
