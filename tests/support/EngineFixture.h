#pragma once
// A headless engine for tests: fixed 1/60 s frames, a fake wall clock, quiet error log.
#include "platform/core/AssetCache.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace TestSupport {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        Platform::Log::ClearErrors();
        Platform::Log::SetQuiet(true);
        auto clock =
            std::make_unique<Platform::FakeClock>(Platform::DateTime::FromFields(2026, 3, 1, 12, 0, 0));
        clock_ = clock.get();
        engine_.SetClock(std::move(clock));
    }
    ~EngineFixture() override { Platform::Log::SetQuiet(false); }

    Platform::SceneNode* Node(const std::string& name) { return engine_.MainScene().CreateNode(name); }
    void Frames(int n) { engine_.StepFrames(n, 1.0f / 60.0f); }
    // Whether some error since the start of the test contains every given piece.
    static bool ErrorMentions(std::initializer_list<std::string> pieces) {
        for (const auto& e : Platform::Log::Errors()) {
            bool all = true;
            for (const auto& p : pieces) all = all && e.find(p) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

    Platform::Engine engine_;
    Platform::FakeClock* clock_ = nullptr;
};

}  // namespace TestSupport
