#include "game/TapToStart.h"

#include "game/GameManager.h"
#include "platform/core/ComponentRegistry.h"

namespace Game {

SR_REGISTER_COMPONENT(TapToStart);

void TapToStart::OnPointerDown(Platform::PointerEventData&) {
    if (GameManager* gm = GameManager::Instance()) gm->CheckConnectionAndStartGameplay();
}

}  // namespace Game
