/*
 * Runs a review on a token that requestReviewFlow() issues and launchReviewFlow() spends before it
 * raises dialogRequested and waits for answer(). Completions are never called directly: they are
 * queued in due_ and run by pump(), so none arrives unless pump() is called.
 */
#include "engine/services/ReviewService.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace zen {
namespace {

ReviewService* gCurrent = nullptr;

} // namespace

void ReviewService::requestReviewFlow(RequestDone done) {
    ReviewInfo info{nextToken_++};
    issued_.push_back(info.token);
    due_.push_back([done = std::move(done), info] {
        if (done)
            done(kReviewOk, info);
    });
}

void ReviewService::launchReviewFlow(ReviewInfo info, LaunchDone done) {
    auto fail = [&](int error, const char* why) {
        ZEN_LOG_WARN("services", "review flow not launched: %s", why);
        due_.push_back([done = std::move(done), error] {
            if (done)
                done(error);
        });
    };
    auto it = std::find(issued_.begin(), issued_.end(), info.token);
    if (info.token == 0 || it == issued_.end())
        return fail(kReviewInvalidInfo, "the review information was not requested or was used already");
    if (pendingLaunch_)
        return fail(kReviewBusy, "a review dialog is already open");
    if (dialogRequested.empty())
        return fail(kReviewNoDialog, "nothing shows the review dialog");
    // The token is spent only after all the tests pass, so a launch refused as busy or for lack of
    // a dialog can be retried with the same info.
    issued_.erase(it);
    // dialogOpen() tests this function, so a missing callback becomes one that does nothing. It is
    // set before the event, so a listener may call answer() at once.
    pendingLaunch_ = done ? std::move(done) : [](int) {};
    dialogRequested.invoke();
}

void ReviewService::answer(int stars) {
    if (!pendingLaunch_) {
        ZEN_LOG_WARN("services", "review answered with %d stars, but no review dialog is open", stars);
        return;
    }
    lastStars_ = std::clamp(stars, 0, 5);
    ZEN_LOG_INFO("services", "review dialog answered: %d stars", lastStars_);
    due_.push_back([done = std::move(pendingLaunch_)] { done(kReviewOk); });
    // A moved-from std::function is in an unspecified state; the explicit null is what closes the
    // dialog for dialogOpen().
    pendingLaunch_ = nullptr;
}

void ReviewService::pump() {
    // A completion may start the next step; that one is due at the next pump, never in this one.
    std::vector<std::function<void()>> now;
    // Swapping first lets a callback append to due_ without disturbing the loop.
    now.swap(due_);
    for (auto& f : now)
        f();
}

ReviewService& ReviewService::current() {
    static ReviewService builtIn;
    return gCurrent ? *gCurrent : builtIn;
}

void ReviewService::setCurrent(ReviewService* service) {
    gCurrent = service;
}

} // namespace zen
