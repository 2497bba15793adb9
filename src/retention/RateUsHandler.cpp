/*
 * Carries a raised OnStartReview to the store's review service: StartReviewProcess passes on the
 * store page and starts a routine that waits for the request and then for the launch.
 */
#include "retention/RateUsHandler.h"

#include "platform/core/Reflection.h"
#include "platform/services/Services.h"
#include "retention/RateUsPanel.h"

namespace Game {

void RateUsHandler::Reflect(Platform::FieldVisitor& v) {
    v("settingsPanel", settingsPanel);
}

void RateUsHandler::Start() {
    RateUsPanel::OnStartReview.Subscribe(this, &RateUsHandler::StartReviewProcess);
}

// OnStartReview is static and outlives this component, so the subscription from Start has to be
// undone here.
void RateUsHandler::OnDestroy() {
    RateUsPanel::OnStartReview.Unsubscribe(this, &RateUsHandler::StartReviewProcess);
}

void RateUsHandler::StartReviewProcess() {
    if (settingsPanel) Platform::Services::Review().SetStorePage(settingsPanel->studioPageUrl);
    StartCoroutine(ReviewRoutine());
}

Platform::Routine RateUsHandler::ReviewRoutine() {
    Platform::ReviewService& review = Platform::Services::Review();
    const Platform::ReviewOperation request = review.RequestReviewFlow();
    co_await Platform::WaitFor(request.Operation());
    if (request.Error() != Platform::ReviewError::None) co_return;
    // The launch uses the info of the finished request, so it has to come after the wait.
    const Platform::ReviewOperation launch = review.LaunchReviewFlow(request.Info());
    co_await Platform::WaitFor(launch.Operation());
}

}  // namespace Game
