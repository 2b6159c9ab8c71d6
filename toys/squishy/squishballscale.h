// squishballscale: the flag on each squish ball that tells whether it is the ball under the finger.
#pragma once

#include "engine/core/Engine.h"

namespace toys::squishy {

class squishballscale : public zen::Behaviour {
public:
    bool doscale = false;
    void inspect(zen::Inspector& out) const override { out.field("doscale", doscale); }
};

} // namespace toys::squishy
