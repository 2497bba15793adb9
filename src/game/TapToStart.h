#pragma once
// The menu's touch area: a press anywhere on it starts the run (after the connectivity check).
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/PointerHandlers.h"

namespace Game {

class TapToStart : public Platform::Component, public Platform::IPointerDownHandler {
public:
    void OnPointerDown(Platform::PointerEventData& eventData) override;
};
SR_DECLARE_COMPONENT(TapToStart);

}  // namespace Game
