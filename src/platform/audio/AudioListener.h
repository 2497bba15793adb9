#pragma once
// What the player hears as a whole: one volume over every sound, and a pause that holds
// every sound where it is (the app going to the background).
namespace Platform {

class AudioListener {
public:
    static float Volume();
    static void SetVolume(float volume);
    static bool IsPaused();
    static void SetPause(bool paused);
};

}  // namespace Platform
