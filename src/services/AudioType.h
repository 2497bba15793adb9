#pragma once
#include "platform/core/FieldVisitor.h"

#include <cstdint>

namespace Audio {

// The short sounds the game asks for by name; the sound table gives each its clip.
enum class AudioType : int32_t {
    ButtonClick = 0,
    PanelOpen = 1,
    PanelClose = 2,
    Success = 3,
    Fail = 4,
};

}  // namespace Audio

SR_ENUM(Audio::AudioType, ButtonClick, PanelOpen, PanelClose, Success, Fail);
