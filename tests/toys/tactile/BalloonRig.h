// Scene tests of the balloon toys: the toy rig with the balloon scenes registered.
#pragma once

#include "tests/toys/ToyRig.h"
#include "toys/tactile/BalloonScenes.h"

namespace toys::tactile::test {

class BalloonRig : public toys::test::ToyRig {
protected:
    void registerScenes() override { registerBalloonScenes(); }
};

} // namespace toys::tactile::test
