#pragma once
// The social network's SDK: the game starts it once and reports each app activation.
// While the SDK shows its own screens over the game it says so through the visibility
// callback, and the game pauses.
#include <functional>

namespace Platform {

class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    using VisibilityCallback = std::function<void(bool isGameShown)>;

    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    // Starts the SDK. `onInitialized` comes on a later frame, never inside this call; it
    // reads IsInitialized() to learn whether the start worked. `onVisibilityChanged` is
    // called with false when the SDK covers the game and with true when it uncovers it.
    virtual void Initialize(InitCallback onInitialized, VisibilityCallback onVisibilityChanged) = 0;
    // The app was opened (once per game start, after a successful start of the SDK).
    virtual void ActivateApp() = 0;
};

}  // namespace Platform
