/*
 * Starts the social SDK, or only reports an activation when it is already running, and ties game
 * time to the game's visibility.
 */
#include "services/SocialInitializer.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Services.h"

namespace Game {

void SocialInitializer::Initialize() {
    Platform::SocialSdk& sdk = Platform::Services::Social();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    sdk.Initialize(&SocialInitializer::InitCallback, &SocialInitializer::OnGameVisibilityChanged);
}

void SocialInitializer::InitCallback() {
    Platform::SocialSdk& sdk = Platform::Services::Social();
    // Being called back does not mean success, so the state is asked again before the activation
    // is reported.
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        Platform::Log::Info("Social SDK started");
    } else {
        // The game runs on without it.
        Platform::Log::Warning("Social SDK failed to start");
    }
}

void SocialInitializer::OnGameVisibilityChanged(bool isGameShown) {
    Platform::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace Game
