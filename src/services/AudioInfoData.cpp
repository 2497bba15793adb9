/*
 * Describes the sound table to the reflection system and loads it from its JSON asset. Load first
 * walks the raw JSON to bring the named clips into the asset cache, then lets the base class fill
 * the fields, and that order is what allows the entries to find their clips.
 */
#include "services/AudioInfoData.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/AssetCache.h"

#include <nlohmann/json.hpp>

namespace Audio {

void AudioInfoData::AudioClipInfo::Reflect(Platform::FieldVisitor& v) {
    // Load looks up "audioClip" in the raw JSON by the same name, so a rename has to be made in
    // both places.
    v("audioClip", audioClip);
    v("volume", volume);
    v("pitch", pitch);
    v("window", window);
}

void AudioInfoData::Reflect(Platform::FieldVisitor& v) {
    v("audioInfos", audioInfos);
}

bool AudioInfoData::Load(Platform::AssetLoadContext& context) {
    // A sound file names no type of its own: loading each named clip as a clip first lets
    // the entries find it.
    if (const Platform::Json* root = context.Root(); root && root->is_object()) {
        const auto infos = root->find("audioInfos");
        if (infos != root->end() && infos->is_object()) {
            const auto values = infos->find("valueData");
            if (values != infos->end() && values->is_array())
                for (const Platform::Json& value : *values)
                    if (value.is_object() && value.contains("audioClip") && value["audioClip"].is_object() &&
                        value["audioClip"].contains("asset") && value["audioClip"]["asset"].is_string())
                        Platform::AssetCache::Load<Platform::AudioClip>(
                            value["audioClip"]["asset"].get<std::string>());
        }
    }
    return Asset::Load(context);
}

}  // namespace Audio
