// FrameProgress: one bowler's frame as the pin deck sees it, ball by ball: how many pins stand,
// whether the next ball meets a fresh rack, and when the frame is over. The last frame gets a third
// ball after a strike or a spare, and a fresh rack whenever every pin is down with a ball to come.
#pragma once

#include <string>

namespace games::bowling {

// What the lane does after a ball.
enum class RackAction {
    KeepStanding, // the fallen pins are cleared, the standing ones stay for the next ball
    FreshRack,    // all ten are set up again for the next ball of the same frame
    FrameOver,    // the bowler's frame has ended
};

class FrameProgress {
public:
    static constexpr int kPins = 10;

    explicit FrameProgress(bool lastFrame = false) : lastFrame_(lastFrame) {}

    // Empty when `pins` can be the next ball of this frame, else what is wrong with it.
    [[nodiscard]] std::string check(int pins) const;
    // Records a ball; a count the deck cannot give is clamped to the pins standing.
    RackAction roll(int pins);

    [[nodiscard]] bool lastFrame() const { return lastFrame_; }
    [[nodiscard]] bool done() const { return done_; }
    [[nodiscard]] int balls() const { return balls_; }
    [[nodiscard]] int standing() const { return standing_; }
    // True while the next ball meets ten pins set up together: all ten down with it is a strike.
    [[nodiscard]] bool freshRack() const { return rackBalls_ == 0; }
    // Balls still to come in this frame as far as is known now (2 or 1; 0 once it is over).
    [[nodiscard]] int remaining() const;

private:
    bool lastFrame_ = false;
    bool done_ = false;
    bool bonus_ = false; // a strike or spare in the last frame earned the third ball
    int balls_ = 0;
    int rackBalls_ = 0; // balls thrown at the rack now standing
    int standing_ = kPins;
};

} // namespace games::bowling
