// Scene tests of the pop-it toys: the toy rig with the pop-it scenes registered.
#pragma once

#include "engine/physics/Collider.h"
#include "tests/toys/ToyRig.h"
#include "toys/tactile/FidgetWrap.h"
#include "toys/tactile/PopItScenes.h"

namespace toys::tactile::test {

using toys::test::ToyRig;

// A pressed bubble has its collider switched off until its board is restored.
inline bool pressed(const zen::SceneObject& bubble) {
    const auto* c = bubble.get<zen::Collider>();
    return c && !c->enabled();
}

class PopItTest : public ToyRig {
protected:
    void registerScenes() override { registerPopItScenes(); }
    void SetUp() override {
        ToyRig::SetUp();
        FidgetWrap::instance = {};
    }
    void TearDown() override {
        FidgetWrap::instance = {};
        ToyRig::TearDown();
    }
};

} // namespace toys::tactile::test
