#pragma once
// Starts the social SDK once per game start and reports app activations. While the SDK
// covers the game with its own screens, game time stops.
namespace Game {

class SocialInitializer {
public:
    static void Initialize();
    static void InitCallback();
    static void OnGameVisibilityChanged(bool isGameShown);
};

}  // namespace Game
