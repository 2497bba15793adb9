/*
 * Owns the backend and keeps master volume and pause outside it, so SetBackend can hand them to
 * the next one. A null backend argument becomes a NullAudioBackend, so callers of Backend() need
 * no check. Voices are updated at the end of the frame with unscaled time.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"

#include <algorithm>

namespace Platform {

AudioSystem::AudioSystem() {
    SetBackend(std::make_unique<NullAudioBackend>());
}
AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenDevice() {
    auto device = SdlAudioBackend::Open();
    if (!device) return false;
    SetBackend(std::move(device));
    return true;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    // The old backend is destroyed before the new one is installed. recorder_ points into
    // backend_, so it has to be set again on every change.
    backend_.reset();
    backend_ = std::move(backend);
    recorder_ = dynamic_cast<NullAudioBackend*>(backend_.get());
    backend_->SetMasterVolume(masterVolume_);
    backend_->SetMasterPaused(masterPaused_);
    ++epoch_;
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
    backend_->SetMasterVolume(masterVolume_);
}

void AudioSystem::SetMasterPaused(bool paused) {
    masterPaused_ = paused;
    backend_->SetMasterPaused(paused);
}

void AudioSystem::OnFrame(FramePhase phase) {
    if (phase == FramePhase::EndOfFrame) backend_->Update(Engine::Current().Time().unscaledDeltaTime);
}

}  // namespace Platform
