// BowlingPitTrigger: a zone along the lane that reports the ball entering it by its id ("Pit" at
// the end of the lane, "Slow" before the pins).
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace games::bowling {

class BowlingPitTrigger : public zen::Behaviour {
public:
    std::string triggerID = "bowlingPit";

    void onTriggerEnter(const zen::Trigger& trigger) override;
    void inspect(zen::Inspector& out) const override { out.field("triggerID", triggerID); }
};

} // namespace games::bowling
