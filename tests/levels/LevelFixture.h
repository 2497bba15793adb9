#pragma once
// A headless engine whose assets come from tests/fixtures/levels, an empty preference store
// and an event hub without listeners.
#include "game/EventManager.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Random.h"
#include "platform/store/ScopedStore.h"
#include "support/EngineFixture.h"

#include <string>

namespace LevelTests {

class LevelFixture : public TestSupport::EngineFixture {
protected:
    LevelFixture() : previousRoot_(Platform::AssetCache::Root()) {
        Platform::AssetCache::SetRoot(std::string(SR_TEST_FIXTURES) + "/levels");
        Game::EventManager::ClearAll();
        Platform::Random::InitState(1234);
    }
    ~LevelFixture() override {
        Game::EventManager::ClearAll();
        Platform::AssetCache::SetRoot(previousRoot_);
    }

    std::string previousRoot_;
    Platform::ScopedStore store_;
};

}  // namespace LevelTests
