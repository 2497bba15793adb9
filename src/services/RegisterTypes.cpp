/*
 * Makes the service components and the audio data asset known to the platform's registries, after
 * the platform's own app types.
 */
#include "services/RegisterTypes.h"

#include "platform/app/RegisterTypes.h"
#include "platform/core/AssetCache.h"
#include "platform/core/ComponentRegistry.h"
#include "services/AudioController.h"
#include "services/AudioInfoData.h"
#include "services/BGMController.h"
#include "services/BurstEffects.h"
#include "services/GenericPool.h"
#include "services/GraphicQualityController.h"
#include "services/ObjectPool.h"
#include "services/ParticlePool.h"
#include "services/PerformanceController.h"

namespace Game {

void RegisterServiceTypes() {
    Platform::RegisterAppTypes();
    SR_REGISTER_COMPONENT(Audio::AudioController);
    SR_REGISTER_COMPONENT(Audio::BGMController);
    SR_REGISTER_COMPONENT(GraphicQualityController);
    // Pools of a template class are registered by a function of their own, which builds a name
    // such as "GenericPool<UiImage>" for each component type.
    RegisterGenericPools();
    SR_REGISTER_COMPONENT(ObjectPool);
    SR_REGISTER_COMPONENT(ParticlePool);
    SR_REGISTER_COMPONENT(BurstEffects);
    SR_REGISTER_COMPONENT(PerformanceController);
    SR_REGISTER_ASSET(Audio::AudioInfoData);
}

}  // namespace Game
