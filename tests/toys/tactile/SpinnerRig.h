// Scene tests of the spinner, fan and dial toys: the toy rig with their scenes registered.
#pragma once

#include "tests/toys/ToyRig.h"
#include "toys/tactile/SpinnerScenes.h"

namespace toys::tactile::test {

using toys::test::ScriptedRewards;

class SpinnerRig : public toys::test::ToyRig {
protected:
    void registerScenes() override { registerSpinnerScenes(); }
};

} // namespace toys::tactile::test
