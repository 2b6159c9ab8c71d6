// RotateCube: swings the whole cube by a swipe or a drag of the secondary button (two fingers on a
// touch screen) and eases it to its resting orientation `target`.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace games::cube {

class ReadCube;

class RotateCube : public zen::Behaviour {
public:
    zen::vec2 firstPressPos{0.f}, secondPressPos{0.f}, currentSwipe{0.f};
    zen::vec3 previousMousePosition{0.f}, mouseDelta{0.f};
    zen::Ref<zen::SceneObject> target;
    float speed = 200.f;
    zen::Ref<ReadCube> readCube; // re-reads the faces once a swing has come to rest

    // At its resting orientation and not held: layers may turn and the cube may be read.
    [[nodiscard]] bool atRest() const;
    // The swipe from `from` to `to` in screen pixels turns the resting orientation.
    void swipe(zen::vec2 from, zen::vec2 to);

    void onStart() override;
    void onUpdate() override;
    void inspect(zen::Inspector& out) const override;

private:
    void Drag(bool held, zen::vec2 pointer);
    bool held_ = false;
    bool twoFingers_ = false;
};

} // namespace games::cube
