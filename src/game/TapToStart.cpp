/*
 * Passes a press on to the GameManager, and ignores it while there is no instance.
 */
#include "game/TapToStart.h"

#include "game/GameManager.h"

namespace Game {

void TapToStart::OnPointerDown(Platform::PointerEventData&) {
    if (GameManager* gm = GameManager::Instance()) gm->CheckConnectionAndStartGameplay();
}

}  // namespace Game
