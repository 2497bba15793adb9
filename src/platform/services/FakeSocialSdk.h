#pragma once
// The social SDK for tests: starts on the next frame like the real one, can be told to
// fail, and lets a test cover and uncover the game as the SDK's own screens would.
#include "platform/services/SocialSdk.h"

#include <memory>

namespace Platform {

class FakeSocialSdk : public SocialSdk {
public:
    bool IsInitialized() const override { return initialized_; }
    void Initialize(InitCallback onInitialized, VisibilityCallback onVisibilityChanged) override;
    void ActivateApp() override { ++activations_; }

    // Whether the next start works (default true).
    void SetStartSucceeds(bool succeeds) { startSucceeds_ = succeeds; }
    // Tells the game it is covered (false) or shown again (true), as the SDK would.
    void SetGameShown(bool shown);
    int InitializeCount() const { return initializeCount_; }
    int ActivationCount() const { return activations_; }
    bool HasVisibilityCallback() const { return static_cast<bool>(onVisibilityChanged_); }

private:
    bool initialized_ = false;
    bool startSucceeds_ = true;
    int initializeCount_ = 0;
    int activations_ = 0;
    VisibilityCallback onVisibilityChanged_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Platform
