#pragma once
// The label with the level number, refreshed on every state change.
#include "game/GameState.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/TextLabel.h"

namespace Game {

class LevelTextSetter : public Platform::Component {
public:
    // The label to write. Default none.
    Platform::Ref<Platform::TextLabel> text;

    void Reflect(Platform::FieldVisitor& v) override;
    void Awake() override;

private:
    void OnGameStateChanged(GameState oldState, GameState newState);
};
SR_DECLARE_COMPONENT(LevelTextSetter);

}  // namespace Game
