/*
 * Checks the two-step review flow, a request followed by a launch that needs the request's info,
 * on both the desktop service and the fake. The steps are asynchronous: a call returns an
 * operation that is completed by a later engine frame, so the tests advance frames by hand between
 * asking and checking. A coroutine records the frame number at each step, which makes the timing
 * comparable as text. The last test covers the store page that the desktop service opens through
 * the shared browser.
 */
#include "platform/services/DesktopReviewService.h"
#include "platform/services/FakeReviewService.h"
#include "platform/services/FakeWebBrowser.h"
#include "platform/services/Services.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace {

class ReviewTest : public TestSupport::EngineFixture {};

class Owner : public Component {};

// The game's review routine: request, then launch with the request's info.
Routine Review(ReviewService& service, std::vector<std::string>& log) {
    // Both parameters are references kept across the waits, so the service and the log must
    // outlive the coroutine.
    auto request = service.RequestReviewFlow();
    log.push_back("requested " + std::to_string(Time::FrameCount()));
    co_await WaitFor(request.Operation());
    log.push_back("request done " + std::to_string(Time::FrameCount()));
    // Ending here leaves the log at two entries and LaunchReviewFlow uncalled, which the failure
    // test relies on.
    if (request.Error() != ReviewError::None) co_return;
    auto launch = service.LaunchReviewFlow(request.Info());
    co_await WaitFor(launch.Operation());
    log.push_back("launch done " + std::to_string(Time::FrameCount()) +
                  (launch.Error() == ReviewError::None ? " ok" : " error"));
}

TEST_F(ReviewTest, BothStepsCompleteOnLaterFrames) {
    std::unique_ptr<ReviewService> services[] = {std::make_unique<DesktopReviewService>(),
                                                 std::make_unique<FakeReviewService>()};
    for (auto& service : services) {
        std::vector<std::string> log;
        Frames(1);
        const uint64_t start = Time::FrameCount();
        // The routine runs up to its first wait inside this call, so "requested" carries the frame
        // number read just before.
        Node("owner")->AddComponent<Owner>()->StartCoroutine(Review(*service, log));
        Frames(3);
        // Started between frames: the request ends in the next frame, the launch one later.
        EXPECT_EQ(log, (std::vector<std::string>{"requested " + std::to_string(start),
                                                 "request done " + std::to_string(start + 1),
                                                 "launch done " + std::to_string(start + 2) + " ok"}));
    }
}

TEST_F(ReviewTest, NothingCompletesInsideTheCall) {
    DesktopReviewService service;
    auto request = service.RequestReviewFlow();
    EXPECT_FALSE(request.IsDone());
    Frames(1);
    ASSERT_TRUE(request.IsDone());
    EXPECT_TRUE(request.Info());
    auto launch = service.LaunchReviewFlow(request.Info());
    EXPECT_FALSE(launch.IsDone());
    Frames(1);
    EXPECT_TRUE(launch.IsDone());
    EXPECT_EQ(launch.Error(), ReviewError::None);
}

TEST_F(ReviewTest, AFailedRequestEndsTheFlowAndALaunchWithoutAFlowFails) {
    FakeReviewService service;
    service.SetRequestError(ReviewError::Unavailable);
    std::vector<std::string> log;
    Node("owner")->AddComponent<Owner>()->StartCoroutine(Review(service, log));
    Frames(3);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(service.RequestCount(), 1);
    EXPECT_EQ(service.LaunchCount(), 0);

    DesktopReviewService desktop;
    for (ReviewService* s : std::initializer_list<ReviewService*>{&service, &desktop}) {
        // A default ReviewInfo belongs to no request. The refusal arrives through the operation
        // after a frame, like a success would.
        auto launch = s->LaunchReviewFlow(ReviewInfo{});
        Frames(1);
        EXPECT_TRUE(launch.IsDone());
        EXPECT_EQ(launch.Error(), ReviewError::NoFlowInfo);
    }
}

TEST_F(ReviewTest, TheDesktopOpensTheStorePageInsteadOfAReviewAndOnlyAWebAddress) {
    auto browser = std::make_unique<FakeWebBrowser>();
    // Keeps a plain pointer for the checks, since ownership moves to Services on the next line.
    FakeWebBrowser* opened = browser.get();
    Services::SetBrowser(std::move(browser));
    DesktopReviewService service;
    struct Case {
        const char* page;
        std::vector<std::string> opened;
    };
    // The expected lists add up, because one browser serves all the cases: the file address in the
    // last case opens nothing, so the https page from the case before is still the single entry.
    const Case cases[] = {
        {"", {}},
        {"https://example.com/shoe-runner", {"https://example.com/shoe-runner"}},
        {"file:///etc/passwd", {"https://example.com/shoe-runner"}},
    };
    for (const Case& c : cases) {
        service.SetStorePage(c.page);
        // The info is not empty here, so the launch is not turned down with NoFlowInfo before the
        // page matters.
        service.LaunchReviewFlow(ReviewInfo{7});
        Frames(1);
        EXPECT_EQ(opened->Opened(), c.opened) << c.page;
    }
    Services::ResetToFakes();
}

}  // namespace
