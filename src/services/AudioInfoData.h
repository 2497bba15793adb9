#pragma once
// The sound table: for each effect type its clip, volume, pitch and the least time between
// two playbacks. Authored as a data asset (assets/data/AudioInfoData.json).
#include "platform/core/Asset.h"
#include "platform/core/FieldVisitor.h"
#include "save/SerializedDictionary.h"
#include "services/AudioType.h"

namespace Platform {
class AudioClip;
}

namespace Audio {

class AudioInfoData : public Platform::Asset {
public:
    struct AudioClipInfo {
        Platform::AudioClip* audioClip = nullptr;  // the sound; default none (the type stays silent)
        float volume =
            1;  // the type's player volume and the scale of each playback (heard as volume²); default 1
        float pitch = 1;  // the type's player pitch; default 1
        float window =
            0;  // seconds that must pass before the type plays again; 0 or less: no limit; default 0

        void Reflect(Platform::FieldVisitor& v);
    };

    class AudioDictionary : public Save::SerializedDictionary<AudioType, AudioClipInfo> {};

    AudioDictionary audioInfos;  // the entries by effect type, in authored order; default empty

    void Reflect(Platform::FieldVisitor& v) override;
    bool Load(Platform::AssetLoadContext& context) override;
};

}  // namespace Audio
