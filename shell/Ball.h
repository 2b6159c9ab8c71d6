// The hoop toy ball's two notifications, which the tutorial hand listens to: raised when the ball is
// thrown and when it is put back.
#pragma once

#include "engine/core/Event.h"

namespace shell {

struct Ball {
    static inline zen::Event<> OnBallThrown;
    static inline zen::Event<> OnBallReset;
};

} // namespace shell
