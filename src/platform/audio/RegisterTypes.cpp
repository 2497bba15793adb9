/*
 * Registers the audio source component and the audio clip asset type with the engine, in one call.
 */
#include "platform/audio/RegisterTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"

namespace Platform {

void RegisterAudioTypes() {
    SR_REGISTER_COMPONENT(AudioSource);
    SR_REGISTER_ASSET(AudioClip);
}

}  // namespace Platform
