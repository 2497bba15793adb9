/*
 * Forwards each call to the engine's AudioSystem, which holds both values, so they survive a
 * change of backend and nothing is stored here.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace Platform {

float AudioListener::Volume() {
    return AudioSystem::Get().MasterVolume();
}
void AudioListener::SetVolume(float volume) {
    AudioSystem::Get().SetMasterVolume(volume);
}
bool AudioListener::IsPaused() {
    return AudioSystem::Get().MasterPaused();
}
void AudioListener::SetPause(bool paused) {
    AudioSystem::Get().SetMasterPaused(paused);
}

}  // namespace Platform
