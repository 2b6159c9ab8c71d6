/*
 * Checks the two-step review flow: a request yields a ReviewInfo, and launching with it opens a
 * dialog that the player answers. Results are queued and reach their callbacks only in pump(),
 * which the engine runs through ServicesSystem each frame. An info is good for one dialog, and one
 * dialog can be open at a time.
 */
#include "engine/services/ReviewService.h"

#include "engine/core/Engine.h"
#include "engine/services/ServicesSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace zen;

TEST(ReviewService, RequestThenLaunchCompletesWhenTheDialogIsAnswered) {
    ReviewService review;
    int shown = 0;
    review.dialogRequested += [&] { ++shown; };
    std::vector<int> results;
    ReviewInfo info;
    review.requestReviewFlow([&](int error, ReviewInfo i) {
        results.push_back(error);
        info = i;
    });
    EXPECT_TRUE(results.empty()); // never completes inside the call
    review.pump();
    ASSERT_EQ(results, (std::vector<int>{kReviewOk}));

    review.launchReviewFlow(info, [&](int error) { results.push_back(error); });
    // The dialog is asked for inside the launch call; only the result waits for pump().
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(review.dialogOpen());
    review.pump();
    EXPECT_EQ(results.size(), 1u); // waits for the player
    review.answer(5);
    EXPECT_FALSE(review.dialogOpen());
    review.pump();
    EXPECT_EQ(results, (std::vector<int>{kReviewOk, kReviewOk}));
    EXPECT_EQ(review.lastStars(), 5);
}

TEST(ReviewService, FailuresCompleteWithAnErrorCode) {
    ReviewService review;
    std::vector<int> results;
    auto record = [&](int error) { results.push_back(error); };

    // A default ReviewInfo was never handed out by a request, so it is rejected.
    review.launchReviewFlow(ReviewInfo{}, record); // never requested
    ReviewInfo info;
    review.requestReviewFlow([&](int, ReviewInfo i) { info = i; });
    // Needed before the next launch: info is filled in by the callback that runs here.
    review.pump();
    review.launchReviewFlow(info, record); // nobody shows dialogs
    review.pump();
    EXPECT_EQ(results, (std::vector<int>{kReviewInvalidInfo, kReviewNoDialog}));

    // An empty handler is enough to count as something that shows dialogs. The failed launch above
    // did not use up info, so it still works once here.
    review.dialogRequested += [] {};
    review.launchReviewFlow(info, record);
    review.launchReviewFlow(info, record); // the information is spent
    ReviewInfo second;
    review.requestReviewFlow([&](int, ReviewInfo i) { second = i; });
    review.pump();
    review.launchReviewFlow(second, record); // a dialog is already open
    review.answer(0);
    review.pump();
    // The first launch with a handler comes last because it completes only when answered; zero
    // stars still count as a normal completion.
    EXPECT_EQ(results, (std::vector<int>{kReviewInvalidInfo, kReviewNoDialog, kReviewInvalidInfo, kReviewBusy,
                                         kReviewOk}));
}

TEST(ReviewService, CompletionsArriveAtTheStartOfTheNextFrame) {
    Engine engine;
    engine.addSystem(std::make_unique<ServicesSystem>([](const auto&) { return true; }));
    // A start value that no callback has set, so the first check proves the request did not
    // complete at once.
    int result = -1;
    ReviewService::current().requestReviewFlow([&](int error, ReviewInfo) { result = error; });
    EXPECT_EQ(result, -1);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(result, kReviewOk);
}
