/*
 * Tracks one frame's balls and standing pins and answers each roll with what the rack needs.
 * check() returns the reason a count is impossible, or an empty string; roll() does not refuse
 * such a count but clamps it, so check first.
 */
#include "games/bowling/FrameProgress.h"

#include <algorithm>

namespace games::bowling {

std::string FrameProgress::check(int pins) const {
    if (done_)
        return "the frame is already over";
    if (pins < 0 || pins > kPins)
        return std::to_string(pins) + " is not a pin count from 0 to 10";
    if (pins > standing_)
        return std::to_string(pins) + " pins but only " + std::to_string(standing_) + " standing";
    return {};
}

RackAction FrameProgress::roll(int pins) {
    if (done_)
        return RackAction::FrameOver;
    standing_ -= std::clamp(pins, 0, standing_);
    ++balls_;
    ++rackBalls_;
    if (!lastFrame_) {
        done_ = standing_ == 0 || balls_ == 2;
        return done_ ? RackAction::FrameOver : RackAction::KeepStanding;
    }
    // Clearing the rack within two balls of the last frame earns a third: 10 leaves two more
    // balls, 3 then 7 leaves one, and 3 then 4 ends the frame.
    if (standing_ == 0 && balls_ <= 2)
        bonus_ = true;
    done_ = balls_ == (bonus_ ? 3 : 2);
    if (done_)
        return RackAction::FrameOver;
    if (standing_ == 0) {
        standing_ = kPins;
        rackBalls_ = 0;
        return RackAction::FreshRack;
    }
    return RackAction::KeepStanding;
}

int FrameProgress::remaining() const {
    if (done_)
        return 0;
    const int allowed = lastFrame_ && bonus_ ? 3 : 2;
    return allowed - balls_;
}

} // namespace games::bowling
