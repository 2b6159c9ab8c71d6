// ReviewService: the two-step in-app review (request the review information, then launch the flow
// with it), each step completing later on the main thread with an error code, 0 meaning success.
// On the desktop the flow is an in-app dialog: `dialogRequested` asks the UI to show it and the flow
// completes when the UI calls answer().
#pragma once

#include "engine/core/Event.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace zen {

enum ReviewError : int {
    kReviewOk = 0,
    kReviewInvalidInfo = 1, // launched with information that was never issued or was used already
    kReviewNoDialog = 2,    // nothing is listening to show the dialog
    kReviewBusy = 3,        // a dialog is already open
};

struct ReviewInfo {
    uint64_t token = 0; // 0: none
};

class ReviewService {
public:
    using RequestDone = std::function<void(int error, ReviewInfo info)>;
    using LaunchDone = std::function<void(int error)>;

    void requestReviewFlow(RequestDone done);
    void launchReviewFlow(ReviewInfo info, LaunchDone done);

    // The UI shows the dialog when this is raised, and calls answer() when the player closes it.
    Event<> dialogRequested;
    // Stars 1..5 the player gave, or 0 for "not now"; either way the flow has completed.
    void answer(int stars);
    [[nodiscard]] bool dialogOpen() const { return static_cast<bool>(pendingLaunch_); }
    [[nodiscard]] int lastStars() const { return lastStars_; }

    // Delivers the completions that are due; the services system calls it at the start of each frame.
    void pump();

    [[nodiscard]] static ReviewService& current();
    static void setCurrent(ReviewService* service);

private:
    std::vector<std::function<void()>> due_;
    std::vector<uint64_t> issued_;
    LaunchDone pendingLaunch_;
    uint64_t nextToken_ = 1;
    int lastStars_ = -1;
};

} // namespace zen
