#pragma once
// An engine fixture for game code: an empty in-memory store, recording service fakes and
// a clean event hub.
#include "game/EventManager.h"
#include "game/GameManager.h"
#include "platform/core/AssetCache.h"
#include "platform/input/Screen.h"
#include "platform/services/FakeAnalyticsService.h"
#include "platform/services/FakeHapticsService.h"
#include "platform/services/FakeInternetReachability.h"
#include "platform/services/Services.h"
#include "platform/store/ScopedStore.h"
#include "support/EngineFixture.h"

namespace TestSupport {

// The store comes before the engine and goes after it, so writes made while the scene is
// torn down still land in the test's own store.
struct StoreHolder {
    Platform::ScopedStore store_;
};

class GameFixture : protected StoreHolder, public EngineFixture {
protected:
    GameFixture() {
        Game::EventManager::ClearAll();
        Platform::Services::ResetToFakes();
        auto analytics = std::make_unique<Platform::FakeAnalyticsService>();
        analytics_ = analytics.get();
        Platform::Services::SetAnalytics(std::move(analytics));
        auto haptics = std::make_unique<Platform::FakeHapticsService>();
        haptics_ = haptics.get();
        Platform::Services::SetHaptics(std::move(haptics));
        auto internet = std::make_unique<Platform::FakeInternetReachability>();
        internet_ = internet.get();
        Platform::Services::SetInternet(std::move(internet));
    }
    ~GameFixture() override {
        Game::EventManager::ClearAll();
        Platform::Services::ResetToFakes();
    }

    // Steps a loaded game scene at 60 frames a second until its menu is open (at most five
    // seconds of play); false if it never opens.
    bool StepUntilMenu() {
        for (int frame = 0; frame < 5 * 60; ++frame) {
            engine_.Step(1.0f / 60.0f);
            const auto* manager = Game::GameManager::Instance();
            if (manager && manager->CurrentGameState() == Game::GameState::Menu) return true;
        }
        return false;
    }

    Platform::FakeAnalyticsService* analytics_;
    Platform::FakeHapticsService* haptics_;
    Platform::FakeInternetReachability* internet_;
};

// The game as shipped: its own assets, on a phone's portrait screen.
class ShippedGameFixture : public GameFixture {
protected:
    ShippedGameFixture() {
        Platform::AssetCache::SetRoot(SR_SOURCE_ASSETS);
        Platform::Screen::SetSize(540, 960);
    }
    ~ShippedGameFixture() override { Platform::Screen::Reset(); }
};

}  // namespace TestSupport
