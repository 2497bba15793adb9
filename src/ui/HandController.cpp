/*
 * Moves its node to the pointer each frame and swaps two images by whether the button is held.
 * Start settles the canvas and whether the hand is active at all; Update relies on both and does
 * nothing for an inactive hand.
 */
#include "ui/HandController.h"

#include "game/GameManager.h"
#include "game/InputHandler.h"
#include "platform/core/ErrorOn.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneNode.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSpace.h"

namespace UI {

void HandController::Reflect(Platform::FieldVisitor& v) {
    v("normalHand", normalHand);
    v("handDown", handDown);
    v("parentCanvas", parentCanvas);
    v("_camera", _camera);
}

void HandController::Show(Platform::UiImage* image, bool shown) {
    if (image) image->SetEnabled(shown);
}

void HandController::Start() {
    // A hand inside a panel's template cannot point at the scene's canvas: the canvas
    // above it is the one it moves on.
    if (!parentCanvas) parentCanvas = GetComponentInParent<Platform::Canvas>();
    if (!parentCanvas) Platform::ErrorOn(*this, "parentCanvas is not set and no canvas is above it");
    Show(normalHand.Get(), true);
    Show(handDown.Get(), false);
    const Game::GameManager* manager = Game::GameManager::Instance();
    // Only a settings asset that says so switches the hand off: with no manager or no settings it
    // stays active. This is read once, so a later change of handActive has no effect on this hand.
    const bool handActive = !manager || !manager->gameSettings || manager->gameSettings->handActive;
    if (!handActive) {
        _isActive = false;
        Show(normalHand.Get(), false);
        Show(handDown.Get(), false);
    }
}

void HandController::Update() {
    // Leaves before the Show calls below, which would otherwise bring back the images Start has
    // hidden.
    if (!_isActive) return;
    if (Platform::Canvas* canvas = parentCanvas.Get()) {
        if (Platform::UiRect* area = canvas->RootRect()) {
            Platform::Vec2 local;
            // The screen point becomes a point in the root rectangle, then a world position. If
            // the conversion fails, the hand stays where it was and the images still swap.
            if (Platform::UiSpace::ScreenPointToLocalPointInRectangle(*area, Platform::Input::MousePosition(),
                                                                      _camera.Get(), local))
                Node().SetPosition(area->Node().TransformPoint(Platform::Vec3(local, 0)));
        }
    }
    const bool down = RunnerTools::Scripts::InputHandler::GetMouseButton();
    Show(handDown.Get(), down);
    Show(normalHand.Get(), !down);
}

}  // namespace UI
