/*
 * Checks the game's static events: subscribing, raising and unsubscribing by an object together
 * with one of its methods. The events belong to the class and not to a scene, so a subscription
 * lasts until it is removed, and the fixture clears them on both sides of each test. Listeners
 * that die with a level have to unsubscribe themselves.
 */
#include "game/EventManager.h"
#include "support/EngineFixture.h"

using namespace Game;
using Platform::Component;

namespace {

// Stands in for a listener that lives as long as one level, as the shoe's controller does.
class PerLevelListener : public Component {
public:
    int started = 0;
    void Awake() override { EventManager::GameplayStarted.Subscribe(this, &PerLevelListener::OnStarted); }
    // The event holds this object's address, so it has to be taken out before the object is gone;
    // otherwise the next raise would call into a destroyed listener.
    void OnDestroy() override {
        EventManager::GameplayStarted.Unsubscribe(this, &PerLevelListener::OnStarted);
    }
    void OnStarted() { ++started; }
};

struct StateLog {
    std::vector<std::pair<GameState, GameState>> changes;
    int loaded = 0;
    void OnChanged(GameState a, GameState b) { changes.emplace_back(a, b); }
    void OnLoaded() { ++loaded; }
};

class EventManagerTest : public TestSupport::EngineFixture {
protected:
    EventManagerTest() { EventManager::ClearAll(); }
    ~EventManagerTest() override { EventManager::ClearAll(); }
};

TEST_F(EventManagerTest, RaisingWithNobodyListeningIsSilent) {
    EventManager::OnLevelLoaded();
    EventManager::OnUpdateComparisonPanel(25, true, "Front");
    EXPECT_TRUE(Platform::Log::Errors().empty());
}

TEST_F(EventManagerTest, HandlerSubscribedTwiceRunsTwiceUntilOneUnsubscribe) {
    StateLog log;
    EventManager::LevelLoaded.Subscribe(&log, &StateLog::OnLoaded);
    // A repeated subscription is kept as a second entry: the first raise counts 2, one unsubscribe
    // removes a single entry, and the next raise brings the total to 3.
    EventManager::LevelLoaded.Subscribe(&log, &StateLog::OnLoaded);
    EventManager::OnLevelLoaded();
    EXPECT_EQ(log.loaded, 2);
    EventManager::LevelLoaded.Unsubscribe(&log, &StateLog::OnLoaded);
    StateLog stranger;
    // Same method but another object, so nothing matches and the remaining entry of log stays.
    EventManager::LevelLoaded.Unsubscribe(&stranger, &StateLog::OnLoaded);
    EventManager::OnLevelLoaded();
    EXPECT_EQ(log.loaded, 3);
}

TEST_F(EventManagerTest, StateChangePassesOldThenNew) {
    StateLog log;
    EventManager::GameStateChanged.Subscribe(&log, &StateLog::OnChanged);
    EventManager::OnGameStateChanged(GameState::Menu, GameState::Gameplay);
    ASSERT_EQ(log.changes.size(), 1u);
    EXPECT_EQ(log.changes[0].first, GameState::Menu);
    EXPECT_EQ(log.changes[0].second, GameState::Gameplay);
}

TEST_F(EventManagerTest, ListenerDestroyedWithItsLevelHearsNoMoreAndTheNextOneDoes) {
    auto* first = Node("Level1")->AddComponent<PerLevelListener>();
    EventManager::OnGameplayStarted();
    EXPECT_EQ(first->started, 1);
    Platform::Destroy(&first->Node());
    // Subscribes before the frame that follows the destroy, so the old level's clean-up must not
    // take the new listener with it. The count of 1 at the end shows that only the second is left.
    auto* second = Node("Level2")->AddComponent<PerLevelListener>();
    Frames(1);
    EventManager::OnGameplayStarted();
    EXPECT_EQ(second->started, 1);
    EXPECT_EQ(EventManager::GameplayStarted.SubscriberCount(), 1u);
}

}  // namespace
