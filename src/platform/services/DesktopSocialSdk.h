#pragma once
// The social SDK on the desktop: starts on the next frame and never covers the game.
#include "platform/services/SocialSdk.h"

#include <memory>

namespace Platform {

class DesktopSocialSdk : public SocialSdk {
public:
    bool IsInitialized() const override { return initialized_; }
    void Initialize(InitCallback onInitialized, VisibilityCallback onVisibilityChanged) override;
    void ActivateApp() override;

private:
    bool initialized_ = false;
    // Kept because the SDK owns it for the session; the desktop has no screens to show.
    VisibilityCallback onVisibilityChanged_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // stops late callbacks after destruction
};

}  // namespace Platform
